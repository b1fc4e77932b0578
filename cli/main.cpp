// baselore-convert: converts a long integer between bases 2 to 36 and 256
// with the Baselore engine; see --help.
#include "cli/program.h"

int main(int argc, char** argv) { return cli::RunProgram(argc, argv); }
