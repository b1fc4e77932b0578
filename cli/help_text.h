// The texts of --help and --version.
#pragma once

#include <string>
#include <string_view>

namespace cli {

std::string_view HelpText();
// "baselore-convert (Baselore) X.Y.Z" and a newline; the version is the
// project's, from CMake.
std::string VersionText();

}  // namespace cli
