// The child gets its input from a file and writes into files (or /dev/full,
// or a pipe with no reader) in a scratch directory, so that no pipe can fill
// and block either side; the files are read after the child has ended.
#include "tests/cli/program_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Runs a program to its end and hands back its status and output as plain strings. RunCommand puts
// the input into a fresh scratch directory, queues the redirections as spawn file actions, then
// spawns, waits and reads the results. The directory is a local of RunCommand, so its files are
// gone once the call returns. A setup step checked by Require throws instead of returning a
// half-filled run.
extern char** environ;

namespace clitest {
namespace {

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Require(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(what);
}

// Sets up the child's standard output; returns the fd the parent must close after spawning, or -1.
int RouteStdout(posix_spawn_file_actions_t& actions, Stdout out, const std::string& capturePath) {
    if (out == Stdout::ClosedPipe) {
        int ends[2];
        Require(pipe(ends) == 0, "pipe");
        // Closed before the spawn, so that no process holds a reading end and the child's first
        // write already meets a broken pipe.
        close(ends[0]);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        // The child needs only the copy on standard output; the original descriptor would
        // otherwise stay open in it too.
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        return ends[1];
    }
    const char* path = out == Stdout::DevFull ? "/dev/full" : capturePath.c_str();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    return -1;
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string and
    // afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "baselore-cli-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    // The overload with an error code keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::File(const std::string& name, std::string_view bytes) const {
    const std::string path = path_ + "/" + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(file.good(), "writing a scratch file");
    return path;
}

ProgramRun RunCommand(const std::vector<std::string>& argv, std::string_view input, Stdout out) {
    const ScratchDirectory scratch;
    const std::string inPath = scratch.File("stdin", input);
    const std::string outPath = scratch.Path() + "/stdout";
    const std::string errPath = scratch.Path() + "/stderr";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
    const int parentEnd = RouteStdout(actions, out, outPath);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<char*> args;
    // The pointers lead into argv's own strings, which must stay unchanged until the spawn is
    // done.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closed before the spawn result is checked, so a throw there does not leak the descriptor.
    if (parentEnd >= 0) close(parentEnd);
    Require(spawned == 0, "posix_spawn");

    int waitStatus = 0;
    Require(waitpid(child, &waitStatus, 0) == child, "waitpid");
    ProgramRun run;
    // A child ended by SIGPIPE, signal 13, gives 128 + 13 = 141, as a shell would report it.
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    if (out == Stdout::Captured) run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
}

std::string ConverterPath() { return BASELORE_CONVERT; }

ProgramRun RunConverter(const std::vector<std::string>& arguments, std::string_view input, Stdout out) {
    std::vector<std::string> argv{ConverterPath()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunCommand(argv, input, out);
}

}  // namespace clitest
