// The conversion unit's working integers for the length of one run or test:
// created on entry, freed on every way out, an exception included.
#pragma once

#include "conversion/convert.h"

namespace app {

class TWorkIntegersScope {
public:
    TWorkIntegersScope() { conversion::CreateWorkIntegers(); }
    ~TWorkIntegersScope() { conversion::FreeWorkIntegers(); }
    TWorkIntegersScope(const TWorkIntegersScope&) = delete;
    TWorkIntegersScope& operator=(const TWorkIntegersScope&) = delete;
};

}  // namespace app
