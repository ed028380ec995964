// The QR codes of the page: the page's script carries the JavaScript port of Nayuki's QR Code generator
// (npm's nayuki-qr-code-generator, the same version as Debian's C++ library of the native build), which
// draws the page's own QR codes too; the program hands it the text and takes back the modules.

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "lesson/shared/QrCode.h"

namespace {

// The modules as '1' (dark) and '0', row after row, in memory the caller frees; null for a text too long
// for a QR code. The choices are the native build's (lesson/shared/native/QrEncoding.cpp).
EM_JS(char*, WebQrModules, (const char* text, int length, int ascii, int utf8Eci), {
    var code;
    try {
        var QrCode = qrcodegen.QrCode;
        var QrSegment = qrcodegen.QrSegment;
        code = ascii ? QrCode.encodeText(UTF8ToString(text), QrCode.Ecc.MEDIUM)
                     : QrCode.encodeSegments([QrSegment.makeEci(utf8Eci),
                         QrSegment.makeBytes(Array.from(HEAPU8.subarray(text, text + length)))], QrCode.Ecc.MEDIUM);
    } catch (error) {
        if (error instanceof RangeError && error.message === 'Data too long') return 0;
        throw error;
    }
    var modules = '';
    for (var y = 0; y < code.size; y++) {
        for (var x = 0; x < code.size; x++) modules += code.getModule(x, y) ? '1' : '0';
    }
    var size = lengthBytesUTF8(modules) + 1;
    var at = _malloc(size);
    stringToUTF8(modules, at, size);
    return at;
});

}  // namespace

std::optional<QrCode> QrCodeOf(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string terminated(text);
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const std::unique_ptr<char, decltype(&std::free)> modules(
        WebQrModules(terminated.c_str(), static_cast<int>(text.size()), ascii ? 1 : 0, static_cast<int>(Utf8Eci)), &std::free);
    if (modules == nullptr) return std::nullopt;
    const std::string dark(modules.get());
    QrCode code;
    while (static_cast<std::size_t>(code.Size) * code.Size < dark.size()) ++code.Size;
    code.Dark.reserve(dark.size());
    for (char module : dark) code.Dark.push_back(module == '1');
    return code;
}
