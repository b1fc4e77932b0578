// The services the integer unit asks of its host, given by Qt: a modal message
// box, processing of pending window messages, the locale's group separator.
//
// Leaving a run: when the window is closed while a handler is in the middle
// of long work, the window asks to leave; the next yield then throws
// TLeaveRequested instead of returning. The engine unwinds cleanly from an
// exception thrown by a hook, so the handler catches it with every working
// integer given back, and the window closes afterwards.
#pragma once

#include <functional>
#include <string>

namespace app {

struct TLeaveRequested {};

// Installs the hooks into bigint::SetPlatform.
void InstallPlatformHooks();

// Every message of the program goes through ShowMessageBox. By default it is
// a modal QMessageBox; tests put a recorder in its place. An empty function
// restores the box.
using TMessageFunction = std::function<void(const std::string& text)>;
void SetMessageFunction(TMessageFunction show);
void ShowMessageBox(const std::string& text);

// The yield hook: lets pending messages through, then throws TLeaveRequested
// while a leave is asked for.
void ProcessPendingMessages();
void SetLeaveRequested(bool requested);

}  // namespace app
