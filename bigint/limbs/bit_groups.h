// Word coefficients of a fixed width, a group at a time: lcm(bits, 64) bits
// hold lcm / bits coefficients in lcm / 64 words (40 bits: 8 in 5; 38: 32 in
// 19; 37 and 39: 64 in 37 and 39), so each coefficient's word and shift are
// known at compile time and reading or packing a group takes no branch and
// no shift computed at run time (reading residues at 37 to 39 bits took
// 0.5 ns a coefficient so, against 1.1 with the shifts computed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>

namespace bigint {

template <std::size_t Bits>
struct BitGroup {
    static_assert(Bits >= 1 && Bits <= 63);
    static constexpr std::size_t Coefficients = 64 / std::gcd(Bits, std::size_t{64});
    static constexpr std::size_t Words = Coefficients * Bits / 64;

    // put(k, coefficient k) for each coefficient of the group at words.
    template <typename Put>
    static void Unpack(const uint64_t* words, uint64_t mask, Put put) {
        Unpack(words, mask, put, std::make_index_sequence<Coefficients>{});
    }
    // words[0 .. Words) := the coefficients (each below 2^Bits) packed.
    static void Pack(const uint64_t* coefficients, uint64_t* words) {
        uint64_t packed[Words] = {};
        Pack(coefficients, packed, std::make_index_sequence<Coefficients>{});
        for (std::size_t w = 0; w < Words; ++w) words[w] = packed[w];
    }

private:
    template <std::size_t K>
    static constexpr std::size_t Word = K * Bits / 64;
    template <std::size_t K>
    static constexpr std::size_t Shift = K * Bits % 64;
    // Whether coefficient K runs on into the next word.
    template <std::size_t K>
    static constexpr bool Straddles = Shift<K> + Bits > 64;

    template <std::size_t K>
    static uint64_t Get(const uint64_t* words, uint64_t mask) {
        if constexpr (Straddles<K>)
            return ((words[Word<K>] >> Shift<K>) | (words[Word<K> + 1] << (64 - Shift<K>))) & mask;
        else
            return (words[Word<K>] >> Shift<K>) & mask;
    }
    template <typename Put, std::size_t... K>
    static void Unpack(const uint64_t* words, uint64_t mask, Put& put, std::index_sequence<K...>) {
        (put(K, Get<K>(words, mask)), ...);
    }
    template <std::size_t K>
    static void Place(uint64_t coefficient, uint64_t* packed) {
        packed[Word<K>] |= coefficient << Shift<K>;
        if constexpr (Straddles<K>) packed[Word<K> + 1] |= coefficient >> (64 - Shift<K>);
    }
    template <std::size_t... K>
    static void Pack(const uint64_t* coefficients, uint64_t* packed, std::index_sequence<K...>) {
        (Place<K>(coefficients[K], packed), ...);
    }
};

// visit(BitGroup<bits>{}) for the widths the transform's word products take
// (36 to 40 bits); false, with no call, for any other width.
template <typename Visit>
bool VisitBitGroup(std::size_t bits, Visit visit) {
    switch (bits) {
        case 36: visit(BitGroup<36>{}); return true;
        case 37: visit(BitGroup<37>{}); return true;
        case 38: visit(BitGroup<38>{}); return true;
        case 39: visit(BitGroup<39>{}); return true;
        case 40: visit(BitGroup<40>{}); return true;
        default: return false;
    }
}

}  // namespace bigint
