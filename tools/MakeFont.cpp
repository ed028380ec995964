// Placeholder until the real converter lands: writes an empty font.
#include <fstream>
int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::ofstream out(argv[2]);
    out << "#include \"platform/StandardFont.h\"\nconst std::array<std::uint8_t, 256 * 16> StandardFont = {};\n";
    return out ? 0 : 1;
}
