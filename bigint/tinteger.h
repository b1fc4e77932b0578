// TInteger: a signed integer of unbounded size, kept as 64-bit limbs in a
// decimal radix (100000 after StartUp, five decimal digits per limb).
//
// Value = Sign * sum(Limbs[i] * LimbBase^i), least significant limb first.
// Normal form, which every operation restores before it returns:
//   - at least one limb, every limb in 0 .. LimbBase - 1;
//   - the top limb is non-zero unless the value is zero;
//   - zero is exactly one limb 0 with Sign 0. Sign alone decides zero.
// Inside an operation limbs may exceed the radix (carries not yet taken out).
//
// Radix: each integer keeps its own LimbBase, and every operation works and
// leaves its result in its receiver's radix (DivMod's remainder included),
// whatever DefaultLimbBase is meanwhile; only construction and AssignInt64
// (and AssignSmall for a value of more than one limb) take DefaultLimbBase.
// An operand at another radix is read as its copy at the receiver's radix
// (through Assign: linear, through decimal text, letting the host in).
//
// Size: LimbCount and DigitCount are int32_t, so an integer holds at most
// MaxLimbCount() = (2^31 - 1) div LimbDigits limbs. An operation whose
// result could need more (a sum one limb more than the longer operand, a
// product the two lengths added, a text its digit count) throws
// std::bad_alloc before it changes anything, as when memory runs out.
//
// Temporaries come from a unit-wide scratch pool, taken and given back
// last-in-first-out within one operation; a failed allocation leaves the
// pool balanced. Nothing here is thread-safe: the whole unit runs on the
// host's thread (the kernel below it may use worker threads of its own).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bigint {

using TDigits = std::vector<int64_t>;

// The long loops (each method's line below says which) report their
// progress and let the host process pending messages when their step
// counter AND YieldMask is 0, that is once in 4096 steps. Arithmetic lets
// the host in only while it converts an operand of another radix through
// decimal text; Multiply and DivMod themselves never do.
inline constexpr int32_t YieldMask = 4095;

class TInteger {
public:
    int32_t Sign = 0;      // -1, 0 or +1
    TDigits Limbs;         // magnitude, least significant limb first
    int32_t LimbBase = 0;  // 10^k, 1 <= k <= 6

    // --- Construction ---------------------------------------------------
    // Takes DefaultLimbBase and the given value.
    explicit TInteger(int64_t initial = 0);
    // Copies share nothing: the limbs are copied. A moved-from integer has
    // no limbs and may only be assigned to or destroyed.
    TInteger(const TInteger&) = default;
    TInteger(TInteger&&) noexcept = default;
    TInteger& operator=(const TInteger&) = default;
    TInteger& operator=(TInteger&&) noexcept = default;
    ~TInteger() = default;

    // --- Representation and queries --------------------------------------
    // Resizes Limbs; kept limbs keep their values, new ones are 0. No
    // normalising. A count above MaxLimbCount() throws std::bad_alloc.
    void SetLimbCount(int32_t count);
    int32_t LimbCount() const;
    // The most limbs an integer at this radix holds: (2^31 - 1) div LimbDigits.
    int32_t MaxLimbCount() const;
    // Decimal digits per limb: k for LimbBase = 10^k.
    int32_t LimbDigits() const;
    // Decimal digits of the magnitude; 0 for zero.
    int32_t DigitCount() const;
    // Sign := the sign of n; limbs untouched.
    void SetSign(int32_t n);
    bool IsPositive() const;
    bool IsZero() const;
    // Drops zero limbs on top; an all-zero value gets Sign 0. Never carries.
    void Trim();

    // --- Assignment --------------------------------------------------------
    void AssignZero();
    // Sets v as one limb, keeping this instance's radix, when |v| < LimbBase;
    // otherwise as AssignInt64(v) does.
    void AssignSmall(int64_t v);
    // Adopts DefaultLimbBase and sets v (exact for every Int64, -2^63 too).
    void AssignInt64(int64_t v);
    // Adopts limbBase (a power of ten from 10 to 10^6) and sets v.
    void AssignInt64(int64_t v, int32_t limbBase);
    // Copies source's value, keeping this instance's radix; converts through
    // decimal text across radices.
    void Assign(const TInteger& source);

    // --- Decimal text, Int64 and random values -----------------------------
    // Lenient reader: digits count, any "-" makes the value negative, every
    // other byte is skipped. Lets the host process pending messages every
    // 4096 bytes read.
    void AssignDecimal(std::string_view text);
    // Writes the decimal form; thousands separators only when flag == 1.
    // Lets the host process pending messages LimbDigits times at limb 0,
    // 4096, 8192, ... and once more before the top limb.
    void ToDecimalString(uint8_t flag, std::string& text);
    // True, with value set, when |this| <= 2^63 - 1; else false, value untouched.
    bool ToInt64(int64_t& value) const;
    // A random positive number of exactly count digits; zero for count < 1.
    // Lets the host process pending messages every 4096 digits drawn.
    void AssignRandom(int32_t count);

    // --- Addition ------------------------------------------------------------
    // this := this + addend (the addend may be this itself).
    void Add(const TInteger& addend);
    void AddInt64(int64_t v);
    // |this| := |this| + |addend|; Sign kept (a zero receiver takes the
    // addend's sign) unless the result is zero.
    void AddMagnitude(const TInteger& addend);
    // this := larger magnitude - smaller, with the sign of the larger operand.
    void SubtractMagnitude(const TInteger& other);

    // --- Multiplication ------------------------------------------------------
    // this := this * factor (the factor may be this itself).
    void Multiply(const TInteger& factor);
    void MultiplyInt64(int64_t v);

    // --- Division ------------------------------------------------------------
    // Quotients truncate toward zero with the product of the signs;
    // remainders take the dividend's sign. A zero divisor changes nothing
    // (the remainder operations give zero) and reports nothing.
    //
    // this := this / d; remainder := this mod d (written on every path).
    void DivModInt64(int64_t d, int64_t& remainder);
    // this := this / 2, truncated toward zero.
    void Halve();
    // this := this / divisor; remainder := the remainder, at this integer's
    // radix. The divisor may be either object; passing this as the remainder
    // leaves the remainder here.
    void DivMod(const TInteger& divisor, TInteger& remainder);
    void Divide(const TInteger& divisor);
    void Modulo(const TInteger& divisor);
    void DivideInt64(int64_t d);
    void ModuloInt64(int64_t d);

    // --- Digit alphabets -------------------------------------------------------
    // Reads text as digits of alphabet (byte i of the alphabet is digit i),
    // most significant first; a byte outside the alphabet counts as -1. The
    // alphabet "0123456789" reads by AssignDecimal instead; an alphabet of
    // fewer than two bytes gives zero. Lets the host process pending
    // messages before every 4096th byte (the decimal alphabet: as
    // AssignDecimal does).
    void AssignDigits(std::string_view text, std::string_view alphabet);
    // Writes the value in alphabet, most significant digit first; zero is the
    // alphabet's first byte; a negative value or an alphabet of fewer than two
    // bytes gives the empty text. Lets the host process pending messages
    // after every 4096th digit.
    std::string ConvertBase(std::string_view alphabet) const;

    // --- Comparison ------------------------------------------------------------
    // -1, 0 or +1 for |this| against |other|; a longer limb array is larger.
    int32_t CompareMagnitude(const TInteger& other) const;
    // -1, 0 or +1 for this against v as signed values.
    int32_t CompareInt64(int64_t v) const;
};

// --- Unit-wide radix ------------------------------------------------------
// The radix new integers receive, and its digits per limb.
extern int32_t DefaultLimbBase;
extern int32_t DefaultLimbDigits;

// Clamps the request to 10 .. 1000000, picks a power of ten and rebuilds the
// scratch pool at 20 entries. Entries still handed out are warned about and
// retired, not freed, so their borrowers' references stay valid. A failed
// allocation throws std::bad_alloc and changes nothing.
void SetLimbBase(int32_t requested);

// --- Scratch pool ------------------------------------------------------------
// Entries 0 .. ScratchInUse - 1 are handed out, the last of them most recently.
extern std::vector<std::unique_ptr<TInteger>> ScratchPool;
extern int32_t ScratchInUse;

// Takes the next free entry (growing the pool by one when all are out),
// holding source's value at source's radix, or at limbBase.
TInteger& GetScratch(const TInteger& source);
TInteger& GetScratch(const TInteger& source, int32_t limbBase);
// The same holding v at DefaultLimbBase, or at limbBase.
TInteger& GetScratchInt64(int64_t v);
TInteger& GetScratchInt64(int64_t v, int32_t limbBase);
TInteger& GetScratchZero();
// Gives back the entry taken last, which must be the one passed (asserted),
// and cuts it to at most one limb (never allocating); with nothing handed
// out it does nothing.
void ReleaseScratch(TInteger& entry) noexcept;

// --- Unit start-up and shut-down -----------------------------------------------
// Radix 100000, a pool of 20, the random generator seeded from the clock.
void StartUp();
// Releases the pool.
void ShutDown() noexcept;

}  // namespace bigint
