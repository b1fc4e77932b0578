// The remainder of a TInteger by a small Int64, without changing it.
#pragma once

#include <cstdint>

#include "bigint/tinteger.h"

namespace bigint {

// The remainder DivModInt64(d) would give (the dividend's sign, magnitude
// below |d|), for 0 < |d| < dividend.LimbBase; 0 for d = 0.
int64_t SmallRemainder(const TInteger& dividend, int64_t d);

}  // namespace bigint
