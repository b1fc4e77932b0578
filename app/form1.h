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

#include "app/form1_items.h"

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
class TWrapCheckBox;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // Controls, owned by the window.

    // The attribution line along the bottom edge; a click opens the maker's
    // web address.
    TClickLabel* StaticText1;
    // Fills the rest of the window and carries every other control.
    QFrame* Panel1;
    // The number the user types in, converted from the source "User Input".
    QLineEdit* Edit1;
    // Output base 1: the base the first conversion step writes.
    TItemGroup<TBaseItem>* ToBase1Grp;
    // The report: each run's input, outputs, times and validation, and the
    // round-trip test's steps.
    QPlainTextEdit* Memo1;
    // The input base: the base a run reads its input in, whatever the
    // source.
    TItemGroup<TBaseItem>* FromBaseGrp;
    // "User input", the caption left of Edit1.
    QLabel* Label1;
    // "Output", the caption above Memo1.
    QLabel* Output;
    // Output base 2: the base the second step writes, in two-step runs.
    TItemGroup<TBaseItem>* ToBase2Grp;
    // How many decimal digits the next random number has; shows the size
    // actually used.
    QLineEdit* Edit2;
    // One conversion step, or two: on from output base 1 to output base 2.
    TItemGroup<TOpsItem>* OpsGrp;
    // Whether a run converts its final output back to the input base and
    // compares the text with its input.
    TWrapCheckBox* ValidateBox;
    // Makes a random decimal number of Edit2's size and selects it as the
    // source.
    QPushButton* MakeRandomBtn;
    // The text a run converts: Edit1's, the random number, or the last run's
    // final output.
    TItemGroup<TSourceItem>* SourceGrp;
    // The first 50 characters of the random number; read-only.
    QLineEdit* Edit3;
    // The selected source, as far as DisplayPrefix shows it (all of Edit1's
    // text for "User Input"); read-only.
    QLineEdit* SelectedTxt;
    // "Selected Input:", the caption left of SelectedTxt.
    QLabel* Label2;
    // Starts a conversion run.
    QPushButton* DoItBtn;
    // The routine under test: the ConvertToBase function, TInteger's
    // ConvertBase method, or ConvertFast.
    TItemGroup<TCodeItem>* CodeGrp;
    // A fixed note: how much of each text the controls show.
    QPlainTextEdit* Memo2;
    // Hidden: starts the round trip through base 36 (form1_round_trip.cpp).
    QPushButton* Button1;
    // Hidden: the caption above Button1, naming its test.
    QLabel* Label3;
    // How far the long work under way is, by its parts; shown only while
    // it runs, below OpsGrp and CodeGrp.
    QProgressBar* RunProgress;
    // Stops the long work under way at its next yield; shown beside
    // RunProgress.
    QPushButton* StopBtn;

    // Save and Copy, above Memo1, take the last run's whole final output;
    // with no output all four are greyed out, Copy also for a byte output.
    // Writes the output to a file chosen in a dialog.
    QPushButton* SaveOutputBtn;
    // Puts the output on the clipboard.
    QPushButton* CopyOutputBtn;
    // The save with its shortcut (Ctrl+S), also in Memo1's context menu.
    QAction* SaveOutputAction;
    // The copy with its shortcut (Ctrl+Shift+C), also in Memo1's context
    // menu.
    QAction* CopyOutputAction;

    // The full texts; controls show at most DisplayPrefix of them.
    std::string RandomText;          // the last random number's decimal text
    std::string InputText;           // what the current or last run converts
    std::string Output1Text;         // the result in output base 1
    std::string Output2Text;         // the result in output base 2
    std::string CheckText;           // the final output converted back
    std::string LastOutputText;      // the last run's final output
    std::string InputAlphabet;       // the input base's digit alphabet
    std::string Output1Alphabet;     // output base 1's
    std::string Output2Alphabet;     // output base 2's
    std::string LastOutputAlphabet;  // LastOutputText's

    // Base and digit alphabet of a base group's item, or of its index; any
    // other item or index changes neither.
    static void SelectBase(TBaseItem item, int32_t& base, std::string& alphabet);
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
