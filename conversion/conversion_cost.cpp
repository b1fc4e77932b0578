// The per-limb pass costs behind the phase estimates, relative to one
// DivModInt64 pass (ConvertBase's step). Measured at 20,000 decimal digits
// on one core, each phase timed on its own and multiplied by log10 of its
// base: ConvertBase's write 0.05 (0.08 in bases 2 and 256), the
// multiply-and-add read 0.20 .. 0.26, ConvertToBase's copy, remainder and
// division 0.18 .. 0.21 (in D^2 ns). Progress needs the ratios to
// within a factor of two only.
#include "conversion/conversion_cost.h"

#include <cmath>

namespace conversion {
namespace {

constexpr std::string_view DecimalAlphabet = "0123456789";
constexpr double MultiplyAddStep = 4.5;
constexpr double CopyDivideStep = 4.0;
constexpr double DivModStep = 1.0;

// A quadratic phase over the digits of alphabet; an alphabet that carries
// no value converts nothing and costs nothing.
double QuadraticCost(double stepCost, std::string_view alphabet) {
    if (alphabet.size() < 2) return 0.0;
    return stepCost / std::log10(static_cast<double>(alphabet.size()));
}

double ReadCost(std::string_view alphabet, bool decimalShortcut) {
    if (decimalShortcut && alphabet == DecimalAlphabet) return 0.0;
    return QuadraticCost(MultiplyAddStep, alphabet);
}

}  // namespace

PhaseCosts ConvertToBaseCost(std::string_view inAlphabet, std::string_view outAlphabet) {
    return {ReadCost(inAlphabet, true), QuadraticCost(CopyDivideStep, outAlphabet)};
}

PhaseCosts ConvertToBase2Cost(std::string_view inAlphabet, std::string_view outAlphabet) {
    return {ReadCost(inAlphabet, false), QuadraticCost(CopyDivideStep, outAlphabet)};
}

PhaseCosts MethodCost(std::string_view inAlphabet, std::string_view outAlphabet) {
    return {ReadCost(inAlphabet, true), QuadraticCost(DivModStep, outAlphabet)};
}

}  // namespace conversion
