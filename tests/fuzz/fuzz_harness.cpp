// The fuzz targets' shared start-up and findings: the unit is started once
// with a fixed random seed, and its message hook reports a finding, since
// the engine shows messages only for its own internal faults.
#include "tests/fuzz/fuzz_harness.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "bigint/limbs/lanes.h"
#include "bigint/platform.h"
#include "bigint/tinteger.h"

namespace fuzz {
namespace {

std::function<std::string()>& Context() {
    static std::function<std::string()> describe;
    return describe;
}

}  // namespace

void StartEngine() {
    static const bool started = [] {
        bigint::StartUp();
        bigint::Randomize(1);
        bigint::SetPlatform({
            [](const std::string& text) { Finding("engine message", text); },
            {},
            [] { return ','; },
            {},
        });
        return true;
    }();
    (void)started;
}

bool UseRadixFor(uint8_t selector) {
    constexpr int32_t Run = 100000;
    static constexpr int32_t Radices[16] = {Run, Run, Run, Run, Run, Run, Run, Run, Run, Run, Run,
                                            10,  100, 1000, 10000, 1000000};
    const int32_t radix = Radices[selector % 16];
    if (bigint::DefaultLimbBase == radix) return false;
    bigint::SetLimbBase(radix);
    return true;
}

void UseLanesFor(uint8_t selector) {
    bigint::UseLanes((selector & 0x10) == 0);
    bigint::UseWideLanes((selector & 0x20) == 0);
}

void SetContext(std::function<std::string()> describe) { Context() = std::move(describe); }

void Finding(const std::string& operation, const std::string& detail) {
    std::fprintf(stderr, "\n==== FINDING in %s: %s\n", operation.c_str(), detail.c_str());
    if (Context()) std::fprintf(stderr, "%s\n", Context()().c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
