// The window's command line, read before Qt starts so that --help and
// --version work without a display. Qt's own settings come from its
// environment variables (QT_QPA_PLATFORM and the like), not from arguments.
#pragma once

#include <string>

namespace app {

struct TCommandLine {
    // False when the program should print and exit instead of opening the
    // window.
    bool openWindow = true;
    int exitStatus = 0;
    std::string standardOutput;
    std::string standardError;
};

// Exit status of an argument the program does not take.
inline constexpr int UsageExitStatus = 2;
// Exit status when the help or the version cannot be written.
inline constexpr int WriteErrorExitStatus = 1;

TCommandLine ReadCommandLine(int argc, const char* const* argv);

}  // namespace app
