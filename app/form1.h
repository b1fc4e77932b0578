// The main window: choose or make a number, the bases, the routine and the
// checks, start a conversion run and read its report.
//
// Handlers are public so that tests drive the window as a user would. None
// lets an exception out: a failure shows a message and the window stays
// usable. Long work (a run by any routine, the making of a random number,
// the hidden round-trip test) yields to the event loop every 4096 steps of
// its loops: the window repaints, RunProgress shows how far the work is, and
// other handlers run. Clicks of DoItBtn and Button1 in that time are
// ignored; Stop (or Escape) ends the innermost work at its next yield, which
// reports what finished; closing the window leaves all work at the next
// yield and closes once it has unwound.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace bigint {
class TInteger;
}

namespace app {

class TClickLabel;
class TRadioGroup;
class TWrapCheckBox;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // Controls, owned by the window.
    TClickLabel* StaticText1;
    QFrame* Panel1;
    QLineEdit* Edit1;
    TRadioGroup* ToBase1Grp;
    QPlainTextEdit* Memo1;
    TRadioGroup* FromBaseGrp;
    QLabel* Label1;
    QLabel* Output;
    TRadioGroup* ToBase2Grp;
    QLineEdit* Edit2;
    TRadioGroup* OpsGrp;
    TWrapCheckBox* ValidateBox;
    QPushButton* MakeRandomBtn;
    TRadioGroup* SourceGrp;
    QLineEdit* Edit3;
    QLineEdit* SelectedTxt;
    QLabel* Label2;
    QPushButton* DoItBtn;
    TRadioGroup* CodeGrp;
    QPlainTextEdit* Memo2;
    QPushButton* Button1;
    QLabel* Label3;
    // Shown only while long work is under way, below OpsGrp and CodeGrp.
    QProgressBar* RunProgress;
    QPushButton* StopBtn;
    // Above Memo1: the last run's whole final output to a file or the
    // clipboard. The actions carry the shortcuts (Ctrl+S, Ctrl+Shift+C) and
    // serve Memo1's context menu; all are greyed out with no output, and
    // Copy also for a byte output.
    QPushButton* SaveOutputBtn;
    QPushButton* CopyOutputBtn;
    QAction* SaveOutputAction;
    QAction* CopyOutputAction;

    // The full texts; controls show at most DisplayPrefix of them.
    std::string RandomText;
    std::string InputText;
    std::string Output1Text;
    std::string Output2Text;
    std::string CheckText;
    std::string LastOutputText;
    std::string InputAlphabet;
    std::string Output1Alphabet;
    std::string Output2Alphabet;
    std::string LastOutputAlphabet;

    // Base and digit alphabet of a base group's item; another index changes
    // neither.
    static void SelectBase(int32_t index, int32_t& base, std::string& alphabet);
    static std::string DisplayPrefix(std::string_view text);

    void Edit1Change();
    void SourceGrpClick();
    void MakeRandomBtnClick();
    void StaticText1Click();
    void DoItBtnClick();
    void Button1Click();
    // Asks the long work under way to stop at its next yield; at rest it
    // does nothing. Escape does the same.
    void StopBtnClick();
    // Writes LastOutputText to a file chosen in a dialog (save_file_dialog.h):
    // a text output and a line feed, a byte output as it is. A failure shows
    // a message and leaves the old file, or none, under the chosen name.
    void SaveOutputBtnClick();
    // Puts a text LastOutputText on the clipboard.
    void CopyOutputBtnClick();
    // Memo1's context menu at position (viewport coordinates): its standard
    // entries, then Save and Copy. The caller owns it.
    QMenu* ReportMenu(const QPoint& position);

    // True while a conversion run or the round-trip test is in progress.
    bool RunInProgress() const { return runInProgress_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildOutputControls();
    void SetTabOrder();
    void WireEvents();
    void WireKeyboard();
    void UpdateOutputActions();

    struct TRunSettings;
    struct TRunReport;

    void ShowSelectedSource();
    void MakeRandom();
    void ConversionRun();
    TRunSettings ReadRunSettings() const;
    void ConvertAndValidate(const TRunSettings& run, bigint::TInteger& method, TRunReport& report);
    void WriteRunReport(const TRunSettings& run, const TRunReport& report);
    void RoundTripTest();

    // Runs a handler's work; catches whatever it throws, shows a message
    // for a failure, and closes the window once the outermost handler ends
    // after a close was asked for.
    void Guarded(const std::function<void()>& work);
    // As Guarded, for long work: RunProgress and StopBtn show while it runs,
    // and a stop ends it with the line "<stoppedCaption> after <seconds> s".
    void GuardedWork(std::string_view stoppedCaption, const std::function<void()>& work);
    // As GuardedWork, for work that must not overlap another run.
    void GuardedRun(const std::function<void()>& work);

    void AddReportLine(const std::string& line);
    std::string SourceText() const;

    int handlersActive_ = 0;
    int workActive_ = 0;
    bool runInProgress_ = false;
    bool closePending_ = false;
};

}  // namespace app
