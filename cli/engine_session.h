// The integer engine for the length of one program run: StartUp on entry,
// ShutDown on every way out, and the platform hooks of a command-line host in
// between (engine messages to standard error, no message loop, progress to
// the progress line).
#pragma once

#include "cli/progress_line.h"

namespace cli {

class EngineSession {
public:
    explicit EngineSession(ProgressLine& progress);
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;
};

}  // namespace cli
