// Three ways a window goes without a close event, three signs of it: an X
// DestroyNotify for the window's id, seen by a native event filter before
// Qt drops it; the platform surface about to be destroyed, sent to the
// QWindow however its native window ends; the widget's own destroyed
// signal, for a window deleted before it ever had a native window.
#include "app/quit_with_window.h"

#include <QCoreApplication>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>
#include <xcb/xproto.h>

#include "app/platform_hooks.h"

namespace app {
namespace {

constexpr uint8_t XcbEventTypeMask = 0x7f;  // the top bit marks a sent event

}  // namespace

TQuitWithWindow::TQuitWithWindow(QWidget* window, TQuitFunction quit)
    : windowId_(window->winId()), quit_(std::move(quit)) {
    if (!quit_) quit_ = [] { QCoreApplication::exit(0); };
    nativeWindow_ = window->windowHandle();
    if (nativeWindow_) nativeWindow_->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this] { WindowGone(); });
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TQuitWithWindow::~TQuitWithWindow() {
    if (nativeWindow_) nativeWindow_->removeEventFilter(this);
}

bool TQuitWithWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & XcbEventTypeMask) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (destroyed->window == windowId_) WindowGone();
    return false;
}

bool TQuitWithWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nativeWindow_ && event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
        WindowGone();
    }
    return QObject::eventFilter(watched, event);
}

void TQuitWithWindow::WindowGone() {
    if (gone_) return;
    gone_ = true;
    // Work on the stack leaves at its next yield; nothing runs after it.
    SetLeaveRequested(true);
    quit_();
}

}  // namespace app
