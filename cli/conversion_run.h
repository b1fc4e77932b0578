// One run of the converter on one number, from the options and the prepared
// input to what the program writes: the limit, the conversion, the check,
// the time lines. The routine comes in as a function, so that a test can put
// a faulty one in its place; nothing here touches a file descriptor.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/exit_status.h"
#include "cli/input_text.h"
#include "cli/options.h"

namespace cli {

// text in fromBase written in toBase, as cli::Convert with a routine chosen.
using Converter = std::function<std::string(std::string_view text, int fromBase, int toBase)>;
// The same for a text it may take over and free as soon as it has read it
// (the text is left empty): a long input's memory is then not held through
// the whole conversion.
using TakingConverter = std::function<std::string(std::string&& text, int fromBase, int toBase)>;

// Told where the long stages of a run begin and end (the progress line).
class StageListener {
public:
    virtual ~StageListener() = default;
    virtual void StageBegins(std::string_view name) = 0;
    virtual void StageEnds() = 0;
};

// What a run writes, in three pieces so that the digits are never copied to
// put a sign in front of them. Empty unless status is ExitSuccess.
struct Outcome {
    ExitStatus status = ExitSuccess;
    std::string head;                   // the sign and the prefix
    std::string output;                 // the digits
    std::string tail;                   // the newline of a text base
    std::vector<std::string> messages;  // lines for standard error, without the program's name
    double conversionSeconds = 0;
    double checkSeconds = 0;
    std::string Written() const { return head + output + tail; }
};

// "<stage> took S.SSS s".
std::string TimeLine(std::string_view stage, double seconds);

// "standard input" or the file's name.
std::string InputName(const Options& options);

// The prepared number converted as options say; `where` begins every
// message ("big.txt", "standard input, line 3"). Under --time the time
// lines are among the messages. When `take` is given and the run needs the
// text no more once converted (no --check, and no --lenient, under which an
// empty result needs the text for its message), the digits go to `take`
// instead of `convert`.
Outcome ConvertNumber(const Options& options, PreparedInput input, std::string_view where, const Converter& convert,
                      StageListener& stages, const TakingConverter& take = {});

// input, the bytes read, prepared and converted.
Outcome ConvertInput(const Options& options, std::string input, const Converter& convert, StageListener& stages);

}  // namespace cli
