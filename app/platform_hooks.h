// The services the integer unit asks of its host, given by Qt: a modal message
// box, processing of pending window messages, progress reports, the locale's
// group separator.
//
// Leaving long work: when the window is closed, or Stop is pressed, while a
// handler is in the middle of long work, the window asks to leave or to stop;
// the next yield then throws TLeaveRequested or TStopRequested instead of
// returning. The engine unwinds cleanly from an exception thrown by a hook,
// so the handler catches it with every working integer given back; after a
// leave the window closes, after a stop it reports what finished.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace app {

struct TLeaveRequested {};
struct TStopRequested {};

// Installs the hooks into bigint::SetPlatform.
void InstallPlatformHooks();

// Every message of the program goes through ShowMessageBox. By default it is
// a modal QMessageBox; tests put a recorder in its place. An empty function
// restores the box.
using TMessageFunction = std::function<void(const std::string& text)>;
void SetMessageFunction(TMessageFunction show);
void ShowMessageBox(const std::string& text);

// The progress hook passes each fraction to the function set here (the
// progress bar of the work under way); an empty function drops them.
// Returns the function it replaces.
using TProgressFunction = std::function<void(double fraction)>;
TProgressFunction SetProgressFunction(TProgressFunction show);
void ShowProgress(double fraction);

// The yield hook: lets pending messages through, then throws TLeaveRequested
// while a leave is asked for, else TStopRequested once for each stop asked
// for.
void ProcessPendingMessages();
void SetLeaveRequested(bool requested);
// How many yields are on the stack now: above 0 while a handler that runs
// inside a yield is in progress.
int YieldDepth();
// Performance-counter ticks spent so far inside the hooks that call into the
// window (yields and progress reports, counted once when they nest), so that
// a timing can leave out the time other handlers and repaints took.
int64_t HostTicks();
void SetStopRequested(bool requested);

}  // namespace app
