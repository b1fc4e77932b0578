// The report's line formats, the 50-character display rule and the base table.
#include <QLocale>

#include "app/byte_text.h"
#include "app/form1.h"
#include "app/report_lines.h"
#include <gtest/gtest.h>

namespace apptest {
namespace {

TEST(ReportLines, TextLineShowsFiftyBytesAndTheFullLength) {
    EXPECT_EQ(app::TextLine("Input", "12345"), "Input: 12345... 1st 5 of 5");
    const std::string sixty(60, '9');
    // The first count is the number of bytes shown, at most 50, and the second is the full length:
    // 5 bytes give "5 of 5", 60 give "50 of 60". The dots follow the text even when nothing was
    // cut.
    EXPECT_EQ(app::TextLine("OutPut 1", sixty), "OutPut 1: " + std::string(50, '9') +
                                                    "... 1st 50 of 60");
    // User text is never a format: percent signs pass through unchanged.
    EXPECT_EQ(app::TextLine("Input", "%s%d%n"), "Input: %s%d%n... 1st 6 of 6");
}

TEST(ReportLines, TimeLinesHaveTwoDecimalsInTheSystemsFormWithoutGrouping) {
    // The decimal point comes from the system locale, so the expected lines hold wherever the test
    // runs.
    const std::string point = app::FromQt(QLocale::system().decimalPoint());
    // 12345.678 rounds to 12345.68 and 0.004 to 0.00, with no separator after the thousands.
    EXPECT_EQ(app::TimeLine("Run Time", 12345.678), "Run Time: 12345" + point + "68 ms");
    EXPECT_EQ(app::TimeLine("Validation Time", 0.004), "Validation Time: 0" + point + "00 ms");
    EXPECT_EQ(app::StoppedLine("Stopped", 3.214), "Stopped after 3" + point + "21 s");
    EXPECT_EQ(app::StoppedLine("Stopped", 12345.0), "Stopped after 12345" + point + "00 s");
    // Under the German locale the point must be a comma; without this check, a locale that never
    // took effect would go unnoticed.
    if (qEnvironmentVariable("LC_ALL") == "de_DE.UTF-8") {
        EXPECT_EQ(point, ",");
    }
}

TEST(ReportLines, ValidationLineMatchesOnlyEqualBytes) {
    EXPECT_EQ(app::ValidationLine("255", "255"), "Conversion back to original base matched!\"");
    // The comparison is by bytes and not by value, so leading zeros alone make a mismatch. The
    // line shows the first argument, and its last number counts the bytes shown: 50 for a text of
    // 70.
    EXPECT_EQ(app::ValidationLine("255", "00255"), "Resultdoes not match original: 255... 3");
    EXPECT_EQ(app::ValidationLine(std::string(70, '1'), "2"),
              "Resultdoes not match original: " + std::string(50, '1') + "... 50");
}

TEST(ReportLines, DisplayPrefixIsAtMostFiftyBytes) {
    EXPECT_EQ(app::TForm1::DisplayPrefix(""), "");
    EXPECT_EQ(app::TForm1::DisplayPrefix(std::string(50, 'a')), std::string(50, 'a'));
    EXPECT_EQ(app::TForm1::DisplayPrefix(std::string(51, 'a')), std::string(50, 'a'));
}

TEST(ReportLines, BytesMapOneToOneOntoCharacters) {
    std::string everyByte;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int value = 0; value < 256; ++value) everyByte += static_cast<char>(value);
    const QString shown = app::ToQt(everyByte);
    EXPECT_EQ(shown.size(), 256);
    // Byte 255 is negative where char is signed, so this catches a sign extension on the way to a
    // character.
    EXPECT_EQ(shown.at(255), QChar(0xff));
    EXPECT_EQ(app::FromQt(shown), everyByte);
}

TEST(SelectBase, GivesEachItemsBaseAndAlphabet) {
    const std::pair<int, std::string> table[] = {
        {0, "01"}, {1, "01234567"}, {2, "0123456789"}, {3, "0123456789abcdef"}};
    for (const auto& [index, alphabet] : table) {
        int32_t base = 0;
        std::string digits;
        app::TForm1::SelectBase(index, base, digits);
        EXPECT_EQ(digits, alphabet);
        // The base must equal the number of digits in its alphabet, as with 16 for the hexadecimal
        // digits.
        EXPECT_EQ(base, static_cast<int32_t>(alphabet.size()));
    }
    int32_t base = 0;
    std::string bytes;
    app::TForm1::SelectBase(4, base, bytes);
    EXPECT_EQ(base, 256);
    // The alphabet begins with a zero byte, so its length must come from size(); read as a C
    // string it would look empty.
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(bytes[0], '\0');
    EXPECT_EQ(static_cast<unsigned char>(bytes[255]), 255);
}

TEST(SelectBase, AnyOtherIndexChangesNothing) {
    // These lie just outside the valid items 0 to 4, and -1 is also what a radio group reports
    // with nothing selected. No item gives base 7 or "xyz", so any write would show.
    for (const int index : {-1, 5}) {
        int32_t base = 7;
        std::string alphabet = "xyz";
        app::TForm1::SelectBase(index, base, alphabet);
        EXPECT_EQ(base, 7);
        EXPECT_EQ(alphabet, "xyz");
    }
}

}  // namespace
}  // namespace apptest
