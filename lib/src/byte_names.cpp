// One form for every message, so that a control byte or a byte above 0x7f
// never reaches a terminal raw.
#include "lib/src/byte_names.h"

#include <cstdio>

namespace baselore {

std::string ByteName(unsigned char byte) {
    if (byte >= 0x20 && byte < 0x7f && byte != '\'') return std::string("'") + static_cast<char>(byte) + "'";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x", byte);
    return hex;
}

}  // namespace baselore
