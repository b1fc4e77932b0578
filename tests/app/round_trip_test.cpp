// The hidden Test button: a random 100-digit number through base 36 and back,
// written to a file named by the date and time in the working directory.
#include <QDateTime>
#include <QDir>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "app/round_trip_file.h"
#include "bigint/platform.h"
#include "bigint/tinteger.h"
#include "form_fixture.h"

namespace apptest {
namespace {

constexpr uint64_t Seed = 77;

// Runs each test in an empty working directory of its own.
class RoundTripTest : public FormTest {
protected:
    // The old working directory is saved before the switch, because TearDown has to return to it.
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(directory.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(directory.path());
    }
    void TearDown() override {
        // This comes before the temporary directory is destroyed with the fixture, so the process
        // is not left in a removed directory.
        QDir::setCurrent(previous);
        FormTest::TearDown();
    }

    // Lists by the directory's own path, so it still works after a test has changed the working
    // directory.
    QStringList Files() const { return QDir(directory.path()).entryList(QDir::Files); }

    QTemporaryDir directory;
    QString previous;
};

std::string ReadAll(const QString& path) {
    // Binary mode keeps the carriage return and line feed as they are in the file.
    std::ifstream file(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool Matches(const QString& text, const QString& pattern) {
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// Makes the number the button is expected to make, provided the generator was seeded the same way
// just before.
std::string RandomDecimal(int32_t digits) {
    bigint::TInteger random(0);
    random.AssignRandom(digits);
    std::string text;
    random.ToDecimalString(0, text);
    return text;
}

TEST_F(RoundTripTest, WritesTheNumberThatCameBackToAFileNamedByTheTime) {
    bigint::Randomize(Seed);
    const std::string expected = RandomDecimal(100);
    form.Memo1->appendPlainText("earlier line");

    // Seeding again rewinds the generator, so the button draws the same number as the line above
    // did.
    bigint::Randomize(Seed);
    const QString before = QDateTime::currentDateTime().toString("yyyyMMddHHmmss");
    form.Button1->click();  // hidden, yet it answers a click
    const QString after = QDateTime::currentDateTime().toString("yyyyMMddHHmmss");

    const QStringList files = Files();
    ASSERT_EQ(files.size(), 1);
    const QString name = files[0];
    EXPECT_TRUE(Matches(name, "[0-9]{14}\\.TXT")) << name.toStdString();
    // The stamps have a fixed width with the year first, so comparing them as text compares them
    // in time. The two bounds allow for a second that passes during the click.
    EXPECT_GE(name.left(14), before);
    EXPECT_LE(name.left(14), after);

    const std::string content = ReadAll(directory.filePath(name));
    // 100 digits and the two bytes of the line end.
    ASSERT_EQ(content.size(), 102u);
    EXPECT_EQ(content.substr(0, 100), expected);
    EXPECT_NE(content[0], '0');
    EXPECT_EQ(content.substr(100), "\r\n");

    const auto lines = ReportLines();
    // The earlier line stays: the round trip adds to the report, while a run clears it first.
    EXPECT_EQ(lines, (std::vector<std::string>{"earlier line", "Step 1 OK", "Step 2 OK"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(RoundTripTest, TheProgressBarShowsWhileTheTestRunsAndHidesAfter) {
    // Recording must start before the click, since the bar is hidden again when the call returns.
    RecordBar();
    form.Button1Click();
    ASSERT_FALSE(barReadings.empty());
    EXPECT_EQ(barReadings.back().phase, "Round trip step 2");
    EXPECT_TRUE(form.RunProgress->isHidden());
    EXPECT_TRUE(form.StopBtn->isHidden());
}

TEST_F(RoundTripTest, FileNameFollowsTheDateTimePattern) {
    // Month, day, hour, minute and second with a single digit are padded, so 9:05:03 becomes
    // 090503.
    const QDateTime moment(QDate(2023, 11, 7), QTime(9, 5, 3));
    EXPECT_EQ(app::RoundTripFileName(moment), "20231107090503.TXT");
}

TEST_F(RoundTripTest, ASecondTestInTheSameSecondReplacesTheFile) {
    const std::string name = "20231107090503.TXT";
    // The first text is the longer one, so bytes left over from it would show after the second
    // write.
    app::WriteLineFile(name, std::string(100, '9'));
    app::WriteLineFile(name, "12345");
    EXPECT_EQ(ReadAll(directory.filePath(QString::fromStdString(name))), "12345\r\n");
}

TEST_F(RoundTripTest, AFileThatCannotBeCreatedIsReportedAndNothingIsWritten) {
    // A working directory that no longer exists refuses every new file,
    // whoever runs the test.
    const QString gone = directory.filePath("gone");
    ASSERT_TRUE(QDir().mkdir(gone));
    QDir::setCurrent(gone);
    ASSERT_TRUE(QDir().rmdir(gone));

    form.Button1Click();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(Matches(QString::fromStdString(messages[0]),
                        "Cannot create file [0-9]{14}\\.TXT: .+"))
        << messages[0];
    // Both steps finish before the file is created, so they are reported even though the write
    // fails.
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"Step 1 OK", "Step 2 OK"}));
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_FALSE(form.RunInProgress());

    // The window stays usable.
    form.DoItBtnClick();
    // Five lines are the new run's report alone; the two step lines were cleared.
    EXPECT_EQ(ReportLines().size(), 5u);
}

}  // namespace
}  // namespace apptest
