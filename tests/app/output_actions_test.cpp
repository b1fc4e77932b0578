// The last run's output out of the window: "Save output..." writes all of it
// to the file the user chose (a text base with a final line feed, base 256
// as raw bytes), "Copy output" puts a text output on the clipboard; both are
// greyed out, on their buttons and in the report's menu, while there is no
// output, and a write that fails shows a message and leaves no part of a
// file under the chosen name.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <memory>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/save_file_dialog.h"
#include "form_fixture.h"
#include "gmp_text.h"

namespace apptest {
namespace {

const std::string LongInput = RepeatingDigits(3000);

std::string ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "(unreadable)";
    return file.readAll().toStdString();
}

class OutputActionsTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(directory.isValid());
        app::SetSaveFileChooser([this](QWidget*, const QString& suggested) {
            suggestedNames.push_back(suggested.toStdString());
            return chosenPath;
        });
    }
    void TearDown() override {
        app::SetSaveFileChooser({});
        FormTest::TearDown();
    }
    void Run(const std::string& input, int toBase) {
        Choose(input, Base10, toBase);
        form.DoItBtnClick();
    }
    // Whether the action of this text in the report's menu is enabled; the
    // menu holds the memo's own entries too.
    bool MenuEntryEnabled(const QString& text) {
        const std::unique_ptr<QMenu> menu(form.ReportMenu(QPoint(1, 1)));
        bool hasOwnEntries = false;
        for (const QAction* action : menu->actions()) {
            if (action->text().contains("Select All")) hasOwnEntries = true;
        }
        EXPECT_TRUE(hasOwnEntries);
        for (const QAction* action : menu->actions()) {
            if (action->text() == text) return action->isEnabled();
        }
        ADD_FAILURE() << "no menu entry " << text.toStdString();
        return false;
    }
    // Save and Copy, enabled or not, alike on the buttons, the actions and
    // the menu.
    void ExpectEnabled(bool save, bool copy) {
        EXPECT_EQ(form.SaveOutputAction->isEnabled(), save);
        EXPECT_EQ(form.SaveOutputBtn->isEnabled(), save);
        EXPECT_EQ(MenuEntryEnabled("Save output..."), save);
        EXPECT_EQ(form.CopyOutputAction->isEnabled(), copy);
        EXPECT_EQ(form.CopyOutputBtn->isEnabled(), copy);
        EXPECT_EQ(MenuEntryEnabled("Copy output"), copy);
    }
    void Activate() {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    QTemporaryDir directory;
    QString chosenPath;
    std::vector<std::string> suggestedNames;
};

TEST_F(OutputActionsTest, AreGreyedOutWhileThereIsNoOutput) {
    EXPECT_EQ(form.SaveOutputBtn->text(), "Save output...");
    EXPECT_EQ(form.CopyOutputBtn->text(), "Copy output");
    ExpectEnabled(false, false);
    Run("255", Base16);
    ExpectEnabled(true, true);
    Run("255", Base256);  // bytes can be saved, not copied as text
    ExpectEnabled(true, false);
    Run("", Base2);  // an empty input gives an empty output
    ExpectEnabled(false, false);

    // A click on a greyed-out entry's handler does nothing.
    chosenPath = directory.filePath("out.txt");
    form.SaveOutputBtnClick();
    form.CopyOutputBtnClick();
    EXPECT_TRUE(suggestedNames.empty());
    EXPECT_FALSE(QFileInfo::exists(chosenPath));
}

struct SaveCase {
    const char* name;
    int item;
    int base;
    std::string suggested;
};

void PrintTo(const SaveCase& saveCase, std::ostream* out) { *out << saveCase.name; }

class SaveOutput : public OutputActionsTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveOutput, WritesTheWholeFinalOutput) {
    const SaveCase& save = GetParam();
    Run(LongInput, save.item);
    chosenPath = directory.filePath("out");
    form.SaveOutputBtnClick();

    const std::string digits = GmpInBase(LongInput, save.base);
    EXPECT_EQ(ReadFile(chosenPath), save.base == 256 ? digits : digits + "\n");
    EXPECT_EQ(suggestedNames, std::vector<std::string>{save.suggested});
    EXPECT_TRUE(messages.empty());
    // Nothing else was left beside it.
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out"});
}

INSTANTIATE_TEST_SUITE_P(Bases, SaveOutput,
                         ::testing::Values(SaveCase{"Binary", Base2, 2, "output.txt"},
                                           SaveCase{"Hexadecimal", Base16, 16, "output.txt"},
                                           SaveCase{"Bytes", Base256, 256, "output.bin"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputActionsTest, SavesTheSecondStepsOutputAndReplacesAnOldFile) {
    Choose(LongInput, Base10, Base2, Base8);
    SetTwoSteps(true);
    form.DoItBtnClick();
    chosenPath = directory.filePath("out.txt");
    {
        QFile old(chosenPath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
    }
    form.SaveOutputBtnClick();
    EXPECT_EQ(ReadFile(chosenPath), GmpInBase(LongInput, 8) + "\n");
}

TEST_F(OutputActionsTest, CtrlSSavesAndCancellingWritesNothing) {
    Activate();
    Run("255", Base16);
    QTest::keyClick(form.Edit1, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(suggestedNames.size(), 1u);  // asked, and cancelled
    EXPECT_TRUE(QDir(directory.path()).isEmpty());
    EXPECT_TRUE(messages.empty());

    chosenPath = directory.filePath("out.txt");
    QTest::keyClick(form.Memo1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadFile(chosenPath), "ff\n");
}

// Ends a file once it reaches limit bytes, as a full disk would.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t limit) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

bool IsCharacterDevice(const char* path) {
    struct stat status {};
    return stat(path, &status) == 0 && S_ISCHR(status.st_mode);
}

struct FailedWrite {
    const char* name;
    // Prepares the failure and returns the path to save to.
    std::function<QString(const QTemporaryDir&)> prepare;
    // Wraps the save, for a failure that lasts only as long as it.
    std::function<void(const std::function<void()>&)> during;
};

void PrintTo(const FailedWrite& failure, std::ostream* out) { *out << failure.name; }

void Plainly(const std::function<void()>& save) { save(); }

const FailedWrite FailedWrites[] = {
    {"DiskFull",
     [](const QTemporaryDir& directory) {
         QFile old(directory.filePath("out.txt"));
         old.open(QIODevice::WriteOnly);
         old.write("old content\n");
         return old.fileName();
     },
     [](const std::function<void()>& save) {
         const TFileSizeLimit limit(4096);
         save();
     }},
    {"NoSuchDirectory", [](const QTemporaryDir& directory) { return directory.filePath("missing/out.txt"); },
     Plainly},
    {"ADirectory",
     [](const QTemporaryDir& directory) {
         QDir(directory.path()).mkdir("taken");
         return directory.filePath("taken");
     },
     Plainly},
    {"NoPermission",
     [](const QTemporaryDir& directory) {
         QDir(directory.path()).mkdir("locked");
         QFile::setPermissions(directory.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         return directory.filePath("locked/out.txt");
     },
     Plainly},
};

class SaveFails : public OutputActionsTest, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(SaveFails, ShowsAMessageAndLeavesNoPartOfAFile) {
    const FailedWrite& failure = GetParam();
    // Root writes where permissions forbid it: that case cannot fail here.
    if (std::string(failure.name) == "NoPermission" && geteuid() == 0) GTEST_SKIP() << "running as root";
    Run(LongInput, Base2);
    chosenPath = failure.prepare(directory);
    const QStringList before = QDir(directory.path()).entryList(QDir::AllEntries | QDir::Hidden);
    const std::string oldContent = QFileInfo(chosenPath).isFile() ? ReadFile(chosenPath) : "";
    failure.during([this] { form.SaveOutputBtnClick(); });

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Cannot save the output to " + chosenPath.toStdString() + ": ", 0), 0u)
        << messages[0];
    // The old file or nothing, and nothing beside it.
    EXPECT_EQ(QFileInfo(chosenPath).isFile() ? ReadFile(chosenPath) : "", oldContent);
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    // The window goes on: the same output saves elsewhere.
    chosenPath = directory.filePath("elsewhere.txt");
    form.SaveOutputBtnClick();
    EXPECT_EQ(ReadFile(chosenPath), GmpInBase(LongInput, 2) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Failures, SaveFails, ::testing::ValuesIn(FailedWrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputActionsTest, SavingToAFullDeviceShowsAMessageAndLeavesTheDevice) {
    ASSERT_TRUE(IsCharacterDevice("/dev/full"));
    Run(LongInput, Base2);
    chosenPath = "/dev/full";
    form.SaveOutputBtnClick();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Cannot save the output to /dev/full: ", 0), 0u) << messages[0];
    // Written in place: a file renamed over it would have replaced the device.
    EXPECT_TRUE(IsCharacterDevice("/dev/full"));
}

TEST_F(OutputActionsTest, CopyPutsTheWholeTextOutputOnTheClipboard) {
    Run(LongInput, Base2);
    form.CopyOutputBtnClick();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), GmpInBase(LongInput, 2));

    Activate();
    Run("255", Base16);
    QTest::keyClick(form.Edit1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "ff");

    // Bytes are not text: the clipboard keeps what it had.
    Run("255", Base256);
    form.CopyOutputBtnClick();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "ff");
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace apptest
