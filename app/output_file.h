// The last run's output as a file, and the file written whole or not at all.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace app {

// Base 256 digits are bytes of any value; every other base's are printable
// text.
bool IsTextAlphabet(std::string_view alphabet);

// A text output and a line feed; a byte output as it is.
std::string OutputFileContent(std::string_view output, std::string_view alphabet);

// Writes content as the file at path. A regular file (or a name not yet
// taken) is written to a temporary file beside it that replaces it only once
// everything is on disk, so a failure leaves the old file or none, never a
// part. Anything else that exists there (a device, a pipe) is written
// directly: renaming over it would replace the device itself. Throws
// std::runtime_error naming the file and the cause when any step fails.
void WriteWholeFile(const QString& path, std::string_view content);

}  // namespace app
