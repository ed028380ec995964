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
// The same for a whole amount of Pfennig, in integer arithmetic: the digits GermanMoney gives, at a
// fraction of its cost (every row of the table has two).
void AppendGermanPfennig(std::string& out, std::int64_t pfennig);
// GermanMoney of a real amount of Pfennig, the same digits; where the amount lies clearly off a half
// Pfennig, by rounding to whole Pfennig, which is what the header's rounding gives there.
void AppendGermanMoney(std::string& out, double pfennig);
// `text`, a number as these write it, without its minus where every digit is 0 ("-0,00" is "0,00"): an
// amount that rounds to nothing has no sign to a reader.
std::string WithoutNegativeZero(std::string text);
