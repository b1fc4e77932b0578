// The public API as a program sees it: linked against the shared library,
// no engine start-up, every result checked against GMP (mpz_get_str and
// mpz_set_str for text, mpz_import and mpz_export for words and bytes).
#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "baselore/baselore.h"

namespace {

// A GMP integer with value semantics, enough for an oracle.
class Gmp {
public:
    Gmp() { mpz_init(value_); }
    // A deep copy: an mpz_t holds a pointer to its limbs, so each object needs its own for the
    // destructor to clear. Declaring this and the destructor also means there is no implicit move,
    // so a vector of Gmp copies through here when it grows or takes a temporary.
    Gmp(const Gmp& other) { mpz_init_set(value_, other.value_); }
    // The implicit assignment would copy the limb pointer, leaving two objects to clear the same
    // memory.
    Gmp& operator=(const Gmp&) = delete;
    ~Gmp() { mpz_clear(value_); }
    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }

private:
    mpz_t value_;
};

// A random value of about the given bits, its top bits random too, negative
// when asked; the generator's seed is fixed.
Gmp RandomValue(mp_bitcnt_t bits, bool negative) {
    // One generator serves every call, so a value depends on how many draws came before it: a test
    // run alone through a filter can see other values than in the full run. Nothing locks the
    // state, so draw values before starting threads.
    static gmp_randstate_t state;
    static const bool seeded = [] {
        gmp_randinit_mt(state);
        gmp_randseed_ui(state, 20261221);
        return true;
    }();
    (void)seeded;
    Gmp value;
    // Uniform over 0 to 2^bits - 1, so the value may be shorter than bits, and for bits = 1 it is
    // zero half the time. Callers must cope with zero.
    mpz_urandomb(value.get(), state, bits);
    // Zero stays zero here, as GMP has no negative zero.
    if (negative) mpz_neg(value.get(), value.get());
    return value;
}

std::string GmpText(const Gmp& value, int base) {
    // mpz_sizeinbase leaves out the sign and may be one too large when the base is not a power of
    // two. The extra 2 make room for a minus sign and the terminating NUL.
    std::string text(mpz_sizeinbase(value.get(), base) + 2, '\0');
    mpz_get_str(text.data(), base, value.get());
    // Cuts at the NUL that GMP wrote, dropping whatever part of the estimate was not used.
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

std::vector<uint64_t> GmpWords(const Gmp& value) {
    // Rounds up to whole words: 65 bits give (65 + 63) / 64 = 2. For zero mpz_sizeinbase returns
    // 1, so one word is reserved even then.
    std::vector<uint64_t> words((mpz_sizeinbase(value.get(), 2) + 63) / 64);
    std::size_t count = 0;
    // Least significant word first, native byte order within a word, no nail bits. The sign is not
    // exported, so callers carry it separately. Zero writes nothing and sets count to 0, which
    // makes the result empty.
    mpz_export(words.data(), &count, -1, sizeof(uint64_t), 0, 0, value.get());
    words.resize(count);
    return words;
}

std::vector<uint8_t> GmpBytes(const Gmp& value) {
    std::vector<uint8_t> bytes((mpz_sizeinbase(value.get(), 2) + 7) / 8);
    std::size_t count = 0;
    // Same layout as GmpWords with one-byte words: 258 becomes {2, 1}.
    mpz_export(bytes.data(), &count, -1, 1, 0, 0, value.get());
    bytes.resize(count);
    return bytes;
}

// The text of a magnitude in an alphabet, from GMP's base-b digits.
std::string InAlphabet(const std::string& baseDigits, const std::string& alphabet) {
    std::string text;
    for (const char digit : baseDigits) {
        // The position in this list is the digit's value. A minus sign would give npos and index
        // outside the alphabet, so pass only the digits of non-negative values, with an alphabet
        // at least as long as their base.
        const auto value = std::string_view("0123456789abcdefghijklmnopqrstuvwxyz").find(digit);
        text += alphabet[value];
    }
    return text;
}

// Bits from one word to beyond the divide-and-conquer leaves and several
// levels above them.
constexpr mp_bitcnt_t BitSizes[] = {1, 63, 64, 65, 640, 4000, 70000};
constexpr int Bases[] = {2, 3, 7, 8, 10, 16, 31, 36};

TEST(LibraryApi, ConvertsTextBetweenBasesWithItsSignAsGmpDoes) {
    for (const mp_bitcnt_t bits : BitSizes)
        for (const int from : Bases)
            for (const int to : {10, 16, 3, 36}) {
                // Odd sizes (1, 63 and 65 bits) are tested as negative numbers, even sizes as
                // positive ones.
                const Gmp value = RandomValue(bits, bits % 2 == 1);
                const std::string result = baselore::Convert(GmpText(value, from), from, to);
                ASSERT_EQ(result, GmpText(value, to)) << bits << " bits, base " << from << " to " << to;
            }
}

TEST(LibraryApi, ReadsEitherCaseAPlusSignAndLeadingZerosAndWritesZeroUnsigned) {
    struct Case {
        const char* text;
        int from;
        int to;
        const char* expected;
    };
    // "Zz" is 35 * 36 + 35 = 1295, or 0x50f, with both cases of the letter worth 35. The last
    // entry is 2^64, the smallest value that needs a second 64-bit word.
    const Case cases[] = {
        {"FF", 16, 10, "255"},      {"-fF", 16, 10, "-255"},  {"+z", 36, 10, "35"},
        {"000123", 10, 10, "123"},  {"-0", 10, 16, "0"},      {"+000", 8, 2, "0"},
        {"-00001", 2, 10, "-1"},    {"Zz", 36, 16, "50f"},    {"18446744073709551616", 10, 16, "10000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(baselore::Convert(c.text, c.from, c.to), c.expected) << c.text;
}

TEST(LibraryApi, WordsAndBytesGoToDigitsAndBackAsGmpDoes) {
    for (const mp_bitcnt_t bits : BitSizes)
        for (const int base : Bases) {
            const bool negative = bits % 2 == 1;
            const Gmp value = RandomValue(bits, negative);
            const std::string digits = GmpText(value, base);
            const std::vector<uint64_t> words = GmpWords(value);
            const std::vector<uint8_t> bytes = GmpBytes(value);
            // A one-bit value may be zero while negative is true; the expected digits are then
            // "0", without a sign.
            ASSERT_EQ(baselore::WordsToDigits(words, base, negative), digits) << bits << " bits, base " << base;
            ASSERT_EQ(baselore::BytesToDigits(bytes, base, negative), digits) << bits << " bits, base " << base;
            const baselore::SignedWords readWords = baselore::DigitsToWords(digits, base);
            // Whole vectors are compared, so a magnitude with spare zero words on top would fail
            // even though its value is right.
            ASSERT_EQ(readWords.magnitude, words) << bits << " bits, base " << base;
            ASSERT_EQ(readWords.negative, negative && !words.empty());
            const baselore::SignedBytes readBytes = baselore::DigitsToBytes(digits, base);
            ASSERT_EQ(readBytes.magnitude, bytes) << bits << " bits, base " << base;
            ASSERT_EQ(readBytes.negative, negative && !bytes.empty());
        }
}

TEST(LibraryApi, ZeroIsTheEmptyMagnitudeAndZeroWordsOnTopAreIgnored) {
    EXPECT_EQ(baselore::WordsToDigits(std::vector<uint64_t>{}, 10, true), "0");
    EXPECT_EQ(baselore::WordsToDigits(std::vector<uint64_t>{0, 0}, 16), "0");
    EXPECT_EQ(baselore::WordsToDigits(std::vector<uint64_t>{5, 0, 0}, 10, true), "-5");
    // Bytes run from the least significant up: 1 + 1 * 256 + 0 = 257.
    EXPECT_EQ(baselore::BytesToDigits(std::vector<uint8_t>{1, 1, 0}, 10), "257");
    // Zero is written as the alphabet's first byte, whatever that byte is.
    EXPECT_EQ(baselore::WordsToDigits(std::vector<uint64_t>{}, "xy"), "x");
    const baselore::SignedWords zero = baselore::DigitsToWords("-000", 10);
    EXPECT_TRUE(zero.magnitude.empty());
    EXPECT_FALSE(zero.negative);
    EXPECT_TRUE(baselore::DigitsToBytes("0", "0123456789").empty());
}

TEST(LibraryApi, AlphabetsOfAnyDistinctBytesIncludingAllByteValues) {
    std::string bytes256;
    // Digit v is byte 255 - v, so NUL and '-' are ordinary digits here; '-' (45) stands for 210.
    for (int b = 0; b < 256; ++b) bytes256 += static_cast<char>(255 - b);
    const std::string reversedDecimal = "9876543210";
    const std::string binaryAB = "ab";
    for (const mp_bitcnt_t bits : {1ul, 64ul, 4000ul, 70000ul}) {
        const Gmp value = RandomValue(bits, false);
        const std::string decimal = InAlphabet(GmpText(value, 10), reversedDecimal);
        const std::string binary = InAlphabet(GmpText(value, 2), binaryAB);
        ASSERT_EQ(baselore::Convert(decimal, reversedDecimal, binaryAB), binary) << bits;
        // Base 256, byte b standing for 255 - b: the big-endian bytes, complemented.
        std::vector<uint8_t> little = GmpBytes(value);
        std::string raw;
        // Digits go most significant first, hence the reverse walk: 258 is {2, 1} in little and
        // becomes the bytes 254, 253.
        for (auto b = little.rbegin(); b != little.rend(); ++b) raw += static_cast<char>(255 - *b);
        // Zero has no bytes but its text still has one digit, the alphabet's first, byte 255.
        if (raw.empty()) raw = std::string(1, bytes256[0]);
        ASSERT_EQ(baselore::Convert(binary, binaryAB, bytes256), raw) << bits;
        ASSERT_EQ(baselore::BytesToDigits(little, bytes256), raw) << bits;
        ASSERT_EQ(baselore::DigitsToBytes(raw, bytes256), little) << bits;
        ASSERT_EQ(baselore::DigitsToWords(decimal, reversedDecimal), GmpWords(value)) << bits;
    }
}

// The message of the std::invalid_argument that call throws.
template <typename Call>
std::string InvalidArgument(Call call) {
    try {
        call();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    // Matches no expected message, so a call that wrongly succeeds fails the comparison.
    // Exceptions of other types pass through to the test framework.
    return "(nothing thrown)";
}

TEST(LibraryApi, RefusesBadInputWithAMessageNamingTheByteAndItsOffset) {
    struct Case {
        // A std::string rather than a char pointer, so that the case with an embedded NUL keeps
        // its length of 3.
        std::string text;
        int base;
        std::string message;
    };
    // Offsets count from the start of the text, sign included: the 'a' of "-12a" is at 3. Only one
    // sign is accepted, a "0x" prefix is not, and the newline and NUL bytes are named in hex.
    const Case cases[] = {
        {"12x3", 10, "baselore: 'x' at offset 2 is not a digit of base 10"},
        {"-12a", 10, "baselore: 'a' at offset 3 is not a digit of base 10"},
        {"102", 2, "baselore: '2' at offset 2 is not a digit of base 2"},
        {" 1", 10, "baselore: ' ' at offset 0 is not a digit of base 10"},
        {"1\n", 10, "baselore: 0x0a at offset 1 is not a digit of base 10"},
        {"--1", 10, "baselore: '-' at offset 1 is not a digit of base 10"},
        {"1_000", 10, "baselore: '_' at offset 1 is not a digit of base 10"},
        {"0x1f", 16, "baselore: 'x' at offset 1 is not a digit of base 16"},
        {std::string("12\0", 3), 10, "baselore: 0x00 at offset 2 is not a digit of base 10"},
        {"", 10, "baselore: the text is empty"},
        {"-", 16, "baselore: the text has a sign but no digits"},
        {"1", 1, "baselore: base 1 is outside 2 .. 36"},
        {"1", 37, "baselore: base 37 is outside 2 .. 36"},
    };
    for (const Case& c : cases) {
        // The target base 10 is valid, so a refusal can only come from the text or the source
        // base. The same message is expected from all three readers.
        EXPECT_EQ(InvalidArgument([&] { baselore::Convert(c.text, c.base, 10); }), c.message) << c.text;
        EXPECT_EQ(InvalidArgument([&] { baselore::DigitsToWords(c.text, c.base); }), c.message) << c.text;
        EXPECT_EQ(InvalidArgument([&] { baselore::DigitsToBytes(c.text, c.base); }), c.message) << c.text;
    }
    EXPECT_EQ(InvalidArgument([] { baselore::Convert("1", 10, 0); }), "baselore: base 0 is outside 2 .. 36");
    EXPECT_EQ(InvalidArgument([] { baselore::WordsToDigits(std::vector<uint64_t>{1}, 37); }),
              "baselore: base 37 is outside 2 .. 36");
    EXPECT_EQ(InvalidArgument([] { baselore::Convert("1-", "01", "01"); }),
              "baselore: '-' at offset 1 is not a digit of the alphabet");
    EXPECT_EQ(InvalidArgument([] { baselore::Convert("1", "0", "01"); }),
              "baselore: an alphabet needs 2 to 256 bytes, not 1");
    EXPECT_EQ(InvalidArgument([] { baselore::DigitsToWords("1", "0120"); }),
              "baselore: the alphabet repeats '0' at offset 3");
    // These 257 bytes are also all alike, so the message shows that the length is checked before
    // repeats.
    EXPECT_EQ(InvalidArgument([] { baselore::BytesToDigits(std::vector<uint8_t>{1}, std::string(257, 'a')); }),
              "baselore: an alphabet needs 2 to 256 bytes, not 257");
    EXPECT_EQ(InvalidArgument([] { baselore::Convert("", "01", "01"); }), "baselore: the text is empty");
    EXPECT_EQ(InvalidArgument([] { baselore::SetThreads(0); }),
              "baselore: a thread count of 0 is outside 1 .. 256");
    EXPECT_EQ(InvalidArgument([] { baselore::SetThreads(257); }),
              "baselore: a thread count of 257 is outside 1 .. 256");
}

TEST(LibraryApi, VersionIsTheProjectVersion) { EXPECT_STREQ(baselore::Version(), BASELORE_VERSION); }

// Conversions from several threads at once, with several worker threads
// each, give GMP's results (the library runs them one at a time).
TEST(LibraryApiThreads, ConcurrentCallersWithWorkerThreadsGetGmpResults) {
    baselore::SetThreads(std::min(4, baselore::AvailableCores()));
    EXPECT_EQ(baselore::Threads(), std::min(4, baselore::AvailableCores()));
    std::vector<Gmp> values;
    for (int i = 0; i < 4; ++i) values.push_back(RandomValue(200000, i % 2 == 1));
    std::vector<std::string> expected;
    for (const Gmp& value : values) expected.push_back(GmpText(value, 10));
    // Sized before the threads start, so each one writes its own element without a lock and the
    // vector never reallocates under them.
    std::vector<std::string> results(values.size());
    std::vector<std::thread> callers;
    // The index is captured by value because the loop goes on changing it while the threads run;
    // everything else is shared by reference.
    for (std::size_t i = 0; i < values.size(); ++i)
        callers.emplace_back([&, i] { results[i] = baselore::Convert(GmpText(values[i], 16), 16, 10); });
    // All callers must finish before results is read and before the locals they refer to go away.
    for (std::thread& caller : callers) caller.join();
    baselore::SetThreads(1);
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(results[i], expected[i]) << i;
}

}  // namespace
