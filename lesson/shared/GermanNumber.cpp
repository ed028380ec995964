#include "lesson/shared/GermanNumber.h"

#include <cmath>

#include "game/Format.h"

std::string GermanFixed(double value, int decimals) {
    std::string text(FormatFixed(value, 0, decimals).View());
    for (char& c : text) {
        if (c == '.') c = ',';
    }
    return text;
}

std::string GermanMoney(double pfennig) { return GermanFixed(pfennig / 100.0, 2); }

std::string GermanInteger(std::int64_t value) { return std::string(FormatInteger(value, 0).View()); }

void AppendGermanPfennig(std::string& out, std::int64_t pfennig) {
    // The magnitude in unsigned arithmetic, so that the most negative value has one too.
    const std::uint64_t magnitude = pfennig < 0 ? 0 - static_cast<std::uint64_t>(pfennig) : static_cast<std::uint64_t>(pfennig);
    if (pfennig < 0) out += '-';
    out += std::string_view(FormatInteger(static_cast<std::int64_t>(magnitude / 100), 0).View());
    out += ',';
    out += static_cast<char>('0' + magnitude % 100 / 10);
    out += static_cast<char>('0' + magnitude % 10);
}

void AppendGermanMoney(std::string& out, double pfennig) {
    // The header's digits come from the value's first 15 significant digits; below ten million Pfennig
    // those are off the value by far less than the margin, so rounding the value itself agrees.
    const double magnitude = std::fabs(pfennig);
    const double whole = std::floor(magnitude);
    if (magnitude < 1e7 && std::fabs(magnitude - whole - 0.5) > 1e-6) {
        if (pfennig < 0) out += '-';  // "-0,00" as on the screen, for an average just below zero
        AppendGermanPfennig(out, static_cast<std::int64_t>(magnitude - whole < 0.5 ? whole : whole + 1));
        return;
    }
    out += GermanMoney(pfennig);
}

std::string WithoutNegativeZero(std::string text) {
    if (!text.empty() && text.front() == '-' && text.find_first_not_of("0,", 1) == std::string::npos) text.erase(0, 1);
    return text;
}
