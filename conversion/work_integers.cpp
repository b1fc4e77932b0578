// The three working integers shared by ConvertToBase and ConvertToBase2.
#include <memory>
#include <utility>

#include "conversion/convert.h"

namespace conversion {

std::unique_ptr<bigint::TInteger> WorkValue;
std::unique_ptr<bigint::TInteger> WorkDigit;
std::unique_ptr<bigint::TInteger> WorkQuotient;

// All three are made before any is replaced, so that a failed allocation
// leaves the ones there were.
void CreateWorkIntegers() {
    auto value = std::make_unique<bigint::TInteger>(0);
    auto digit = std::make_unique<bigint::TInteger>(0);
    auto quotient = std::make_unique<bigint::TInteger>(0);
    WorkValue = std::move(value);
    WorkDigit = std::move(digit);
    WorkQuotient = std::move(quotient);
}

void FreeWorkIntegers() noexcept {
    WorkValue.reset();
    WorkDigit.reset();
    WorkQuotient.reset();
}

}  // namespace conversion
