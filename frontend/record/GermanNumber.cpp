#include "frontend/record/GermanNumber.h"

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
