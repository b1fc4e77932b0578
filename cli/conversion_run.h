// One run of the converter, from the options and the bytes read to what the
// program writes: the prepared input, the conversion, the check, the time
// lines. The routine comes in as a function, so that a test can put a faulty
// one in its place; nothing here touches a file descriptor.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/exit_status.h"
#include "cli/options.h"

namespace cli {

// text in fromBase written in toBase, as cli::Convert with a routine chosen.
using Converter = std::function<std::string(std::string_view text, int fromBase, int toBase)>;

// Told where the long stages of a run begin and end (the progress line).
class StageListener {
public:
    virtual ~StageListener() = default;
    virtual void StageBegins(std::string_view name) = 0;
    virtual void StageEnds() = 0;
};

struct Outcome {
    ExitStatus status = ExitSuccess;
    std::string output;                 // for standard output; empty unless status is ExitSuccess
    std::vector<std::string> messages;  // lines for standard error, without the program's name
};

Outcome ConvertInput(const Options& options, std::string input, const Converter& convert, StageListener& stages);

}  // namespace cli
