#include "app/platform_hooks.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <utility>

#include "app/byte_text.h"
#include "app/performance_counter.h"
#include "bigint/platform.h"

namespace app {
namespace {

TMessageFunction& MessageFunction() {
    static TMessageFunction show;
    return show;
}

TProgressFunction& ProgressFunction() {
    static TProgressFunction show;
    return show;
}

bool leaveRequested = false;
bool stopRequested = false;
int yieldDepth = 0;
int hostDepth = 0;
int64_t hostTicks = 0;

// Adds the time of the outermost call into the window to hostTicks.
class THostTime {
public:
    THostTime() : start_(hostDepth++ == 0 ? PerformanceCounter() : 0) {}
    ~THostTime() {
        if (--hostDepth == 0) hostTicks += PerformanceCounter() - start_;
    }
    THostTime(const THostTime&) = delete;
    THostTime& operator=(const THostTime&) = delete;

private:
    int64_t start_;
};

// Counts the yields on the stack.
class TYieldScope {
public:
    TYieldScope() { ++yieldDepth; }
    ~TYieldScope() { --yieldDepth; }
    TYieldScope(const TYieldScope&) = delete;
    TYieldScope& operator=(const TYieldScope&) = delete;

private:
    THostTime time_;
};

void ShowModalBox(const std::string& text) {
    // The engine breaks its lines with a lone CR; the box breaks on LF.
    QString shown = ToQt(text);
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Baselore"), shown);
}

char GroupSeparator() {
    const QString separator = QLocale::system().groupSeparator();
    if (separator.isEmpty()) return ',';
    const char16_t code = separator.at(0).unicode();
    // A separator outside one byte (a narrow no-break space, say) is a space.
    return code < 256 ? static_cast<char>(code) : ' ';
}

}  // namespace

void InstallPlatformHooks() {
    bigint::SetPlatform({ShowMessageBox, ProcessPendingMessages, GroupSeparator, ShowProgress});
}

void SetMessageFunction(TMessageFunction show) { MessageFunction() = std::move(show); }

void ShowMessageBox(const std::string& text) {
    if (MessageFunction()) {
        MessageFunction()(text);
    } else {
        ShowModalBox(text);
    }
}

TProgressFunction SetProgressFunction(TProgressFunction show) {
    return std::exchange(ProgressFunction(), std::move(show));
}

void ShowProgress(double fraction) {
    if (!ProgressFunction()) return;
    // A progress bar repaints at once, outside any yield.
    const THostTime inWindow;
    ProgressFunction()(fraction);
}

void ProcessPendingMessages() {
    {
        const TYieldScope inYield;
        QCoreApplication::processEvents();
    }
    if (leaveRequested) throw TLeaveRequested{};
    if (stopRequested) {
        stopRequested = false;
        throw TStopRequested{};
    }
}

void SetLeaveRequested(bool requested) { leaveRequested = requested; }

void SetStopRequested(bool requested) { stopRequested = requested; }

int YieldDepth() { return yieldDepth; }

int64_t HostTicks() { return hostTicks; }

}  // namespace app
