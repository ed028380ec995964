#pragma once
// A QR code of a text, for what passes between a class's devices by light: a link shown on a projector,
// a pupil's Ergebniscode on a tablet or a printed report, read by a camera. The modules come from a
// well-tested encoder, never our own: Nayuki's QR Code generator, natively its C++ library
// (native/QrEncoding.cpp), in the page its script's port (frontend/web/WebQrEncoding.cpp). Both run the
// same algorithm with the same choices, so a text gives the same modules, and a report the same bytes,
// on either side.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The square of modules, dark or light, row after row from the top left, without the quiet zone.
struct QrCode {
    int Size = 0;            // modules along a side: 21 (version 1) to 177 (version 40)
    std::vector<bool> Dark;  // Size * Size

    bool IsDark(int x, int y) const { return Dark[static_cast<std::size_t>(y) * Size + x]; }
};

// The text's QR code: a text of ASCII characters in the tightest of the numeric, alphanumeric and byte
// modes; any other its UTF-8 bytes behind the ECI that names UTF-8 (without it readers take the bytes
// for Latin-1 or guess, and zbar reads "Müller" as "M羹ller"). The smallest version that holds it with
// error correction level M (15 % of the code may be lost), raised to Q or H where that version still
// holds it, the mask chosen by the standard's penalty rules. None for a text too long for any QR code
// at level M (2331 ASCII characters in byte mode).
std::optional<QrCode> QrCodeOf(std::string_view text);

// The Extended Channel Interpretation of UTF-8.
inline constexpr long Utf8Eci = 26;

// The code as an SVG picture: black modules on white, with the quiet zone of four modules on every
// side that a reader needs to find it, one unit a module; `title` names it for a screen reader.
std::string QrCodeSvg(const QrCode& code, std::string_view title);

// The text's picture, or "" for a text too long for a QR code.
std::string QrCodeSvgOf(std::string_view text, std::string_view title);
