// Estimated time of the quadratic conversions' two phases, so that progress
// moves about evenly in time. A value of D decimal digits read in base b
// takes D / log10(b) steps, each a pass over the value built so far (D/5
// limbs at the end), so the read costs about D^2 / log10(b) times the cost of
// one step's pass per limb; writing in base B shrinks the value the same way.
// Every phase of one run works on the same value, so phases compare by their
// per-limb cost over log10 of the base alone, which is what these return.
#pragma once

#include <string_view>

namespace conversion {

struct PhaseCosts {
    double read = 0.0;
    double write = 0.0;

    double Total() const { return read + write; }
    // The read's part of the whole; 0 when neither phase costs anything.
    double ReadShare() const { return Total() > 0.0 ? read / Total() : 0.0; }
};

// ConvertToBase: decimal text goes to the linear reader, which costs
// nothing beside a quadratic write; other text is read digit by digit.
PhaseCosts ConvertToBaseCost(std::string_view inAlphabet, std::string_view outAlphabet);
// ConvertToBase2: every text read digit by digit.
PhaseCosts ConvertToBase2Cost(std::string_view inAlphabet, std::string_view outAlphabet);
// TInteger::AssignDigits (decimal text linearly) then TInteger::ConvertBase.
PhaseCosts MethodCost(std::string_view inAlphabet, std::string_view outAlphabet);

}  // namespace conversion
