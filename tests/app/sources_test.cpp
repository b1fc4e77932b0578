// Where a run takes its input: the user's text, the last random number, or
// the last run's output; and what SelectedTxt, Edit2 and Edit3 show.
#include <QLineEdit>
#include <ostream>
#include <QPushButton>

#include "app/byte_text.h"
#include "app/radio_group.h"
#include "form_fixture.h"
#include "gmp_text.h"

namespace apptest {
namespace {

// Reads an edit's text back through FromQt, so it can be compared byte for byte with the form's
// std::string members.
std::string Shown(const QLineEdit* edit) { return app::FromQt(edit->text()); }

using SourcesTest = FormTest;

TEST_F(SourcesTest, CurrentRandomBeforeAnyRandomShowsNothing) {
    form.SourceGrp->SetItemIndex(CurrentRandom);
    EXPECT_EQ(Shown(form.SelectedTxt), "");
    // Edit3 starts out with this text although no random number exists yet, and selecting the
    // source leaves it alone.
    EXPECT_EQ(Shown(form.Edit3), "1234567890");
}

TEST_F(SourcesTest, TypingShowsInSelectedTxtOnlyWhileUserInputIsSelected) {
    form.Edit1->setText("987");
    EXPECT_EQ(Shown(form.SelectedTxt), "987");

    // No random number or output has been made yet, so both sources are empty and any text in
    // SelectedTxt could only have come from Edit1.
    for (const int source : {CurrentRandom, CurrentOutput}) {
        form.SourceGrp->SetItemIndex(source);
        form.Edit1->setText("55555");
        EXPECT_EQ(Shown(form.SelectedTxt), "") << "source " << source;
    }

    const std::string longInput(40000, '7');  // beyond QLineEdit's default limit
    form.Edit1->setText(app::ToQt(longInput));
    // CurrentOutput is still selected when the long text is set, so it is this switch back that
    // has to fetch it from Edit1.
    form.SourceGrp->SetItemIndex(UserInput);
    EXPECT_EQ(Shown(form.SelectedTxt), longInput);  // all of it, not 50
}

TEST_F(SourcesTest, CurrentOutputShowsTheLastOutputAndConvertsItBack) {
    form.DoItBtnClick();  // 1234567890 to 499602d2
    form.SourceGrp->SetItemIndex(CurrentOutput);
    EXPECT_EQ(Shown(form.SelectedTxt), "499602d2");

    // Selecting the output as source does not set its base. The digits 499602d2 have to be read as
    // base 16 to give 1234567890 again.
    form.FromBaseGrp->SetItemIndex(Base16);
    form.ToBase1Grp->SetItemIndex(Base10);
    form.DoItBtnClick();

    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Input: 499602d2... 1st 8 of 8");
    EXPECT_EQ(lines[1], "OutPut 1: 1234567890... 1st 10 of 10");
    EXPECT_EQ(lines[3], "Conversion back to original base matched!\"");
    EXPECT_EQ(form.LastOutputText, "1234567890");
}

TEST_F(SourcesTest, CurrentOutputBeforeAnyRunIsEmpty) {
    form.SourceGrp->SetItemIndex(CurrentOutput);
    form.DoItBtnClick();
    const auto lines = ReportLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Input: ... 1st 0 of 0");
}

TEST_F(SourcesTest, CurrentRandomRunsTheWholeRandomNumber) {
    form.Edit2->setText("120");
    form.MakeRandomBtnClick();
    // No source is chosen here because making the random number has already selected
    // CurrentRandom.
    form.DoItBtnClick();

    EXPECT_EQ(form.InputText, form.RandomText);
    EXPECT_EQ(form.Output1Text, GmpInBase(form.RandomText, 16));
    EXPECT_EQ(ReportLines()[0], "Input: " + form.RandomText.substr(0, 50) + "... 1st 50 of 120");
}

TEST_F(SourcesTest, BaseBytesOutputIsShownRawControlCharactersIncluded) {
    // 60 bytes, among them NUL, tab, LF, CR, DEL and bytes above 127.
    std::string bytes = "\x01";
    // The leading 1 keeps the value's top byte non-zero; a leading NUL would be lost in the
    // decimal number. The loop appends 59 bytes, and the remainder by 8 keeps the index off the
    // literal's terminating NUL.
    for (int index = 0; bytes.size() < 60; ++index) {
        bytes += static_cast<char>("\x00\x09\x0a\x0d\x7f\x80\xff\x41"[index % 8]);
    }
    // The input is the decimal form of the number these bytes spell, so converting it to base 256
    // must give back exactly the same bytes.
    Choose(GmpDecimalOfBytes(bytes), Base10, Base256);
    form.DoItBtnClick();
    ASSERT_EQ(form.Output1Text, bytes);

    form.SourceGrp->SetItemIndex(CurrentOutput);
    EXPECT_EQ(Shown(form.SelectedTxt), bytes.substr(0, 50));
    // One character for each byte: NUL does not end the text, and bytes above 127 do not merge or
    // widen.
    EXPECT_EQ(form.SelectedTxt->text().size(), 50);
}

// typed goes into Edit2, shownSize is what Edit2 must hold after the click, and digits is the
// length of the number made.
struct RandomSizeCase {
    const char* name;
    QString typed;
    QString shownSize;
    size_t digits;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RandomSizeCase& testCase, std::ostream* out) { *out << testCase.name; }


class RandomSize : public FormTest, public ::testing::WithParamInterface<RandomSizeCase> {};

TEST_P(RandomSize, MakesThatManyDigitsAndSelectsCurrentRandom) {
    const RandomSizeCase& size = GetParam();
    form.Edit2->setText(size.typed);
    form.MakeRandomBtn->click();

    EXPECT_EQ(form.Edit2->text(), size.shownSize);
    // Stops the test on a wrong length, so that reading the first digit below cannot run into an
    // empty string.
    ASSERT_EQ(form.RandomText.size(), size.digits);
    EXPECT_EQ(form.RandomText.find_first_not_of("0123456789"), std::string::npos);
    // A leading zero would make the value shorter than the size asked for.
    EXPECT_NE(form.RandomText[0], '0');
    EXPECT_EQ(Shown(form.Edit3), form.RandomText.substr(0, 50));
    EXPECT_EQ(Shown(form.SelectedTxt), form.RandomText.substr(0, 50));
    EXPECT_EQ(form.SourceGrp->ItemIndex(), CurrentRandom);
}

// Text that does not parse as an int falls back to 100, and Edit2 is rewritten to show it.
// 99999999999 counts as such, being above 2147483647.
INSTANTIATE_TEST_SUITE_P(Sizes, RandomSize,
                         ::testing::Values(RandomSizeCase{"NotANumberMeans100", "abc", "100", 100},
                                           RandomSizeCase{"Sixty", "60", "60", 60},
                                           RandomSizeCase{"One", "1", "1", 1},
                                           RandomSizeCase{"OutOfInt32RangeMeans100",
                                                          "99999999999", "100", 100},
                                           RandomSizeCase{"FiftyThousand", "50000", "50000",
                                                          50000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike text that is no number, 0 and -5 do parse, so Edit2 keeps them and there is no fallback
// to 100; the result is the single digit 0.
TEST_F(SourcesTest, RandomSizeBelowOneMakesZero) {
    for (const QString& size : {QString("0"), QString("-5")}) {
        form.Edit2->setText(size);
        form.MakeRandomBtnClick();
        EXPECT_EQ(form.Edit2->text(), size);
        EXPECT_EQ(form.RandomText, "0");
    }
}

TEST_F(SourcesTest, EachRandomNumberReplacesTheLast) {
    form.Edit2->setText("30");
    form.MakeRandomBtnClick();
    const std::string first = form.RandomText;
    form.MakeRandomBtnClick();
    EXPECT_EQ(form.RandomText.size(), 30u);
    // Both numbers have 30 digits, so only the digits can differ, and a repeat by chance is too
    // unlikely to matter.
    EXPECT_NE(form.RandomText, first);
}

}  // namespace
}  // namespace apptest
