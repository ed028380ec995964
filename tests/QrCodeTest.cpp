// The lesson's QR codes: the native encoder (Debian's build of Nayuki's C++ library) gives the modules
// that the page's encoder (the same library's JavaScript port, which the page carries) gives for the same
// text, so that a report drawn in the page and one drawn natively are the same bytes; and the picture
// holds exactly those modules inside its quiet zone.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lesson/shared/QrCode.h"

namespace {

// The page's library as the page takes it: its module's one export dropped, run by Node.js.
const std::string PageLibrary =
    std::string(WOLKEN_SOURCE_DIR) + "/frontend/web/libraries/node_modules/nayuki-qr-code-generator/index.js";
constexpr const char* PageEncoder = R"(
const fs = require('fs');
const source = fs.readFileSync(process.argv[2], 'utf8').replace(/export default qrcodegen;\s*$/, '');
const qrcodegen = new Function(source + '\nreturn qrcodegen;')();
for (const line of fs.readFileSync(process.argv[3], 'utf8').split('\n')) {
  if (line === '') continue;
  const bytes = Buffer.from(line.slice(1), 'hex');
  const text = bytes.toString('utf8');
  try {
    // The page's choices (frontend/web/WebQrEncoding.cpp): other than ASCII, UTF-8 named by its ECI.
    const code = bytes.every((b) => b < 0x80)
      ? qrcodegen.QrCode.encodeText(text, qrcodegen.QrCode.Ecc.MEDIUM)
      : qrcodegen.QrCode.encodeSegments([qrcodegen.QrSegment.makeEci(26), qrcodegen.QrSegment.makeBytes([...bytes])],
                                        qrcodegen.QrCode.Ecc.MEDIUM);
    let modules = '';
    for (let y = 0; y < code.size; y++) for (let x = 0; x < code.size; x++) modules += code.getModule(x, y) ? '1' : '0';
    console.log(modules);
  } catch (error) {
    if (!(error instanceof RangeError)) throw error;
    console.log('none');
  }
}
)";

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

std::string Hex(const std::string& text) {
    std::string hex;
    for (unsigned char c : text) {
        constexpr const char* digits = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// Each text's modules by the page's encoder, "none" where it has no code.
std::vector<std::string> PageModules(const std::vector<std::string>& texts) {
    const std::string folder = ::testing::TempDir();
    const std::string script = folder + "qr-page-encoder.js";
    const std::string input = folder + "qr-texts.txt";
    std::ofstream(script) << PageEncoder;
    {
        std::ofstream lines(input);
        for (const std::string& text : texts) lines << "x" << Hex(text) << "\n";
    }
    const std::string command = "node '" + script + "' '" + PageLibrary + "' '" + input + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string output;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    EXPECT_EQ(pclose(pipe), 0) << command << " (scripts/setup.sh web installs the page's libraries)";
    std::vector<std::string> modules;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) modules.push_back(line);
    return modules;
}

std::string NativeModules(const std::string& text) {
    const std::optional<QrCode> code = QrCodeOf(text);
    if (!code) return "none";
    std::string modules;
    for (bool dark : code->Dark) modules += dark ? '1' : '0';
    EXPECT_EQ(modules.size(), static_cast<std::size_t>(code->Size) * code->Size);
    return modules;
}

}  // namespace

TEST(QrCode, TheNativeEncoderGivesThePagesModulesForEveryKindOfText) {
    const std::vector<std::string> texts = {
        "",
        "4294967295",                 // numeric
        "83KS-QTHK-Z6VE",             // a code: alphanumeric
        "Anna: 83KS-QTHK-Z6VE",       // a class's line: bytes
        "Jürgen Weiß: 83KS-QTHK-Z6VE",  // UTF-8, named by its ECI
        "Ölçü Şahin: 83KS-QTHK-Z6VE",
        "https://schule.example/wolkenhainer/index.html?words=SCOPE+STAT+4+EINSATZ+0&seed=4294967295",
        "file:///home/lehrerin/Unterricht/Stochastik%20Klasse%208/Das%20Wolkenhainer%20Spiel/wolkenhainer.html"
        "?words=SCOPE+WAIT+PAGE+SMOOTH+STAT+5+EINSATZ+65535+PRECALC+2147483647+DELAY+65535&seed=123&machine=ega-8086",
        std::string(2331, 'a'),  // the most bytes a code at level M holds (version 40)
        std::string(2332, 'a'),  // one more: no code
        Repeated("ä", 1165),     // 2330 bytes behind the ECI: just as many bits
        Repeated("ä", 1166),     // no code
    };
    const std::vector<std::string> page = PageModules(texts);
    ASSERT_EQ(page.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(NativeModules(texts[i]), page[i]) << "text " << i << ": " << texts[i].substr(0, 80);
    }
    EXPECT_EQ(QrCodeOf(std::string(2331, 'a'))->Size, 177);
    EXPECT_FALSE(QrCodeOf(std::string(2332, 'a')));
    EXPECT_EQ(QrCodeOf(Repeated("ä", 1165))->Size, 177);
    EXPECT_FALSE(QrCodeOf(Repeated("ä", 1166)));
}

TEST(QrCode, APicturesPathCoversExactlyTheDarkModulesInsideAQuietZoneOfFour) {
    const std::optional<QrCode> code = QrCodeOf("Anna: 83KS-QTHK-Z6VE");
    ASSERT_TRUE(code);
    const std::string svg = QrCodeSvg(*code, "Annas Code <\"&>");
    const std::string side = std::to_string(code->Size + 8);
    EXPECT_NE(svg.find("viewBox=\"0 0 " + side + " " + side + "\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("<title>Annas Code &lt;&quot;&amp;&gt;</title>"), std::string::npos);
    EXPECT_NE(svg.find("<rect width=\"" + side + "\" height=\"" + side + "\" fill=\"#ffffff\"/>"), std::string::npos);

    std::set<std::pair<int, int>> drawn;
    const std::regex run(R"(M(\d+) (\d+)h(\d+)v1h-(\d+)z)");
    std::smatch path;
    ASSERT_TRUE(std::regex_search(svg, path, std::regex(R"re(<path fill="#000000" d="([^"]*)"/>)re"))) << svg;
    const std::string d = path[1];
    std::size_t covered = 0;
    for (auto it = std::sregex_iterator(d.begin(), d.end(), run); it != std::sregex_iterator(); ++it) {
        const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]), width = std::stoi((*it)[3]);
        EXPECT_EQ(width, std::stoi((*it)[4]));
        for (int i = 0; i < width; ++i) drawn.insert({x + i, y});
        covered += it->length();
    }
    EXPECT_EQ(covered, d.size()) << "the path holds nothing but runs of modules";
    std::set<std::pair<int, int>> dark;
    for (int y = 0; y < code->Size; ++y)
        for (int x = 0; x < code->Size; ++x)
            if (code->IsDark(x, y)) dark.insert({x + 4, y + 4});
    EXPECT_EQ(drawn, dark);
}

TEST(QrCode, ATextTooLongOrWithANulHasNoPicture) {
    EXPECT_EQ(QrCodeSvgOf(std::string(2332, 'a'), "zu lang"), "");
    EXPECT_FALSE(QrCodeOf(std::string("A\0B", 3)));
    EXPECT_NE(QrCodeSvgOf("A", "kurz"), "");
}
