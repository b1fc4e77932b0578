// Runs the built baselore-convert as a child process (posix_spawn) with its
// standard input from a file holding the given bytes, and collects its exit
// status, standard output and standard error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace clitest {

// Where the child's standard output goes.
enum class Stdout {
    Captured,
    DevFull,     // every write fails with ENOSPC
    ClosedPipe,  // a pipe whose reading end is closed: EPIPE
};

struct ProgramRun {
    int status = -1;  // the exit status, or 128 + the signal that ended the child
    std::string out;  // empty unless captured
    std::string err;
};

// A directory of its own for one test, removed with everything in it.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    // Writes bytes to a file of that name here; returns its path.
    std::string File(const std::string& name, std::string_view bytes) const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// argv[0] is the program to run; nothing is looked up in PATH.
ProgramRun RunCommand(const std::vector<std::string>& argv, std::string_view input = "",
                      Stdout out = Stdout::Captured);

// The converter under test with these arguments.
ProgramRun RunConverter(const std::vector<std::string>& arguments, std::string_view input = "",
                        Stdout out = Stdout::Captured);

// The converter's path in the build tree.
std::string ConverterPath();

}  // namespace clitest
