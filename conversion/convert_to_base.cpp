// ConvertToBase and ConvertToBase2: text in one digit alphabet to text in
// another, through the working integers.
//
// In: decimal text goes to the lenient decimal reader (linear); any other
// text is read digit by digit, one MultiplyInt64 and one AddInt64 per byte,
// the digit found by searching the alphabet (a byte outside it counts as -1).
// Out: per digit, a copy reduced modulo the base gives the digit and a
// division of the whole number by the base leaves the rest, so both
// directions are quadratic in the length. ConvertToBase reserves its result
// once and reverses it at the end; ConvertToBase2 puts each digit in front.
// Both loops yield every 4096 digits; the read and the write each fill the
// part of the progress that their estimated cost (conversion_cost.h) gives.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "bigint/progress.h"
#include "conversion/conversion_cost.h"
#include "conversion/convert.h"

namespace conversion {
namespace {

using bigint::TInteger;

constexpr std::string_view DecimalAlphabet = "0123456789";

// An empty text, or an alphabet that cannot carry a value (a one-byte base
// would divide for ever), gives the empty text before anything is touched.
bool NothingToConvert(std::string_view text, std::string_view inAlphabet, std::string_view outAlphabet) {
    return text.empty() || inAlphabet.size() < 2 || outAlphabet.size() < 2;
}

void RequireWorkIntegers() {
    if (!WorkValue || !WorkDigit || !WorkQuotient)
        throw std::logic_error("conversion: CreateWorkIntegers must come before a conversion");
}

// WorkValue := text read digit by digit in alphabet.
void ReadDigitByDigit(std::string_view text, std::string_view alphabet) {
    const auto base = static_cast<int64_t>(alphabet.size());
    WorkValue->AssignInt64(0);
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if ((i & bigint::YieldMask) == 0) bigint::Yield(bigint::GrowingProgress(i - 1, text.size()));
        const std::size_t position = alphabet.find(text[i - 1]);
        WorkValue->MultiplyInt64(base);
        WorkValue->AddInt64(position == std::string_view::npos ? -1 : static_cast<int64_t>(position));
    }
}

// The lowest digit of a non-negative value in base `base`, through WorkDigit.
std::size_t LowestDigit(const TInteger& value, int64_t base) {
    WorkDigit->Assign(value);
    WorkDigit->ModuloInt64(base);
    int64_t digit = 0;
    WorkDigit->ToInt64(digit);
    return static_cast<std::size_t>(digit);
}

// After the count-th digit written from a WorkQuotient of startLimbs limbs.
void WriteStepDone(std::size_t count, std::size_t startLimbs) {
    if ((count & bigint::YieldMask) == 0)
        bigint::Yield(bigint::ShrinkingProgress(static_cast<std::size_t>(WorkQuotient->LimbCount()), startLimbs));
}

}  // namespace

std::string ConvertToBase(std::string_view text, std::string_view inAlphabet, std::string_view outAlphabet) {
    if (NothingToConvert(text, inAlphabet, outAlphabet)) return {};
    RequireWorkIntegers();
    const auto base = static_cast<int64_t>(outAlphabet.size());
    std::string result;
    result.reserve(static_cast<std::size_t>(static_cast<double>(text.size()) * 1.1 *
                                            std::log10(static_cast<double>(inAlphabet.size())) /
                                            std::log10(static_cast<double>(base))));
    const double readShare = ConvertToBaseCost(inAlphabet, outAlphabet).ReadShare();
    {
        const bigint::ProgressSpan reading(0.0, readShare);
        if (inAlphabet == DecimalAlphabet) {
            WorkQuotient->AssignDecimal(text);
        } else {
            ReadDigitByDigit(text, inAlphabet);
            WorkQuotient->Assign(*WorkValue);
        }
    }
    if (WorkQuotient->IsZero()) return std::string(1, outAlphabet[0]);
    const bigint::ProgressSpan writing(readShare, 1.0);
    const auto startLimbs = static_cast<std::size_t>(WorkQuotient->LimbCount());
    for (std::size_t count = 1; WorkQuotient->IsPositive(); ++count) {
        const std::size_t digit = LowestDigit(*WorkQuotient, base);
        WorkQuotient->DivideInt64(base);
        result.push_back(outAlphabet[digit]);
        WriteStepDone(count, startLimbs);
    }
    std::reverse(result.begin(), result.end());
    return result;
}

std::string ConvertToBase2(std::string_view text, std::string_view inAlphabet, std::string_view outAlphabet) {
    if (NothingToConvert(text, inAlphabet, outAlphabet)) return {};
    RequireWorkIntegers();
    const auto base = static_cast<int64_t>(outAlphabet.size());
    const double readShare = ConvertToBase2Cost(inAlphabet, outAlphabet).ReadShare();
    {
        const bigint::ProgressSpan reading(0.0, readShare);
        ReadDigitByDigit(text, inAlphabet);
    }
    // A negative value has no digits in the alphabet.
    if (WorkValue->Sign < 0) return {};
    const bigint::ProgressSpan writing(readShare, 1.0);
    std::string result(1, outAlphabet[LowestDigit(*WorkValue, base)]);
    WorkQuotient->Assign(*WorkValue);
    WorkQuotient->DivideInt64(base);
    const auto startLimbs = static_cast<std::size_t>(WorkQuotient->LimbCount());
    for (std::size_t count = 2; WorkQuotient->IsPositive(); ++count) {
        const std::size_t digit = LowestDigit(*WorkQuotient, base);
        WorkQuotient->DivideInt64(base);
        result = outAlphabet[digit] + result;
        WriteStepDone(count, startLimbs);
    }
    return result;
}

}  // namespace conversion
