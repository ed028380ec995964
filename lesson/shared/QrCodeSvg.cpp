/*
 * Draws a QR code's modules as one SVG path over a white square that includes the quiet zone.
 */
#include "lesson/shared/QrCode.h"

#include "lesson/shared/SvgWriter.h"

namespace {

// The quiet zone: four light modules around the code, which the standard asks for.
constexpr int QuietZone = 4;

}  // namespace

std::string QrCodeSvg(const QrCode& code, std::string_view title) {
    const std::string side = std::to_string(code.Size + 2 * QuietZone);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"qr\" viewBox=\"0 0 " + side + " " + side +
                      "\" role=\"img\" aria-label=\"" + XmlEscaped(title) + "\" shape-rendering=\"crispEdges\">\n"
                      "<title>" + XmlEscaped(title) + "</title>\n<rect width=\"" + side + "\" height=\"" + side +
                      "\" fill=\"#ffffff\"/>\n<path fill=\"#000000\" d=\"";
    // Each row's runs of dark modules as one rectangle each.
    for (int y = 0; y < code.Size; ++y) {
        // No step in the loop's head: either branch moves x on, past one light module or a whole
        // dark run.
        for (int x = 0; x < code.Size;) {
            if (!code.IsDark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < code.Size && code.IsDark(x, y)) ++x;
            // Seven dark modules from the top left corner give "M4 4h7v1h-7z": right, down one,
            // back, closed.
            svg += "M" + std::to_string(start + QuietZone) + " " + std::to_string(y + QuietZone) + "h" +
                   std::to_string(x - start) + "v1h-" + std::to_string(x - start) + "z";
        }
    }
    svg += "\"/>\n</svg>\n";
    return svg;
}

std::string QrCodeSvgOf(std::string_view text, std::string_view title) {
    const std::optional<QrCode> code = QrCodeOf(text);
    // An empty string tells the caller that the text didn't fit.
    return code ? QrCodeSvg(*code, title) : std::string();
}
