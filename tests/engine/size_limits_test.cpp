// The sizes at the int32_t limit: how many limbs a length needs, what an
// integer holds, and what happens past it (std::bad_alloc, the integer
// unchanged). Texts of 2^31 bytes are mapped, not allocated: a blank one is
// untouched anonymous memory, a digit one repeats a single 2 MiB block.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "bigint/limb_count.h"
#include "bigint/tinteger.h"
#include "conversion/convert_fast.h"
#include "tests/engine/alphabets.h"
#include "tests/engine/checks.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"

namespace enginetest {
namespace {

using bigint::TInteger;

constexpr std::size_t Int32Max = std::numeric_limits<int32_t>::max();

// A read-only text of `size` bytes that costs no memory of its own.
class MappedText {
public:
    // Every byte 0, which the decimal reader skips.
    static MappedText Blank(std::size_t size) {
        void* start = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        return MappedText(start == MAP_FAILED ? nullptr : start, size);
    }
    // Every byte `digit` but the last, which is `last`: one block of a
    // memory file mapped again and again, the page of the last byte a
    // private copy.
    static MappedText Repeated(char digit, std::size_t size, char last) {
        constexpr std::size_t Block = std::size_t{1} << 21;
        const std::size_t blocks = (size + Block - 1) / Block;
        const int file = memfd_create("digits", 0);
        if (file < 0) return MappedText(nullptr, 0);
        void* start = nullptr;
        if (ftruncate(file, Block) == 0) start = FillAndMap(file, Block, blocks, digit);
        if (start && last != digit && !SetLastByte(file, static_cast<char*>(start), size, Block, last)) {
            munmap(start, blocks * Block);
            start = nullptr;
        }
        close(file);
        return MappedText(start, start ? size : 0, blocks * Block);
    }
    static MappedText Repeated(char digit, std::size_t size) { return Repeated(digit, size, digit); }
    ~MappedText() {
        if (start_) munmap(start_, mapped_);
    }
    MappedText(MappedText&& other) noexcept : start_(other.start_), size_(other.size_), mapped_(other.mapped_) {
        other.start_ = nullptr;
    }
    MappedText(const MappedText&) = delete;
    MappedText& operator=(const MappedText&) = delete;

    bool Mapped() const { return start_ != nullptr; }
    std::string_view View() const { return {static_cast<const char*>(start_), size_}; }

private:
    MappedText(void* start, std::size_t size, std::size_t mapped = 0)
        : start_(start), size_(size), mapped_(mapped ? mapped : size) {}

    static bool SetLastByte(int file, char* start, std::size_t size, std::size_t block, char last) {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t inBlock = (size - 1) % block;
        const std::size_t pageInBlock = inBlock - inBlock % page;
        char* pageStart = start + (size - 1 - inBlock) + pageInBlock;
        if (mmap(pageStart, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, file,
                 static_cast<off_t>(pageInBlock)) == MAP_FAILED)
            return false;
        start[size - 1] = last;
        return true;
    }

    static void* FillAndMap(int file, std::size_t block, std::size_t blocks, char digit) {
        void* writable = mmap(nullptr, block, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (writable == MAP_FAILED) return nullptr;
        std::memset(writable, digit, block);
        munmap(writable, block);
        auto* start = static_cast<char*>(
            mmap(nullptr, blocks * block, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
        if (start == MAP_FAILED) return nullptr;
        for (std::size_t i = 0; i < blocks; ++i) {
            if (mmap(start + i * block, block, PROT_READ, MAP_SHARED | MAP_FIXED, file, 0) == MAP_FAILED) {
                munmap(start, blocks * block);
                return nullptr;
            }
        }
        return start;
    }

    void* start_;
    std::size_t size_;
    std::size_t mapped_;
};

class SizeLimitsTest : public QuietEngineTest {
protected:
    void TearDown() override {
        bigint::SetLimbBase(100000);
        QuietEngineTest::TearDown();
    }
};

TEST_F(SizeLimitsTest, EveryRadixHoldsAsManyLimbsAsKeepTheDigitCountInInt32) {
    struct Case {
        int32_t limbBase;
        int32_t maxLimbs;
    };
    const Case cases[] = {{10, 2147483647}, {100, 1073741823}, {1000, 715827882},
                          {10000, 536870911}, {100000, 429496729}, {1000000, 357913941}};
    int32_t digits = 1;
    for (const auto& [limbBase, maxLimbs] : cases) {
        SCOPED_TRACE(limbBase);
        bigint::SetLimbBase(limbBase);
        EXPECT_EQ(TInteger(1).MaxLimbCount(), maxLimbs);
        // The largest digit count, all limbs full, fits; one limb more would not.
        EXPECT_LE(int64_t{maxLimbs} * digits, int64_t{Int32Max});
        EXPECT_GT((int64_t{maxLimbs} + 1) * digits, int64_t{Int32Max});
        ++digits;
    }
}

TEST_F(SizeLimitsTest, LimbCountsFromLengthsDoNotOverflowAtTheInt32Limit) {
    struct Case {
        std::size_t digits;
        int32_t digitsPerLimb;
        int32_t limbs;  // 0: more than an integer holds
    };
    const Case cases[] = {
        {0, 1, 1},
        {1, 1, 1},
        {2147483646, 1, 2147483646},
        {2147483647, 1, 2147483647},
        {2147483648, 1, 0},
        {4294967301, 1, 0},  // 2^32 + 5, which an int32_t cut would take for 5
        {std::numeric_limits<std::size_t>::max(), 1, 0},
        {6, 5, 2},
        {2147483645, 5, 429496729},
        {2147483646, 5, 0},
        {2147483647, 5, 0},
        {2147483646, 6, 357913941},
        {2147483647, 6, 0},
    };
    for (const auto& [digits, digitsPerLimb, limbs] : cases) {
        SCOPED_TRACE(testing::Message() << digits << " digits at " << digitsPerLimb << " per limb");
        if (limbs == 0) {
            EXPECT_THROW(bigint::LimbsForDigits(digits, digitsPerLimb), std::bad_alloc);
        } else {
            EXPECT_EQ(bigint::LimbsForDigits(digits, digitsPerLimb), limbs);
        }
    }
}

TEST_F(SizeLimitsTest, SetLimbCountPastTheLimitThrowsAndChangesNothing) {
    for (int32_t limbBase : {10, 100, 100000, 1000000}) {
        SCOPED_TRACE(limbBase);
        bigint::SetLimbBase(limbBase);
        TInteger x = FromMpz(Mpz("-123456789012345678901234567890"), limbBase);
        const int32_t limit = x.MaxLimbCount();
        if (limit < std::numeric_limits<int32_t>::max()) {
            EXPECT_THROW(x.SetLimbCount(limit + 1), std::bad_alloc);
            EXPECT_THROW(x.SetLimbCount(std::numeric_limits<int32_t>::max()), std::bad_alloc);
        }
        EXPECT_TRUE(Matches(x, Mpz("-123456789012345678901234567890")));
    }
}

TEST_F(SizeLimitsTest, AssignRandomPastTheLimitThrowsBeforeMakingItsText) {
    for (int32_t limbBase : {100, 1000, 100000, 1000000}) {
        SCOPED_TRACE(limbBase);
        bigint::SetLimbBase(limbBase);
        TInteger x(-77);
        EXPECT_THROW(x.AssignRandom(std::numeric_limits<int32_t>::max()), std::bad_alloc);
        EXPECT_TRUE(Matches(x, Mpz(-77)));
    }
}

TEST_F(SizeLimitsTest, ABlankTextOf2To31Less1BytesReadsAsZero) {
    const MappedText blank = MappedText::Blank(Int32Max);
    if (!blank.Mapped()) GTEST_SKIP() << "could not map 2 GiB of address space";
    bigint::SetLimbBase(10);
    TInteger x(-77);
    x.AssignDecimal(blank.View());
    EXPECT_TRUE(Matches(x, Mpz(0)));
    EXPECT_EQ(x.LimbBase, 10);
}

TEST_F(SizeLimitsTest, ADecimalTextOfMoreDigitsThanAnIntegerHoldsThrowsAndChangesNothing) {
    const MappedText digits = MappedText::Repeated('7', Int32Max + 1);
    if (!digits.Mapped()) GTEST_SKIP() << "could not map 2 GiB of repeated digits";
    // At radix 10 one limb holds one digit, and no integer 2^31 limbs.
    bigint::SetLimbBase(10);
    TInteger x(-77);
    EXPECT_THROW(x.AssignDecimal(digits.View()), std::bad_alloc);
    EXPECT_TRUE(Matches(x, Mpz(-77)));
}

// ConvertFast reads decimal text without an integer, so no limb count
// bounds it; leading zeros take no memory, so this needs none. It lets the
// host in, which the quiet fixture forbids.
using ConvertFastSizeTest = EngineTest;

TEST_F(ConvertFastSizeTest, ReadsADecimalTextOfThreeBillionDigits) {
    constexpr std::size_t Digits = 3000000000;
    const MappedText digits = MappedText::Repeated('0', Digits, '1');
    if (!digits.Mapped()) GTEST_SKIP() << "could not map 3 GB of repeated digits";
    EXPECT_EQ(conversion::ConvertFast(digits.View(), Base10, Base16), "1");
    const MappedText negative = MappedText::Repeated('0', Digits, '-');
    if (!negative.Mapped()) GTEST_SKIP() << "could not map 3 GB of repeated digits";
    EXPECT_EQ(conversion::ConvertFast(negative.View(), Base10, Base16), "0");
}

TEST_F(SizeLimitsTest, AnAlphabetOfMoreThan2To31BytesGivesItsLastPositionsAsDigits) {
    const MappedText alphabet = MappedText::Repeated('7', Int32Max + 2);
    if (!alphabet.Mapped()) GTEST_SKIP() << "could not map 2 GiB of repeated digits";
    // '7' stands at every position, so it is digit 2^31; 'x' is not there (-1).
    const Mpz base(static_cast<int64_t>(Int32Max) + 2);
    TInteger x(-77);
    x.AssignDigits("7x", alphabet.View());
    EXPECT_TRUE(Matches(x, (base - Mpz(1)) * base - Mpz(1)));
}

}  // namespace
}  // namespace enginetest
