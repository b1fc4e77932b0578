// Writing to standard output and standard error with write(2), unbuffered, so
// that a failure shows at once: a closed pipe gives EPIPE (the program ignores
// SIGPIPE until it has seen one), a full disk ENOSPC.
#pragma once

#include <string_view>

namespace cli {

// Writes all of bytes to fd; 0 when written, else the errno of the failure.
int WriteAll(int fd, std::string_view bytes);

// "baselore-convert: <line>" and a newline on standard error; a failure there
// has nowhere to be told and is ignored.
void WriteMessage(std::string_view line);

}  // namespace cli
