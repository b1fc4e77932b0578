// Long residue arrays: their own mappings on huge-page boundaries, and a
// longer array taking over a kept shorter one's pages instead of fresh ones.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bigint/limbs/page_advice.h"
#include "bigint/limbs/residue_buffers.h"

namespace {

constexpr std::size_t Huge = bigint::HugePageBytes;

void Fill(unsigned char* data, std::size_t bytes, unsigned char seed) {
    for (std::size_t i = 0; i < bytes; i += 4096) data[i] = static_cast<unsigned char>(seed + i / 4096);
    data[bytes - 1] = seed;
}

bool Holds(const unsigned char* data, std::size_t bytes, unsigned char seed) {
    for (std::size_t i = 0; i < bytes; i += 4096)
        if (data[i] != static_cast<unsigned char>(seed + i / 4096)) return false;
    return data[bytes - 1] == seed;
}

// Whether this system moves pages into a longer mapping at all.
bool MappingsGrow() {
    void* data = bigint::MapPages(Huge);
    if (data == nullptr) return false;
    void* grown = bigint::GrowMapping(data, Huge, 2 * Huge);
    if (grown == nullptr) {
        bigint::UnmapPages(data, Huge);
        return false;
    }
    bigint::UnmapPages(grown, 2 * Huge);
    return true;
}

bool AllZero(const unsigned char* data, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i)
        if (data[i] != 0) return false;
    return true;
}

// Grown from one, two and three huge pages to two, five and eight: the old
// contents move with the pages, the rest reads zero, both ends stay aligned.
TEST(PageMappingsTest, AGrownMappingKeepsItsContentsAndAddsZeroPages) {
    struct Growth {
        std::size_t from, to;  // in huge pages
    };
    for (const Growth& growth : {Growth{1, 2}, Growth{2, 5}, Growth{3, 8}}) {
        const std::size_t bytes = growth.from * Huge, newBytes = growth.to * Huge;
        auto* data = static_cast<unsigned char*>(bigint::MapPages(bytes));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % Huge, 0u);
        EXPECT_TRUE(AllZero(data, bytes));
        Fill(data, bytes, 17);
        auto* grown = static_cast<unsigned char*>(bigint::GrowMapping(data, bytes, newBytes));
        if (grown == nullptr) {  // a system that cannot move pages keeps the old mapping whole
            EXPECT_TRUE(Holds(data, bytes, 17));
            bigint::UnmapPages(data, bytes);
            GTEST_SKIP() << "this system does not grow mappings";
        }
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grown) % Huge, 0u);
        EXPECT_TRUE(Holds(grown, bytes, 17)) << growth.from << " to " << growth.to << " huge pages";
        EXPECT_TRUE(AllZero(grown + bytes, newBytes - bytes));
        std::memset(grown + bytes, 1, newBytes - bytes);  // every new page is writable
        bigint::UnmapPages(grown, newBytes);
    }
}

// A residue array given back to the cache and then a longer one asked for:
// the longer one begins with what the shorter one held, its pages taken over,
// moved into a longer mapping or, within the same huge pages, in place.
TEST(ResidueArraysTest, ALongerArrayTakesOverTheKeptShorterOnesPages) {
    if (!MappingsGrow()) GTEST_SKIP() << "this system does not grow mappings";
    struct Lengths {
        std::size_t shorter, longer;  // doubles
    };
    constexpr std::size_t PerHuge = Huge / sizeof(double);
    for (const Lengths& lengths : {Lengths{3 * PerHuge, 7 * PerHuge}, Lengths{3 * PerHuge - 1000, 3 * PerHuge}}) {
        bigint::ReleaseResidueArrays();
        const double* kept = nullptr;
        {
            const bigint::ResidueBuffer array(lengths.shorter);
            kept = array.get();
            Fill(reinterpret_cast<unsigned char*>(array.get()), lengths.shorter * sizeof(double), 29);
        }
        const bigint::ResidueBuffer array(lengths.longer);
        EXPECT_TRUE(Holds(reinterpret_cast<const unsigned char*>(array.get()), lengths.shorter * sizeof(double), 29))
            << lengths.shorter << " to " << lengths.longer << " doubles";
        if (lengths.longer <= 3 * PerHuge) {
            EXPECT_EQ(array.get(), kept) << "the same huge pages hold both";
        }
        array.get()[lengths.longer - 1] = 1.0;  // the whole length is there
    }
    bigint::ReleaseResidueArrays();
}

}  // namespace
