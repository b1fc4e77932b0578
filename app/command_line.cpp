// No argument opens the window; a lone --help or --version prints and ends
// with 0; anything else, extra arguments after a good one included, is
// refused in one line with status 2.
#include "app/command_line.h"

#include <string_view>

#ifndef BASELORE_VERSION
// Used when the build defines no version, so --version still prints a complete line.
#define BASELORE_VERSION "unknown"
#endif

namespace app {
namespace {

constexpr char UsageText[] =
    "Usage: baselore [--help | --version]\n"
    "Opens Baselore's window, a test bench for converting very long integers\n"
    "between bases 2, 8, 10, 16 and 256 and timing the conversion.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "In the window: Return in \"User input\" presses DoIt!, Escape stops the work\n"
    "under way, Ctrl+S saves the last output to a file, Ctrl+Shift+C copies it.\n"
    "Qt takes its settings from the environment, e.g. QT_QPA_PLATFORM=offscreen.\n"
    "Conversions without the window: baselore-convert --help.\n";

// Fills only standardError and quotes the offending argument as given; standardOutput stays empty.
TCommandLine Refuse(std::string_view argument) {
    TCommandLine refused;
    refused.openWindow = false;
    refused.exitStatus = UsageExitStatus;
    refused.standardError = "baselore: unexpected argument '" + std::string(argument) +
                            "'; the only options are --help and --version\n";
    return refused;
}

// Leaves exitStatus at its default 0; nothing is written here, the text only travels in the
// result.
TCommandLine Print(std::string text) {
    TCommandLine printed;
    printed.openWindow = false;
    printed.standardOutput = std::move(text);
    return printed;
}

}  // namespace

// An argc of 0 or 1 gives the default result, which opens the window; argv[1] is read only past
// that test.
TCommandLine ReadCommandLine(int argc, const char* const* argv) {
    if (argc <= 1) return {};
    const std::string_view first = argv[1];
    if (first != "--help" && first != "--version") return Refuse(first);
    // The first argument is good here, so the second is blamed: "--help x" is refused naming x, as
    // "x --help" was above.
    if (argc > 2) return Refuse(argv[2]);
    if (first == "--help") return Print(UsageText);
    return Print(std::string("baselore (Baselore) ") + BASELORE_VERSION + "\n");
}

}  // namespace app
