/*
 * Names a file after a given moment and writes one line to it, turning a failed C file call into
 * an exception with the errno text.
 */
#include "app/round_trip_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "app/byte_text.h"

namespace app {
namespace {

[[noreturn]] void Fail(const char* what, const std::string& fileName, int error) {
    throw std::runtime_error(std::string(what) + " " + fileName + ": " + std::strerror(error));
}

}  // namespace

std::string RoundTripFileName(const QDateTime& moment) {
    return FromQt(moment.toString(QStringLiteral("yyyyMMddHHmmss"))) + ".TXT";
}

void WriteLineFile(const std::string& fileName, const std::string& line) {
    // Binary mode keeps the CR LF from being translated.
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (file == nullptr) Fail("Cannot create file", fileName, errno);
    const std::string content = line + "\r\n";
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // Saved now because fclose may change errno; the throw waits until the file is closed, so no
    // handle leaks.
    const int writeError = errno;
    if (std::fclose(file) != 0) Fail("Cannot close file", fileName, errno);
    if (!written) Fail("Cannot write file", fileName, writeError);
}

}  // namespace app
