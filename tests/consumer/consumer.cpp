// Converts a few numbers with the installed library and checks them against
// values worked out by hand; exits 1 on the first that differs.
#include <baselore/baselore.h>

#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

bool Expect(const std::string& what, const std::string& got, const std::string& expected) {
    if (got == expected) return true;
    std::cerr << what << ": got " << got << ", expected " << expected << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string how = argc > 1 ? argv[1] : "consumer";
    bool ok = Expect("Convert", baselore::Convert("-ff", 16, 10), "-255");
    // 2^64 + 2 as two words.
    const std::vector<std::uint64_t> words{2, 1};
    ok = Expect("WordsToDigits", baselore::WordsToDigits(words, 10), "18446744073709551618") && ok;
    ok = Expect("DigitsToWords", std::to_string(baselore::DigitsToWords("18446744073709551618", 10).magnitude[1]),
                "1") && ok;
    try {
        baselore::Convert("12x", 10, 16);
        ok = Expect("bad digit", "no exception", "std::invalid_argument");
    } catch (const std::invalid_argument& error) {
        ok = Expect("bad digit", error.what(), "baselore: 'x' at offset 2 is not a digit of base 10") && ok;
    }
    if (!ok) return 1;
    std::cout << how << ": baselore " << baselore::Version() << " converts\n";
    return 0;
}
