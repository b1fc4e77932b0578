/*
 * Helpers shared by the row groups: slash-joined names, an environment switch and a result check
 * that fails the row.
 */
#include "bench/registration.h"

#include <cstdlib>

namespace bench {

std::string RowName(std::initializer_list<std::string_view> parts) {
    std::string name;
    for (const std::string_view part : parts) {
        // Empty leading parts add no slash.
        if (!name.empty()) name += '/';
        name += part;
    }
    return name;
}

bool HugeRowsAsked() {
    const char* huge = std::getenv("BASELORE_BENCH_HUGE");
    // Null is tested before dereferencing; "00" or "false" still counts as yes.
    return huge != nullptr && *huge != '\0' && std::string_view(huge) != "0";
}

void CheckAgainstReference(benchmark::State& state, const std::string& produced, const std::string& expected) {
    if (produced != expected) state.SkipWithError("result differs from the reference");
}

}  // namespace bench
