// The worker-thread count, its oneTBB arena, and the marking of work that
// runs away from the thread that started it. Under ThreadSanitizer a plain
// std::thread form stands in for oneTBB (see below).
#include "bigint/limbs/worker_threads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#if !BASELORE_PLAIN_THREADS
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/parallel_invoke.h>
#include <tbb/task_arena.h>
#endif

namespace bigint {
namespace {

std::atomic<int> threadCount{1};

#if !BASELORE_PLAIN_THREADS
// The arena for the count in force, made when first needed after a change,
// with oneTBB allowed as many threads as the count even where that is more
// than the cores this process may use (else it caps the arena and says so on
// standard error).
struct Workers {
    std::unique_ptr<tbb::global_control> allowance;
    std::shared_ptr<tbb::task_arena> arena;
};
std::mutex workersMutex;
Workers workers;

std::shared_ptr<tbb::task_arena> ArenaFor(int count) {
    const std::lock_guard lock(workersMutex);
    if (!workers.arena || workers.arena->max_concurrency() != count) {
        Workers fresh;
        fresh.allowance = std::make_unique<tbb::global_control>(
            tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(count));
        fresh.arena = std::make_shared<tbb::task_arena>(count);
        workers.arena.reset();
        workers = std::move(fresh);
    }
    return workers.arena;
}
#endif

thread_local bool onWorker = false;

// Runs a piece of work marked as on a worker when it runs away from the
// thread that handed it out (or when that thread was a worker itself).
class PieceMark {
public:
    PieceMark(std::thread::id spawner, bool spawnerOnWorker) : saved_(onWorker) {
        onWorker = spawnerOnWorker || std::this_thread::get_id() != spawner;
    }
    ~PieceMark() { onWorker = saved_; }
    PieceMark(const PieceMark&) = delete;
    PieceMark& operator=(const PieceMark&) = delete;

private:
    bool saved_;
};

}  // namespace

int WorkerThreads() { return threadCount.load(std::memory_order_relaxed); }

void SetWorkerThreads(int count) {
    threadCount.store(std::clamp(count, 1, MaxWorkerThreads), std::memory_order_relaxed);
}

int AvailableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return std::max(1u, std::thread::hardware_concurrency());
}

bool OnWorkerThread() { return onWorker; }

#if BASELORE_PLAIN_THREADS
// Under ThreadSanitizer: one std::thread per piece handed out, at most
// count - 1 of them at once, so that the sanitizer sees every hand-over
// (Debian's oneTBB is not built for it, and its own hand-overs would be
// reported as races). Same contract as the oneTBB form below.
namespace {

std::atomic<int> extraThreads{0};

template <typename Piece>
std::thread StartPiece(Piece& piece, std::exception_ptr& failure) {
    const auto spawner = std::this_thread::get_id();
    const bool spawnerOnWorker = onWorker;
    return std::thread([&piece, &failure, spawner, spawnerOnWorker] {
        const PieceMark mark(spawner, spawnerOnWorker);
        try {
            piece();
        } catch (...) {
            failure = std::current_exception();
        }
    });
}

}  // namespace

void RunBoth(const std::function<void()>& first, const std::function<void()>& second) {
    if (WorkerThreads() == 1 || extraThreads.fetch_add(1) >= WorkerThreads() - 1) {
        if (WorkerThreads() > 1) extraThreads.fetch_sub(1);
        first();
        second();
        return;
    }
    std::exception_ptr secondFailure;
    std::thread other = StartPiece(second, secondFailure);
    std::exception_ptr firstFailure;
    try {
        first();
    } catch (...) {
        firstFailure = std::current_exception();
    }
    other.join();
    extraThreads.fetch_sub(1);
    if (firstFailure) std::rethrow_exception(firstFailure);
    if (secondFailure) std::rethrow_exception(secondFailure);
}

namespace {

void SplitRange(std::size_t begin, std::size_t end, std::size_t grain,
                const std::function<void(std::size_t, std::size_t)>& body) {
    if (end - begin <= grain) {
        body(begin, end);
        return;
    }
    const std::size_t middle = begin + (end - begin) / 2;
    RunBoth([&] { SplitRange(begin, middle, grain, body); }, [&] { SplitRange(middle, end, grain, body); });
}

}  // namespace

void ParallelFor(std::size_t count, std::size_t grain,
                 const std::function<void(std::size_t, std::size_t)>& body) {
    if (count == 0) return;
    if (WorkerThreads() == 1 || count <= grain) {
        body(0, count);
        return;
    }
    SplitRange(0, count, std::max<std::size_t>(grain, 1), body);
}

// Threads of their own run no other work: nothing to keep apart.
void IsolatedParallelFor(std::size_t count, std::size_t grain,
                         const std::function<void(std::size_t, std::size_t)>& body) {
    ParallelFor(count, grain, body);
}

#else

void RunBoth(const std::function<void()>& first, const std::function<void()>& second) {
    const int count = WorkerThreads();
    if (count == 1) {
        first();
        second();
        return;
    }
    const auto spawner = std::this_thread::get_id();
    const bool spawnerOnWorker = onWorker;
    ArenaFor(count)->execute([&] {
        tbb::parallel_invoke(
            [&] {
                const PieceMark mark(spawner, spawnerOnWorker);
                first();
            },
            [&] {
                const PieceMark mark(spawner, spawnerOnWorker);
                second();
            });
    });
}

void ParallelFor(std::size_t count, std::size_t grain,
                 const std::function<void(std::size_t, std::size_t)>& body) {
    if (count == 0) return;
    const int threads = WorkerThreads();
    if (threads == 1 || count <= grain) {
        body(0, count);
        return;
    }
    const auto spawner = std::this_thread::get_id();
    const bool spawnerOnWorker = onWorker;
    ArenaFor(threads)->execute([&] {
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count, std::max<std::size_t>(grain, 1)),
                          [&](const tbb::blocked_range<std::size_t>& range) {
                              const PieceMark mark(spawner, spawnerOnWorker);
                              body(range.begin(), range.end());
                          });
    });
}

void IsolatedParallelFor(std::size_t count, std::size_t grain,
                         const std::function<void(std::size_t, std::size_t)>& body) {
    if (WorkerThreads() == 1 || count <= grain) {
        if (count > 0) body(0, count);
        return;
    }
    tbb::this_task_arena::isolate([&] { ParallelFor(count, grain, body); });
}

#endif

}  // namespace bigint
