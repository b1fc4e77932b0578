// Gives the keyboard focus back when long work ends. Pressing Stop moves the
// focus to it, and hiding Stop would pass it on to the next control in the
// tab order, which selects all of a line edit's text (the next key press
// would replace it). Made as the work begins, the keeper notes the focused
// control and, for a line edit, its cursor and selection; destroyed while
// Stop is still shown, it returns the focus there without selecting
// anything, unless the user has put the focus on another control meanwhile.
#pragma once

#include <QPointer>
#include <QWidget>

namespace app {

class TFocusKeeper {
public:
    // stop: the button that shows only during work.
    explicit TFocusKeeper(const QWidget* stop);
    ~TFocusKeeper();
    TFocusKeeper(const TFocusKeeper&) = delete;
    TFocusKeeper& operator=(const TFocusKeeper&) = delete;

private:
    bool UserMovedFocus(const QWidget* focused) const;
    void RestoreLineEdit() const;

    const QWidget* stop_;
    QPointer<QWidget> focused_;
    int cursorPosition_ = 0;
    int selectionStart_ = -1;
    int selectionLength_ = 0;
};

}  // namespace app
