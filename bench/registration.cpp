#include "bench/registration.h"

namespace bench {

std::string RowName(std::initializer_list<std::string_view> parts) {
    std::string name;
    for (const std::string_view part : parts) {
        if (!name.empty()) name += '/';
        name += part;
    }
    return name;
}

void CheckAgainstReference(benchmark::State& state, const std::string& produced, const std::string& expected) {
    if (produced != expected) state.SkipWithError("result differs from the reference");
}

}  // namespace bench
