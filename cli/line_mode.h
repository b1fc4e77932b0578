// --lines: every line of the input is one number, converted and written on
// a line of its own, in order; a line of whitespace only stays blank. The
// input is read a block at a time and the output written in blocks, so
// memory stays bounded by the longest line. The first bad line ends the run
// after the lines before it are written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/conversion_run.h"
#include "cli/input_source.h"

namespace cli {

// Takes bytes for standard output; 0 when written, else the errno.
using OutputSink = std::function<int(std::string_view bytes)>;

struct LinesOutcome {
    ExitStatus status = ExitSuccess;
    std::vector<std::string> messages;  // for standard error, without the program's name
    int writeError = 0;                 // the errno of a failed write; then status is ExitWriteFailed
};

LinesOutcome ConvertLines(const Options& options, InputFile& input, const Converter& convert,
                          StageListener& stages, const OutputSink& out);

}  // namespace cli
