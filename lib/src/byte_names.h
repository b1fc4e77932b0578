// How an error message names a byte: 'x' when printable, else 0xNN.
#pragma once

#include <string>

namespace baselore {

std::string ByteName(unsigned char byte);

}  // namespace baselore
