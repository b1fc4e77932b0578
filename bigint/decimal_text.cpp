// Decimal text in and out, linear in the number of digits.
//
// AssignDecimal counts the digits first, which sizes the limbs exactly (a
// text of more digits than an integer holds is refused before anything
// changes), then walks the text from its last byte, packing LimbDigits
// digits into each limb (one 64-bit division per limb stored); every byte
// that is neither a digit nor "-" is skipped. ToDecimalString sizes its text
// once from the digit count and fills it from the right: every limb below the
// top one gives exactly LimbDigits digits, leading zeros included, which
// relies on the normal form (every limb below LimbBase).
#include <cstddef>
#include <string>

#include "bigint/limb_count.h"
#include "bigint/platform.h"
#include "bigint/progress.h"
#include "bigint/tinteger.h"

namespace bigint {
namespace {

std::size_t CountDigits(std::string_view text) {
    std::size_t digits = 0;
    for (const char c : text) digits += static_cast<unsigned char>(c - '0') < 10;
    return digits;
}

}  // namespace

void TInteger::AssignDecimal(std::string_view text) {
    const std::size_t digits = CountDigits(text);
    if (digits == 0) {
        AssignZero();
        return;
    }
    Limbs.assign(static_cast<std::size_t>(LimbsForDigits(digits, LimbDigits())), 0);
    Sign = 1;
    std::size_t limbIndex = 0;
    int64_t accumulator = 0;
    int64_t weight = 1;
    bool noLimbStored = true;
    std::size_t bytesRead = 0;
    for (auto byte = text.rbegin(); byte != text.rend(); ++byte) {
        if ((++bytesRead & YieldMask) == 0) Yield(LinearProgress(bytesRead - 1, text.size()));
        const char c = *byte;
        if (c >= '0' && c <= '9') {
            accumulator += (c - '0') * weight;
            weight *= 10;
            if (weight > LimbBase) {
                // The digit just read becomes the lowest digit of the next limb.
                Limbs[limbIndex++] = accumulator % LimbBase;
                accumulator /= LimbBase;
                weight = 10;
                noLimbStored = false;
            }
        } else if (c == '-') {
            Sign = -1;
        }
    }
    Limbs[limbIndex] = accumulator;
    if (noLimbStored && accumulator == 0) Sign = 0;
    Trim();
}

namespace {

// Inserts a separator before every three digits counted from the right,
// except the leftmost three, moving the digits right in place.
void InsertThousandSeparators(std::string& text, std::size_t digitCount) {
    const std::size_t separators = (digitCount - 1) / 3;
    if (separators == 0) return;
    const char separator = ThousandSeparator();
    std::size_t source = text.size();
    text.resize(text.size() + separators);
    std::size_t target = text.size();
    for (std::size_t inserted = 0; inserted < separators; ++inserted) {
        for (int digit = 0; digit < 3; ++digit) text[--target] = text[--source];
        text[--target] = separator;
    }
}

}  // namespace

void TInteger::ToDecimalString(uint8_t flag, std::string& text) {
    Trim();
    if (IsZero()) {
        text.assign(1, '0');
        return;
    }
    const int32_t digitsPerLimb = LimbDigits();
    const std::size_t top = Limbs.size() - 1;
    const auto digitCount = static_cast<std::size_t>(DigitCount());
    const std::size_t firstDigit = Sign > 0 ? 0 : 1;
    text.assign(digitCount + firstDigit, '0');
    if (Sign < 0) text[0] = '-';

    std::size_t position = text.size();
    for (std::size_t limbIndex = 0; limbIndex < top; ++limbIndex) {
        int64_t limb = Limbs[limbIndex];
        for (int32_t digit = 0; digit < digitsPerLimb; ++digit) {
            text[--position] = static_cast<char>('0' + limb % 10);
            limb /= 10;
            if ((limbIndex & YieldMask) == 0) Yield(LinearProgress(limbIndex, top));
        }
    }
    ProcessMessages();
    for (int64_t limb = Limbs[top]; position > firstDigit; limb /= 10)
        text[--position] = static_cast<char>('0' + limb % 10);

    if (flag == 1) InsertThousandSeparators(text, digitCount);
}

}  // namespace bigint
