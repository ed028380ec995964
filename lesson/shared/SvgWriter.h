#pragma once
// A small writer of SVG pictures: the few kinds of element the report's pictures are made of. Lengths
// are in the picture's own units (its viewBox); styles are given as attribute text.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Text for XML character data and attribute values.
std::string XmlEscaped(std::string_view text);

class SvgWriter {
public:
    SvgWriter(double width, double height, std::string_view title);

    void Line(double x1, double y1, double x2, double y2, std::string_view style);
    void Rect(double x, double y, double width, double height, std::string_view style);
    void Polyline(const std::vector<std::pair<double, double>>& points, std::string_view style);
    void Polygon(const std::vector<std::pair<double, double>>& points, std::string_view style);
    void Circle(double x, double y, double radius, std::string_view style);
    // `anchor` is start, middle or end.
    void Label(double x, double y, std::string_view anchor, std::string_view text, std::string_view style = {});
    // What follows is drawn only inside the rectangle, until EndClip; `id` names the clip in the
    // document the picture stands in, so it must be unique there.
    void BeginClip(std::string_view id, double x, double y, double width, double height);
    void EndClip();

    // The whole picture, a document of its own.
    std::string Finish() const;

private:
    void Points(const std::vector<std::pair<double, double>>& points);

    double Width = 0;
    double Height = 0;
    std::string Body;
};

// A coordinate with two decimals at most, in the C locale's notation that SVG reads.
std::string SvgNumber(double value);
