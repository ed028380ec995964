#include "lesson/shared/PortableMath.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Ln2 = std::numbers::ln2;
constexpr double Ln10 = std::numbers::ln10;

// ln(m) for m in [0.5, 1): 2 atanh(s) with s = (m - 1) / (m + 1), |s| <= 1/3, to full precision.
double LogOfMantissa(double m) {
    const double s = (m - 1) / (m + 1);
    const double s2 = s * s;
    double term = s;
    double sum = 0;
    for (int k = 1; k < 80; k += 2) {
        sum += term / k;
        term *= s2;
    }
    return 2 * sum;
}

}  // namespace

double PortableLog10(double value) {
    int exponent = 0;
    const double mantissa = std::frexp(value, &exponent);  // exact: value = mantissa * 2^exponent
    return (exponent * Ln2 + LogOfMantissa(mantissa)) / Ln10;
}

double PortableExp10(double exponent) {
    // 10^x = 2^k * e^r with k whole and |r| <= ln2 / 2; e^r from its series.
    const double natural = exponent * Ln10;
    const double k = std::floor(natural / Ln2 + 0.5);
    const double r = natural - k * Ln2;
    double term = 1;
    double sum = 1;
    for (int n = 1; n < 30; ++n) {
        term = term * r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));  // exact
}

double PortableSqrt(double value) {
    if (!(value > 0)) return 0;
    // value = m * 2^e with e even and m in [0.25, 1); Newton's steps from (1 + m) / 2 double the
    // correct bits each time, from at least three.
    int exponent = 0;
    double m = std::frexp(value, &exponent);
    if (exponent % 2 != 0) {
        m /= 2;
        ++exponent;
    }
    double root = (1 + m) / 2;
    for (int step = 0; step < 6; ++step) root = (root + m / root) / 2;
    return std::ldexp(root, exponent / 2);  // exact
}
