// Checked contracts of the kernels below TInteger: BASELORE_ASSERT(condition)
// stops the program, naming the condition and where it stands, when checks
// are on, and evaluates nothing when they are off. They are on where the build
// defines BASELORE_CHECKS (the sanitizer, thread-sanitizer and fuzz builds)
// and in any build without NDEBUG; the release builds leave them out, so
// a check costs no time where timings are taken.
#pragma once

#include <cstdio>
#include <cstdlib>

#if defined(BASELORE_CHECKS) || !defined(NDEBUG)
#define BASELORE_CHECKS_ON 1
#else
#define BASELORE_CHECKS_ON 0
#endif

namespace bigint {

inline constexpr bool ChecksOn = BASELORE_CHECKS_ON != 0;

[[noreturn]] inline void FailCheck(const char* condition, const char* file, int line) noexcept {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

}  // namespace bigint

#if BASELORE_CHECKS_ON
#define BASELORE_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::bigint::FailCheck(#condition, __FILE__, __LINE__))
#else
// Still compiled, so a check cannot rot, but never evaluated.
#define BASELORE_ASSERT(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
