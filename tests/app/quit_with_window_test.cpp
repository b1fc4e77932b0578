// The program ends with its window: whatever destroys the main window
// without a close (the X server for another client, the native window
// destroyed, the widget deleted), the event loop is told to end once, and
// work under way leaves at the yield where it happened.
#include <QPlainTextEdit>
#include <QWindow>
#include <functional>
#include <memory>
#include <ostream>
#include <xcb/xproto.h>

#include "app/platform_hooks.h"
#include "app/quit_with_window.h"
#include "form_fixture.h"

namespace apptest {
namespace {

// What the X server sends a client whose window another client destroyed.
xcb_destroy_notify_event_t DestroyNotify(quintptr window) {
    xcb_destroy_notify_event_t event{};
    event.response_type = XCB_DESTROY_NOTIFY;
    event.event = static_cast<xcb_window_t>(window);
    event.window = static_cast<xcb_window_t>(window);
    return event;
}

void SendNative(app::TQuitWithWindow& watch, xcb_destroy_notify_event_t event) {
    watch.nativeEventFilter("xcb_generic_event_t", &event, nullptr);
}

struct DestroyCase {
    const char* name;
    std::function<void(app::TForm1&, app::TQuitWithWindow&)> destroy;
};

void PrintTo(const DestroyCase& destroyCase, std::ostream* out) { *out << destroyCase.name; }

const DestroyCase DestroyCases[] = {
    {"NativeWindowDestroyed", [](app::TForm1& form, app::TQuitWithWindow&) { form.windowHandle()->destroy(); }},
    {"DestroyedByTheXServer",
     [](app::TForm1& form, app::TQuitWithWindow& watch) { SendNative(watch, DestroyNotify(form.winId())); }},
};

class QuitWithWindow : public FormTest, public ::testing::WithParamInterface<DestroyCase> {
protected:
    void TearDown() override {
        app::SetLeaveRequested(false);
        FormTest::TearDown();
    }
    std::unique_ptr<app::TQuitWithWindow> Watch() {
        form.show();
        return std::make_unique<app::TQuitWithWindow>(&form, [this] { ++quits; });
    }

    int quits = 0;
};

TEST_P(QuitWithWindow, AtRestQuitsAtOnceAndOnlyOnce) {
    const auto watch = Watch();
    GetParam().destroy(form, *watch);
    EXPECT_EQ(quits, 1);
    // The native window's end at exit, after the X server's, asks nothing more.
    form.windowHandle()->destroy();
    EXPECT_EQ(quits, 1);
}

TEST_P(QuitWithWindow, DuringARunLeavesItAtThatYieldAndQuits) {
    const auto watch = Watch();
    Choose(std::string(30000, '7'), Base10, Base2);
    form.Memo1->appendPlainText("old report");
    int yields = 0;
    int quitsAtDestroy = -1;
    OnEveryYield([&] {
        // The run's second yield is inside its first conversion step.
        if (++yields != 2) return;
        GetParam().destroy(form, *watch);
        quitsAtDestroy = quits;
    });
    form.DoItBtnClick();

    EXPECT_EQ(quitsAtDestroy, 1);
    EXPECT_EQ(yields, 2);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(form.RunInProgress());
    EXPECT_TRUE(form.Output1Text.empty());
    EXPECT_TRUE(ReportLines().empty());  // cleared, and no report written
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitWithWindow, ::testing::ValuesIn(DestroyCases),
                         [](const auto& info) { return std::string(info.param.name); });

using QuitWithWindowTest = FormTest;

TEST_F(QuitWithWindowTest, OtherWindowsAndOtherEventsChangeNothing) {
    form.show();
    int quits = 0;
    app::TQuitWithWindow watch(&form, [&] { ++quits; });
    SendNative(watch, DestroyNotify(form.winId() + 1));
    xcb_destroy_notify_event_t unmap = DestroyNotify(form.winId());
    unmap.response_type = XCB_UNMAP_NOTIFY;
    SendNative(watch, unmap);
    watch.nativeEventFilter("windows_generic_MSG", nullptr, nullptr);
    form.hide();
    form.show();
    EXPECT_EQ(quits, 0);
}

TEST_F(QuitWithWindowTest, DeletingTheWindowQuits) {
    auto window = std::make_unique<app::TForm1>();
    window->show();
    int quits = 0;
    app::TQuitWithWindow watch(window.get(), [&] { ++quits; });
    window.reset();
    EXPECT_EQ(quits, 1);
    app::SetLeaveRequested(false);
}

}  // namespace
}  // namespace apptest
