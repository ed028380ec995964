/*
 * Builds an SVG picture as text. The constructor and the drawing methods append elements to Body
 * in call order, and Finish wraps them in the svg element. Later elements paint over earlier ones,
 * so the grid and areas have to be drawn before what lies on them. Coordinates go through
 * SvgNumber and visible text through XmlEscaped, while styles, anchors and ids are written as
 * given.
 */
#include "lesson/shared/SvgWriter.h"

#include <array>
#include <cmath>
#include <cstdio>

// Apostrophes stay as they are, so the result fits element text and attributes in double quotes,
// not in single ones.
std::string XmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// At most two decimals: 12.5 gives "12.5", 3 gives "3", and -0.001 goes from "-0.00" over "-0" to
// "0".
std::string SvgNumber(double value) {
    // "nan" or "inf" would not be a valid SVG number.
    if (!std::isfinite(value)) value = 0;
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.2f", value);
    std::string text(buffer.data());
    // Trailing zeros say nothing; "-0" is 0.
    while (text.back() == '0') text.pop_back();
    // The two decimals guarantee a point, which stops the stripping of zeros before the whole
    // part: 100 becomes "100." and then "100".
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

SvgWriter::SvgWriter(double width, double height, std::string_view title) : Width(width), Height(height) {
    Body += "<title>" + XmlEscaped(title) + "</title>\n";
    // The background comes first, or it would cover the drawing.
    Body += "<rect x=\"0\" y=\"0\" width=\"" + SvgNumber(width) + "\" height=\"" + SvgNumber(height) +
            "\" fill=\"#ffffff\"/>\n";
}

void SvgWriter::Line(double x1, double y1, double x2, double y2, std::string_view style) {
    Body += "<line x1=\"" + SvgNumber(x1) + "\" y1=\"" + SvgNumber(y1) + "\" x2=\"" + SvgNumber(x2) + "\" y2=\"" +
            SvgNumber(y2) + "\" " + std::string(style) + "/>\n";
}

void SvgWriter::Rect(double x, double y, double width, double height, std::string_view style) {
    Body += "<rect x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" width=\"" + SvgNumber(width) +
            "\" height=\"" + SvgNumber(height) + "\" " + std::string(style) + "/>\n";
}

void SvgWriter::Points(const std::vector<std::pair<double, double>>& points) {
    Body += "points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) Body += ' ';
        Body += SvgNumber(points[i].first) + "," + SvgNumber(points[i].second);
    }
    // The blank at the end separates the attribute from the style that the callers append.
    Body += "\" ";
}

void SvgWriter::Polyline(const std::vector<std::pair<double, double>>& points, std::string_view style) {
    Body += "<polyline ";
    Points(points);
    // SVG fills an open line's area black by default. Since the fill is set here, the style must
    // not contain one: an attribute given twice is malformed XML.
    Body += std::string(style) + " fill=\"none\"/>\n";
}

void SvgWriter::Polygon(const std::vector<std::pair<double, double>>& points, std::string_view style) {
    Body += "<polygon ";
    Points(points);
    Body += std::string(style) + "/>\n";
}

void SvgWriter::Circle(double x, double y, double radius, std::string_view style) {
    Body += "<circle cx=\"" + SvgNumber(x) + "\" cy=\"" + SvgNumber(y) + "\" r=\"" + SvgNumber(radius) + "\" " +
            std::string(style) + "/>\n";
}

void SvgWriter::Label(double x, double y, std::string_view anchor, std::string_view text, std::string_view style) {
    Body += "<text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" text-anchor=\"" + std::string(anchor) + "\"";
    if (!style.empty()) Body += " " + std::string(style);
    Body += ">" + XmlEscaped(text) + "</text>\n";
}

// Opens a group that cuts off what is drawn outside the rectangle. It stays open until EndClip,
// which has to come before Finish, or the tags don't balance. The id has to be unique in the
// document that holds the picture, because url(#id) looks it up there.
void SvgWriter::BeginClip(std::string_view id, double x, double y, double width, double height) {
    Body += "<clipPath id=\"" + std::string(id) + "\"><rect x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" width=\"" +
            SvgNumber(width) + "\" height=\"" + SvgNumber(height) + "\"/></clipPath>\n<g clip-path=\"url(#" + std::string(id) +
            ")\">\n";
}

void SvgWriter::EndClip() { Body += "</g>\n"; }

// Leaves Body untouched, so it can be called again after more drawing. The viewBox equals the
// width and height, which makes one drawing unit one CSS pixel unless the page scales the picture.
std::string SvgWriter::Finish() const {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + SvgNumber(Width) + " " + SvgNumber(Height) +
           "\" width=\"" + SvgNumber(Width) + "\" height=\"" + SvgNumber(Height) +
           "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"13\">\n" + Body + "</svg>\n";
}
