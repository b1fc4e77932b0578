// The three working integers shared by ConvertToBase and ConvertToBase2.
#include <memory>

#include "conversion/convert.h"

namespace conversion {

std::unique_ptr<bigint::TInteger> WorkValue;
std::unique_ptr<bigint::TInteger> WorkDigit;
std::unique_ptr<bigint::TInteger> WorkQuotient;

void CreateWorkIntegers() {
    WorkValue = std::make_unique<bigint::TInteger>(0);
    WorkDigit = std::make_unique<bigint::TInteger>(0);
    WorkQuotient = std::make_unique<bigint::TInteger>(0);
}

void FreeWorkIntegers() {
    WorkValue.reset();
    WorkDigit.reset();
    WorkQuotient.reset();
}

}  // namespace conversion
