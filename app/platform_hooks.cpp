#include "app/platform_hooks.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <utility>

#include "app/byte_text.h"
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
    if (ProgressFunction()) ProgressFunction()(fraction);
}

void ProcessPendingMessages() {
    QCoreApplication::processEvents();
    if (leaveRequested) throw TLeaveRequested{};
    if (stopRequested) {
        stopRequested = false;
        throw TStopRequested{};
    }
}

void SetLeaveRequested(bool requested) { leaveRequested = requested; }

void SetStopRequested(bool requested) { stopRequested = requested; }

}  // namespace app
