// The QR codes of the native build: Debian's build of Nayuki's QR Code generator (libqrcodegencpp).

#include <qrcodegen.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "lesson/shared/QrCode.h"

std::optional<QrCode> QrCodeOf(std::string_view text) {
    // The library takes a C string: a text with a NUL in it would lose its end, so it has no code.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string terminated(text);
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    try {
        using qrcodegen::QrSegment;
        const qrcodegen::QrCode encoded =
            ascii ? qrcodegen::QrCode::encodeText(terminated.c_str(), qrcodegen::QrCode::Ecc::MEDIUM)
                  : qrcodegen::QrCode::encodeSegments(
                        {QrSegment::makeEci(Utf8Eci), QrSegment::makeBytes(std::vector<std::uint8_t>(text.begin(), text.end()))},
                        qrcodegen::QrCode::Ecc::MEDIUM);
        QrCode code;
        code.Size = encoded.getSize();
        code.Dark.reserve(static_cast<std::size_t>(code.Size) * code.Size);
        for (int y = 0; y < code.Size; ++y) {
            for (int x = 0; x < code.Size; ++x) code.Dark.push_back(encoded.getModule(x, y));
        }
        return code;
    } catch (const qrcodegen::data_too_long&) {
        // The library's only way of saying that no version holds the text.
        return std::nullopt;
    }
}
