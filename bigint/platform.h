// The few services the integer layer needs from its host (the window or the
// command-line converter): a message for internal arithmetic faults (the
// window's is a modal box), processing of the host's pending messages inside
// long loops, how far such a loop is, the locale's thousands separator, and
// a pseudo-random generator. The host installs real hooks; tests install
// recorders; an empty hook does nothing.
//
// Progress spans nest: a caller that makes several long calls maps each
// call's own 0 .. 1 into a part of its range, so the host sees one fraction
// that rises through the whole of the caller's work.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace bigint {

struct Platform {
    std::function<void(const std::string&)> ShowMessage;
    std::function<void()> ProcessMessages;
    std::function<char()> ThousandSeparator;
    // How far the current long operation is: a fraction in 0 .. 1 of its
    // work, weighted to move about evenly in time.
    std::function<void(double)> Progress;
};

// Replaces every hook at once.
void SetPlatform(Platform platform);

// Calls into the installed hooks.
void ShowMessage(const std::string& text);
void ProcessMessages();
// The installed separator, or ',' when no hook is installed.
char ThousandSeparator();
// Tells the host how far the current long operation is (0 .. 1 of its own
// work), mapped through the spans in force; long loops call it beside their
// yields.
void ReportProgress(double fraction);

// While it lives, reports land in from .. to (0 <= from <= to <= 1) of the
// enclosing span's range. Spans end in the reverse order of their start.
class ProgressSpan {
public:
    struct FreshTag {};

    ProgressSpan(double from, double to);
    // Reports are fractions of the work begun here alone, whatever span
    // encloses it: for work that starts at a yield of other work.
    explicit ProgressSpan(FreshTag);
    ~ProgressSpan();
    ProgressSpan(const ProgressSpan&) = delete;
    ProgressSpan& operator=(const ProgressSpan&) = delete;

private:
    double savedOffset_;
    double savedScale_;
};
inline constexpr ProgressSpan::FreshTag FreshProgress{};

// Seeds the generator from the clock (StartUp does this).
void Randomize();
// Seeds the generator with a fixed value, for repeatable runs.
void Randomize(uint64_t seed);
// A uniform integer in 0 .. n - 1; 0 when n < 1.
int32_t Random(int32_t n);

}  // namespace bigint
