// The whole program behind main: parse, read, convert, write, and map every
// way it can end to an exit status (cli/exit_status.h).
#pragma once

namespace cli {

int RunProgram(int argc, char** argv);

}  // namespace cli
