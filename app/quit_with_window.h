// Ends the application when its main window is destroyed, however that
// happens: the X server destroying it for another client (as
// `xdotool windowclose` does; Qt does not turn that into a close), the
// native window destroyed inside the program, or the widget deleted. No
// close request comes first, so nothing can be asked or refused: the work
// under way leaves at its next yield, as it does on a close, and the event
// loop is told to end with status 0 once the work has unwound.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace app {

class TQuitWithWindow : public QObject, public QAbstractNativeEventFilter {
public:
    using TQuitFunction = std::function<void()>;

    // Watches window, which must be a shown top-level widget; quit ends the
    // event loop (QCoreApplication::exit(0) unless a test puts another in
    // its place). It is called at most once.
    explicit TQuitWithWindow(QWidget* window, TQuitFunction quit = {});
    ~TQuitWithWindow() override;
    TQuitWithWindow(const TQuitWithWindow&) = delete;
    TQuitWithWindow& operator=(const TQuitWithWindow&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WindowGone();

    QPointer<QObject> nativeWindow_;
    quintptr windowId_;
    TQuitFunction quit_;
    bool gone_ = false;
};

}  // namespace app
