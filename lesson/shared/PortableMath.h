#pragma once
// Logarithms and powers of ten that give the same bits on every build. The C library's differ in the
// last bit between the native build and the page's, which would move a picture's point by a hundredth
// and make the page's report differ from the native one; these use only the four basic operations,
// which IEEE 754 rounds alike everywhere.

// The decimal logarithm of a positive finite value.
double PortableLog10(double value);
// Ten to the power `exponent`, for exponents from -300 to 300.
double PortableExp10(double exponent);
// The square root of a non-negative finite value.
double PortableSqrt(double value);
