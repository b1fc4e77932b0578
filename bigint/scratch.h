// Scoped scratch-pool entries for TInteger's own operations: the entry is
// taken in the constructor and given back in the destructor, so nesting
// stays last-in-first-out and an exception cannot leave ScratchInUse wrong.
// Every entry names its radix: the operation's own, so that its limbs and
// the entry's can be combined limb by limb.
#pragma once

#include <cstdint>

#include "bigint/tinteger.h"

namespace bigint {

class Scratch {
public:
    // An entry holding source's value at radix limbBase.
    Scratch(const TInteger& source, int32_t limbBase) : entry_(GetScratch(source, limbBase)) {}
    // An entry holding v at radix limbBase.
    Scratch(int64_t v, int32_t limbBase) : entry_(GetScratchInt64(v, limbBase)) {}
    ~Scratch() noexcept { ReleaseScratch(entry_); }

    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    TInteger& operator*() const { return entry_; }
    TInteger* operator->() const { return &entry_; }

private:
    TInteger& entry_;
};

// An operand as an operation at radix limbBase reads it: the operand itself
// when it has that radix, otherwise a scratch copy converted to it (linear
// in its length, through decimal text), given back at the end of the scope.
class AtRadix {
public:
    AtRadix(const TInteger& operand, int32_t limbBase)
        : copy_(operand.LimbBase == limbBase ? nullptr : &GetScratch(operand, limbBase)),
          value_(copy_ ? copy_ : &operand) {}
    ~AtRadix() noexcept {
        if (copy_) ReleaseScratch(*copy_);
    }

    AtRadix(const AtRadix&) = delete;
    AtRadix& operator=(const AtRadix&) = delete;

    const TInteger& operator*() const { return *value_; }
    const TInteger* operator->() const { return value_; }

private:
    TInteger* copy_;
    const TInteger* value_;
};

}  // namespace bigint
