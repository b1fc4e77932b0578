// The output's form: the digits stay as the routine wrote them apart from
// their letter case; sign, prefix and newline are written beside them, so
// that a long result is never copied to make room.
#include "cli/output_form.h"

#include "cli/alphabet.h"

namespace cli {
namespace {

std::string Prefix(int base) {
    switch (base) {
    case 16: return "0x";
    case 8: return "0o";
    case 2: return "0b";
    default: return {};
    }
}

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string NumberHead(const Options& options, bool negative, const std::string& digits) {
    if (!IsTextBase(options.toBase)) return {};
    std::string head = negative && digits != "0" ? "-" : "";
    if (options.prefix) head += Prefix(options.toBase);
    if (options.upper) ApplyLetterCase(options, head);
    return head;
}

void ApplyLetterCase(const Options& options, std::string& digits) {
    if (!options.upper || !IsTextBase(options.toBase)) return;
    for (char& c : digits) c = UpperCase(c);
}

std::string NumberTail(int toBase) { return IsTextBase(toBase) ? "\n" : ""; }

}  // namespace cli
