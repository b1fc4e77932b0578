// The round-trip test's output file: one line of text ended by CR LF, named
// by the local date and time ("yyyymmddhhnnss.TXT") in the working directory.
#pragma once

#include <QDateTime>
#include <string>

namespace app {

std::string RoundTripFileName(const QDateTime& moment);

// Creates or replaces the file and writes line and CR LF. Throws
// std::runtime_error, naming the file and the cause, when any of creating,
// writing or closing fails.
void WriteLineFile(const std::string& fileName, const std::string& line);

}  // namespace app
