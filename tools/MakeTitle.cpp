// Placeholder until the real converter lands: writes an empty image.
#include <fstream>
int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::ofstream out(argv[2]);
    out << "#include \"screen/TitleImage.h\"\nconst std::array<std::uint8_t, 4000> TitleImage = {};\n";
    return out ? 0 : 1;
}
