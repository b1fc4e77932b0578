#include "app/focus_keeper.h"

#include <QApplication>
#include <QLineEdit>

namespace app {

TFocusKeeper::TFocusKeeper(const QWidget* stop) : stop_(stop), focused_(QApplication::focusWidget()) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(focused_.data())) {
        cursorPosition_ = edit->cursorPosition();
        selectionStart_ = edit->selectionStart();
        selectionLength_ = static_cast<int>(edit->selectedText().size());
    }
}

TFocusKeeper::~TFocusKeeper() {
    QWidget* focused = QApplication::focusWidget();
    if (focused_.isNull() || focused == focused_ || UserMovedFocus(focused)) return;
    // Not a tab or shortcut reason: a line edit would select all its text.
    focused_->setFocus(Qt::OtherFocusReason);
    RestoreLineEdit();
}

// Focus on a control of the same window, other than Stop, got there by the
// user's own choice during the work.
bool TFocusKeeper::UserMovedFocus(const QWidget* focused) const {
    return focused != nullptr && focused != stop_ && focused->isVisible() &&
           focused->window() == focused_->window();
}

void TFocusKeeper::RestoreLineEdit() const {
    auto* edit = qobject_cast<QLineEdit*>(focused_.data());
    if (edit == nullptr) return;
    if (selectionStart_ < 0) {
        edit->setCursorPosition(cursorPosition_);
    } else if (cursorPosition_ == selectionStart_) {
        // The cursor stood at the selection's start: select backwards.
        edit->setSelection(selectionStart_ + selectionLength_, -selectionLength_);
    } else {
        edit->setSelection(selectionStart_, selectionLength_);
    }
}

}  // namespace app
