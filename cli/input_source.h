// Reading the whole input: a file by name, or standard input.
#pragma once

#include <string>

namespace cli {

struct ReadResult {
    std::string bytes;
    std::string error;  // "<name>: <reason>", empty when read
    bool ok() const { return error.empty(); }
};

// The bytes of file, or of standard input when file is empty.
ReadResult ReadInput(const std::string& file);

}  // namespace cli
