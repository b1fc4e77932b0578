// How a routine's reader takes a byte that is not a digit under --lenient.
#pragma once

namespace cli {

enum class LenientRule {
    // The engine's decimal reader: every byte but the ten digits is skipped,
    // and a '-' anywhere makes the number negative.
    SkipNonDigits,
    // Digit by digit, as Horner's rule: a byte outside the alphabet is the
    // digit -1.
    MinusOne,
};

}  // namespace cli
