// The threads the kernel and the conversions may use, and the two ways they
// use them: two pieces of work side by side, and a loop split into ranges.
//
// One process-wide count decides how many threads take part (the calling
// thread included). With a count of 1 nothing is handed to another thread:
// RunBoth runs first then second, ParallelFor runs the whole range in one
// call, both on the caller, so the single-threaded code path is unchanged.
// Above 1 the work runs in a oneTBB arena of that many threads, with work
// stealing, so nested calls share the same threads instead of multiplying
// them. An exception thrown by either piece reaches the caller after the
// other has finished or been cancelled.
//
// Work running on a thread other than the one that started it is "on a
// worker": the platform hooks (yields, progress, messages) ignore calls from
// there, so only the host's own thread ever runs the host's code.
#pragma once

#include <cstddef>
#include <functional>

namespace bigint {

inline constexpr int MaxWorkerThreads = 256;

// The count in force (1 until set).
int WorkerThreads();
// Sets the count for later work, clamped to 1 .. MaxWorkerThreads. Not to be
// called while a conversion runs.
void SetWorkerThreads(int count);
// The cores this process may run on (its affinity mask), at least 1.
int AvailableCores();

// True while the calling code runs as a piece of parallel work on a thread
// other than the one that started that work.
bool OnWorkerThread();

// Runs both pieces, side by side when the count is above 1.
void RunBoth(const std::function<void()>& first, const std::function<void()>& second);

// Calls body(begin, end) on disjoint ranges that cover 0 .. count, each of
// about `grain` (a range is not split below grain / 2); in one call when the
// count is 1 or count <= grain.
void ParallelFor(std::size_t count, std::size_t grain,
                 const std::function<void(std::size_t, std::size_t)>& body);

// The same, except that while the calling thread waits for the ranges it
// runs only ranges of this loop, never other work waiting for the threads:
// for a loop run while holding a lock that that other work may also take.
void IsolatedParallelFor(std::size_t count, std::size_t grain,
                         const std::function<void(std::size_t, std::size_t)>& body);

}  // namespace bigint
