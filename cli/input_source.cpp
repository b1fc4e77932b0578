// Reads a file or standard input to its end with read(2), in blocks appended
// to one string (amortised linear; a regular file's size is reserved first so
// that a large file is not copied while it grows). Interrupted reads restart.
#include "cli/input_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {
namespace {

constexpr std::size_t ReadBlock = std::size_t{1} << 20;

std::string Failure(const std::string& name) { return name + ": " + std::strerror(errno); }

// Appends everything left in fd to bytes; false with errno set on a failure.
bool ReadToEnd(int fd, std::string& bytes) {
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    for (;;) {
        const std::size_t used = bytes.size();
        bytes.resize(used + ReadBlock);
        const ssize_t count = read(fd, bytes.data() + used, ReadBlock);
        const int readError = errno;
        bytes.resize(used + (count > 0 ? static_cast<std::size_t>(count) : 0));
        if (count == 0) return true;
        errno = readError;
        if (count < 0 && readError != EINTR) return false;
    }
}

}  // namespace

ReadResult ReadInput(const std::string& file) {
    ReadResult result;
    if (file.empty()) {
        if (!ReadToEnd(STDIN_FILENO, result.bytes)) return {{}, Failure("standard input")};
        return result;
    }
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {{}, Failure(file)};
    const bool read = ReadToEnd(fd, result.bytes);
    const int readError = errno;
    close(fd);
    errno = readError;
    if (!read) return {{}, Failure(file)};
    return result;
}

}  // namespace cli
