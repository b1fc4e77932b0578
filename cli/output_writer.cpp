// write(2) in a loop until every byte is taken: a partial write continues
// where it stopped, an interrupted one restarts, any other failure ends it.
#include "cli/output_writer.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace cli {

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

void WriteMessage(std::string_view line) {
    WriteAll(STDERR_FILENO, "baselore-convert: " + std::string(line) + "\n");
}

}  // namespace cli
