// The working integers for the length of one run, test or call: created on
// entry, freed on every way out, an exception included.
#pragma once

#include "conversion/convert.h"

namespace conversion {

class WorkIntegersScope {
public:
    WorkIntegersScope() { CreateWorkIntegers(); }
    ~WorkIntegersScope() noexcept { FreeWorkIntegers(); }
    WorkIntegersScope(const WorkIntegersScope&) = delete;
    WorkIntegersScope& operator=(const WorkIntegersScope&) = delete;
};

}  // namespace conversion
