/*
 * Builds each report line from a caption or a fixed text plus the values to show. One limit serves
 * both the cut of a text and the count printed beside it, so the two agree. Times pass through one
 * formatter, whatever their unit.
 */
#include "app/report_lines.h"

#include <QLocale>
#include <algorithm>

#include "app/byte_text.h"

namespace app {
namespace {

constexpr size_t DisplayLength = 50;

// A 12-byte text gives 12, a 200-byte one gives 50.
std::string ShownCount(std::string_view text) {
    return std::to_string(std::min(DisplayLength, text.size()));
}

// Fixed point as C's %f prints it, two decimals and the system's decimal
// separator, without group separators.
std::string TwoDecimals(double value) {
    // The option is set on a local copy; 1234.5 becomes 1234.50 where the decimal separator is a
    // point.
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return FromQt(locale.toString(value, 'f', 2));
}

}  // namespace

std::string DisplayPrefix(std::string_view text) {
    return std::string(text.substr(0, DisplayLength));
}

std::string TextLine(std::string_view caption, std::string_view text) {
    std::string line(caption);
    line += ": " + DisplayPrefix(text) + "... 1st " + ShownCount(text) + " of " +
            std::to_string(text.size());
    return line;
}

std::string TimeLine(std::string_view caption, double milliseconds) {
    std::string line(caption);
    line += ": " + TwoDecimals(milliseconds) + " ms";
    return line;
}

std::string StoppedLine(std::string_view caption, double seconds) {
    std::string line(caption);
    line += " after " + TwoDecimals(seconds) + " s";
    return line;
}

std::string ValidationLine(std::string_view checkText, std::string_view inputText) {
    // The whole texts are compared, so a difference after byte 50 still counts as a mismatch even
    // though the prefix shown looks right.
    if (checkText == inputText) return "Conversion back to original base matched!\"";
    return "Resultdoes not match original: " + DisplayPrefix(checkText) + "... " +
           ShownCount(checkText);
}

}  // namespace app
