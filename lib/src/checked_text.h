// Number texts checked in full before the engine reads them: the engine's
// readers are lenient (a stray byte counts as digit -1), the library is not.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace baselore {

// The digits of a checked text, in the alphabet's own bytes, and its sign.
class CheckedText {
public:
    CheckedText(std::string_view digits, bool negative, std::string folded)
        : digits_(digits), folded_(std::move(folded)), negative_(negative) {}

    std::string_view Digits() const { return folded_.empty() ? digits_ : std::string_view(folded_); }
    bool Negative() const { return negative_; }

private:
    std::string_view digits_;
    // The digits with upper-case letters made lower-case, when there were any.
    std::string folded_;
    bool negative_;
};

// An optional "-" or "+", then one or more digits of base in either case.
CheckedText CheckBaseText(std::string_view text, int base);

// One or more digits of alphabet (already checked with CheckAlphabet).
CheckedText CheckAlphabetText(std::string_view text, std::string_view alphabet);

}  // namespace baselore
