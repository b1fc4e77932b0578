// Reading the input: a file by name, or standard input; the whole of it, or
// a block at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

namespace cli {

// Told each block as it arrives (it may change the bytes in place); false
// stops the reading there.
using BlockCheck = std::function<bool(char* bytes, std::size_t size)>;

struct ReadResult {
    std::string bytes;
    std::string error;     // "<name>: <reason>", empty when read
    bool stopped = false;  // the check stopped it; bytes holds what was read
    bool ok() const { return error.empty(); }
};

// The bytes of file, or of standard input when file is empty, each block
// shown to check as it is read. A regular file is read into a string of
// exactly its size.
ReadResult ReadInput(const std::string& file, const BlockCheck& check);

// An open input, closed with it (standard input is left open).
class InputFile {
public:
    explicit InputFile(const std::string& file);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    int Descriptor() const { return fd_; }
    // "<name>: <reason>" when it could not be opened, else "".
    const std::string& Error() const { return error_; }
    // Up to size bytes, restarting an interrupted read; 0 at the end, -1 on
    // a failure (then Error() says why).
    ssize_t Read(char* bytes, std::size_t size);

private:
    std::string name_;
    int fd_ = -1;
    bool owned_ = false;
    std::string error_;
};

}  // namespace cli
