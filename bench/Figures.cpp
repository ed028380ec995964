#include "bench/Figures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

const char* VerdictText(Verdict outcome) {
    switch (outcome) {
        case Verdict::Met: return "yes";
        case Verdict::Missed: return "NO";
        case Verdict::NoTarget: return "-";
    }
    return "-";
}

std::string Fixed(double value, int decimals, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result = text;
    if (*unit != '\0') {
        result += ' ';
        result += unit;
    }
    return result;
}

Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back(), values.size()};
}

Spread Scaled(const Spread& spread, double factor) {
    return {spread.Median * factor, spread.Least * factor, spread.Most * factor, spread.Runs};
}

std::string Fixed(const Spread& spread, int decimals, const char* unit) {
    return Fixed(spread.Median, decimals, unit) + " (" + Fixed(spread.Least, decimals) + "-" +
           Fixed(spread.Most, decimals) + ")";
}

void FigureTable::Add(std::string figure, std::string measured, std::string target, Verdict outcome) {
    Rows.push_back({std::move(figure), std::move(measured), std::move(target), outcome});
}

void FigureTable::Print(const std::string& title) const {
    std::size_t figureWidth = 6;
    std::size_t measuredWidth = 8;
    std::size_t targetWidth = 6;
    for (const FigureRow& row : Rows) {
        figureWidth = std::max(figureWidth, row.Figure.size());
        measuredWidth = std::max(measuredWidth, row.Measured.size());
        targetWidth = std::max(targetWidth, row.Target.size());
    }
    const auto width = [](std::size_t w) { return static_cast<int>(w); };
    std::printf("\n%s\n", title.c_str());
    std::printf("%-*s  %-*s  %-*s  %s\n", width(figureWidth), "figure", width(measuredWidth), "measured",
                width(targetWidth), "target", "met?");
    for (const FigureRow& row : Rows) {
        std::printf("%-*s  %-*s  %-*s  %s\n", width(figureWidth), row.Figure.c_str(), width(measuredWidth),
                    row.Measured.c_str(), width(targetWidth), row.Target.c_str(), VerdictText(row.Outcome));
    }
    std::fflush(stdout);
}

bool FigureTable::AppendTo(const std::string& path) const {
    std::ofstream out(path, std::ios::app);
    for (const FigureRow& row : Rows) {
        out << row.Figure << '\t' << row.Measured << '\t' << row.Target << '\t' << VerdictText(row.Outcome) << '\n';
    }
    return static_cast<bool>(out);
}
