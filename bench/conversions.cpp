/*
 * Builds the conversion table on the first call, so Bytes() is ready whatever the order of static
 * initialisation; its string is static too, which keeps the views valid.
 */
#include "bench/conversions.h"

#include "bench/inputs.h"

namespace bench {

const std::vector<Conversion>& Conversions() {
    static const std::vector<Conversion> conversions = {
        {"dec_to_hex", Decimal, Hexadecimal},
        {"hex_to_dec", Hexadecimal, Decimal},
        {"dec_to_bin", Decimal, Binary},
        {"dec_to_256", Decimal, Bytes()},
        {"256_to_dec", Bytes(), Decimal},
    };
    return conversions;
}

}  // namespace bench
