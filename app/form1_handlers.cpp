// TForm1's small handlers and the guard every handler runs its work under.
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <exception>
#include <new>

#include "app/attribution.h"
#include "app/busy_cursor.h"
#include "app/byte_text.h"
#include "app/focus_keeper.h"
#include "app/form1.h"
#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "app/report_lines.h"
#include "app/run_claim.h"
#include "app/work_progress.h"
#include "bigint/tinteger.h"

namespace app {
namespace {

// The size used when Edit2 holds no readable number; MakeRandom writes it back so the user sees
// it.
constexpr int32_t DefaultRandomSize = 100;
// Drawing the digits and reading them in take about three quarters of a
// random number's time, writing its decimal text the rest (16 ns against
// 5 ns a digit over 10 million digits on one core).
constexpr double RandomValueShare = 0.75;
constexpr char OutOfMemoryMessage[] =
    "Not enough memory to finish this operation. The window keeps its previous texts.";

// Raises a flag for as long as it lives.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    // Lowers the flag outright instead of restoring its earlier value, so scopes on one flag must
    // not nest. GuardedRun ensures this by returning when the flag is already up.
    ~TFlagScope() { flag_ = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
};

// Counts one more for as long as it lives.
class TCountScope {
public:
    // Unlike the flag, a count may nest: work started inside other work takes it from 1 to 2 and
    // back to 1, also when an exception unwinds it.
    explicit TCountScope(int& count) : count_(count) { ++count_; }
    ~TCountScope() { --count_; }
    TCountScope(const TCountScope&) = delete;
    TCountScope& operator=(const TCountScope&) = delete;

private:
    int& count_;
};

// The digit for a value is the byte of that value, so position 0 holds a zero byte. The alphabet
// must travel with its length; read as a C string it would be empty.
std::string ByteAlphabet() {
    std::string alphabet(256, '\0');
    for (int value = 0; value < 256; ++value) {
        alphabet[static_cast<size_t>(value)] = static_cast<char>(value);
    }
    return alphabet;
}

}  // namespace

void TForm1::SelectBase(TBaseItem item, int32_t& base, std::string& alphabet) {
    switch (item) {
        case TBaseItem::Base2: alphabet = "01"; break;
        case TBaseItem::Base8: alphabet = "01234567"; break;
        case TBaseItem::Base10: alphabet = "0123456789"; break;
        case TBaseItem::Base16: alphabet = "0123456789abcdef"; break;
        case TBaseItem::Base256: alphabet = ByteAlphabet(); break;
        default: return;
    }
    // Taken from the alphabet just assigned, so the two cannot disagree: sixteen characters give
    // base 16. The default case returns earlier, so an old alphabet is never measured.
    base = static_cast<int32_t>(alphabet.size());
}

void TForm1::SelectBase(int32_t index, int32_t& base, std::string& alphabet) {
    SelectBase(static_cast<TBaseItem>(index), base, alphabet);
}

// The qualifier is needed: a plain DisplayPrefix would find this member again and call itself
// without end.
std::string TForm1::DisplayPrefix(std::string_view text) { return app::DisplayPrefix(text); }

// Handlers can nest through yields, and the count tells the outermost. bad_alloc is caught before
// its base class, std::exception, to get its own message. The count drops only after the catches,
// so a close arriving while a message is open is still put off.
void TForm1::Guarded(const std::function<void()>& work) {
    ++handlersActive_;
    try {
        work();
    } catch (const TLeaveRequested&) {
        // The window is closing; the work has unwound and gives nothing.
    } catch (const std::bad_alloc&) {
        ShowMessageBox(OutOfMemoryMessage);
    } catch (const std::exception& error) {
        ShowMessageBox(error.what());
    } catch (...) {
        ShowMessageBox("Unexpected failure; the operation was abandoned.");
    }
    --handlersActive_;
    // An inner handler, ending at a count of 1 or more, leaves the requests alone, because the
    // work below it has yet to see them.
    if (handlersActive_ > 0) return;
    // A stop asked for beside a close, or as the work ended, stops nothing.
    SetStopRequested(false);
    if (closePending_) {
        // Both are reset before close(), which runs closeEvent at once, now with a count of zero.
        // A leave request left up could reach later work.
        closePending_ = false;
        SetLeaveRequested(false);
        close();
    }
}

// A stop is caught here, at the innermost work, so outer work carries on; a leave request passes
// through to Guarded. The catch lies within the life of progress, whose elapsed time it reads. The
// locals end in reverse order, so the focus returns before progress is destroyed.
void TForm1::GuardedWork(std::string_view stoppedCaption, const std::function<void()>& work) {
    Guarded([&] {
        const TWorkProgress progress(RunProgress, StopBtn);
        // Gives the focus back while Stop still shows, before hiding it would move it.
        const TFocusKeeper focus(StopBtn);
        const TCountScope working(workActive_);
        try {
            work();
        } catch (const TStopRequested&) {
            AddReportLine(StoppedLine(stoppedCaption, progress.ElapsedSeconds()));
        }
    });
}

// A refused run returns before any guard, so nothing shows or changes. The flag and the claim live
// inside the work, so they are released before a stop is reported.
void TForm1::GuardedRun(const std::function<void()>& work) {
    if (runInProgress_ || TRunClaim::Held()) return;
    GuardedWork("Stopped", [&] {
        const TFlagScope running(runInProgress_);
        const TRunClaim claim;
        work();
    });
    // Reached after success, stop and failure alike, since the guards let none of those exceptions
    // out.
    UpdateOutputActions();
}

void TForm1::Edit1Change() {
    Guarded([this] {
        // With another source selected, SelectedTxt shows the random number or the last output,
        // which typing in Edit1 must not replace.
        if (SourceGrp->Selected() == TSourceItem::UserInput) ShowSelectedSource();
    });
}

void TForm1::SourceGrpClick() {
    Guarded([this] { ShowSelectedSource(); });
}

void TForm1::MakeRandomBtnClick() {
    // Not a GuardedRun, so it is accepted during a run as well: it then nests inside one of the
    // run's yields, and Stop ends it first.
    GuardedWork("Stopped making a random number", [this] { MakeRandom(); });
}

void TForm1::StaticText1Click() {
    Guarded([] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(AttributionAddress))); });
}

void TForm1::DoItBtnClick() {
    GuardedRun([this] { ConversionRun(); });
}

void TForm1::Button1Click() {
    GuardedRun([this] { RoundTripTest(); });
}

void TForm1::StopBtnClick() {
    // Without the check, a Stop or Escape at rest would leave a request standing for the next work
    // to meet.
    if (workActive_ > 0) SetStopRequested(true);
}

void TForm1::ShowSelectedSource() {
    switch (SourceGrp->Selected()) {
        case TSourceItem::UserInput: SelectedTxt->setText(Edit1->text()); break;
        case TSourceItem::CurrentRandom:
            SelectedTxt->setText(ToQt(DisplayPrefix(RandomText)));
            break;
        case TSourceItem::CurrentOutput:
            SelectedTxt->setText(ToQt(DisplayPrefix(LastOutputText)));
            break;
        default: break;
    }
}

// Builds the number's text in a local and stores it only when complete. A stop, a close or a lack
// of memory on the way leaves RandomText, Edit3 and the selected source as they were.
void TForm1::MakeRandom() {
    TBusyCursor busy;
    bool valid = false;
    // Empty text, "12x" and "3000000000", which overflows an int, all clear valid and give 100
    // digits.
    int32_t size = Edit2->text().toInt(&valid, 10);
    if (!valid) size = DefaultRandomSize;
    Edit2->setText(QString::number(size));

    std::string text;
    {
        const auto parts = ProgressParts({RandomValueShare, 1.0 - RandomValueShare});
        bigint::TInteger random(0);
        {
            const TProgressPhase drawing(RunProgress, "Random number", parts[0]);
            random.AssignRandom(size);
        }
        const TProgressPhase writing(RunProgress, "Random number", parts[1]);
        random.ToDecimalString(0, text);
    }
    RandomText = std::move(text);
    Edit3->setText(ToQt(DisplayPrefix(RandomText)));
    // RandomText is already stored, so a handler that this selection sets off shows the new
    // number. The next line sets SelectedTxt directly, which also covers Current Random being
    // selected before.
    SourceGrp->Select(TSourceItem::CurrentRandom);
    SelectedTxt->setText(Edit3->text());
}

}  // namespace app
