#pragma once
// Numbers as a German reader writes them: a decimal comma and no thousands separator, rounded as the
// program's own screen rounds them.

#include <cstdint>
#include <string>

// `value` with `decimals` decimals ("-1,25").
std::string GermanFixed(double value, int decimals);
// An amount in Pfennig as DM with two decimals, without the unit ("256,00").
std::string GermanMoney(double pfennig);
std::string GermanInteger(std::int64_t value);
