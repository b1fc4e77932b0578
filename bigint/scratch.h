// Scoped scratch-pool entries for the unit's own operations: the entry is
// taken in the constructor and given back in the destructor, so nesting
// stays last-in-first-out and an exception cannot leave ScratchInUse wrong.
#pragma once

#include <cstdint>

#include "bigint/tinteger.h"

namespace bigint {

class Scratch {
public:
    // An entry holding a copy of source.
    explicit Scratch(const TInteger& source) : entry_(GetScratch(source)) {}
    // An entry holding v, at DefaultLimbBase.
    explicit Scratch(int64_t v) : entry_(GetScratchInt64(v)) {}
    ~Scratch() { ReleaseScratch(entry_); }

    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    TInteger& operator*() const { return entry_; }
    TInteger* operator->() const { return &entry_; }

private:
    TInteger& entry_;
};

}  // namespace bigint
