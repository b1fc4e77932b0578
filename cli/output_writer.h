// Writing to standard output and standard error with write(2), unbuffered, so
// that a failure shows at once: a closed pipe gives EPIPE (the program ignores
// SIGPIPE), a full disk ENOSPC.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Writes all of bytes to fd; "" when written, else the reason.
std::string WriteAll(int fd, std::string_view bytes);

// "baselore-convert: <line>" and a newline on standard error; a failure there
// has nowhere to be told and is ignored.
void WriteMessage(std::string_view line);

}  // namespace cli
