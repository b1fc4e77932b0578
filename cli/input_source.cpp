// Reads with read(2), a block at a time into one buffer, each block checked
// and then appended to the input. A regular file's size is known before the
// first byte, so its string is reserved at exactly that size once and never
// grows (unless the file does meanwhile); anything else (a pipe, a terminal,
// a device) grows as appending does, amortised linear. A bad byte ends the
// reading at the block that holds it.
#include "cli/input_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {
namespace {

constexpr std::size_t ReadBlock = std::size_t{1} << 20;

// The size of a regular file, or 0 when fd is none (or an empty one).
std::size_t RegularSize(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return 0;
    return static_cast<std::size_t>(status.st_size);
}

}  // namespace

InputFile::InputFile(const std::string& file) : name_(file.empty() ? "standard input" : file) {
    if (file.empty()) {
        fd_ = STDIN_FILENO;
        return;
    }
    fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    owned_ = fd_ >= 0;
    if (fd_ < 0) error_ = name_ + ": " + std::strerror(errno);
}

InputFile::~InputFile() {
    if (owned_) close(fd_);
}

ssize_t InputFile::Read(char* bytes, std::size_t size) {
    for (;;) {
        const ssize_t count = read(fd_, bytes, size);
        if (count >= 0) return count;
        if (errno == EINTR) continue;
        error_ = name_ + ": " + std::strerror(errno);
        return -1;
    }
}

ReadResult ReadInput(const std::string& file, const BlockCheck& check) {
    ReadResult result;
    InputFile input(file);
    if (!input.Error().empty()) return {{}, input.Error()};
    result.bytes.reserve(RegularSize(input.Descriptor()));
    std::string block(ReadBlock, '\0');
    while (!result.stopped) {
        const ssize_t count = input.Read(block.data(), block.size());
        if (count < 0) return {{}, input.Error()};
        if (count == 0) break;
        const auto size = static_cast<std::size_t>(count);
        result.stopped = !check(block.data(), size);
        result.bytes.append(block.data(), size);
    }
    return result;
}

}  // namespace cli
