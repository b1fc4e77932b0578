// The installed platform hooks, the progress spans in force (one offset and
// scale per thread, saved and restored by each span) and the engine's
// pseudo-random generator (a 64-bit Mersenne Twister, seeded from the clock
// or by the caller). Hooks called from a worker thread do nothing: only the
// thread that started the work runs the host's code.
#include "bigint/platform.h"

#include <chrono>
#include <random>
#include <utility>

#include "bigint/limbs/worker_threads.h"

namespace bigint {
namespace {

Platform& Hooks() {
    static Platform hooks;
    return hooks;
}

// A report f of the innermost span reaches the host as offset + scale * f.
struct ProgressMapping {
    double offset = 0.0;
    double scale = 1.0;
};
thread_local ProgressMapping mapping;

std::mt19937_64& Generator() {
    static std::mt19937_64 generator;
    return generator;
}

}  // namespace

void SetPlatform(Platform platform) { Hooks() = std::move(platform); }

void ShowMessage(const std::string& text) {
    if (Hooks().ShowMessage && !OnWorkerThread()) Hooks().ShowMessage(text);
}

void ProcessMessages() {
    if (Hooks().ProcessMessages && !OnWorkerThread()) Hooks().ProcessMessages();
}

char ThousandSeparator() {
    return Hooks().ThousandSeparator ? Hooks().ThousandSeparator() : ',';
}

void ReportProgress(double fraction) {
    if (Hooks().Progress && !OnWorkerThread()) Hooks().Progress(mapping.offset + mapping.scale * fraction);
}

ProgressSpan::ProgressSpan(double from, double to)
    : savedOffset_(mapping.offset), savedScale_(mapping.scale) {
    mapping.offset += savedScale_ * from;
    mapping.scale = savedScale_ * (to - from);
}

ProgressSpan::ProgressSpan(FreshTag) : savedOffset_(mapping.offset), savedScale_(mapping.scale) {
    mapping = ProgressMapping{};
}

ProgressSpan::~ProgressSpan() { mapping = ProgressMapping{savedOffset_, savedScale_}; }

void Randomize() {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    Generator().seed(static_cast<uint64_t>(ticks));
}

void Randomize(uint64_t seed) { Generator().seed(seed); }

int32_t Random(int32_t n) {
    if (n < 1) return 0;
    std::uniform_int_distribution<int32_t> uniform(0, n - 1);
    return uniform(Generator());
}

}  // namespace bigint
