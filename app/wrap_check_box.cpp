/*
 * Puts a bare check box and a word-wrapping label in one row, with the check box alone holding the
 * state. An event filter on the label turns clicks there into toggles of the box.
 */
#include "app/wrap_check_box.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace app {

TWrapCheckBox::TWrapCheckBox(const QString& caption, QWidget* parent)
    : QWidget(parent), box_(new QCheckBox(this)), caption_(new QLabel(caption, this)) {
    caption_->setWordWrap(true);
    caption_->installEventFilter(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);
    row->addWidget(box_, 0, Qt::AlignVCenter);
    row->addWidget(caption_, 1);
    // Focus given to this widget, by code or by a label's buddy, lands on the box.
    setFocusProxy(box_);
}

bool TWrapCheckBox::IsChecked() const { return box_->isChecked(); }

void TWrapCheckBox::SetChecked(bool checked) { box_->setChecked(checked); }

bool TWrapCheckBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == caption_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && isEnabled()) {
        box_->setFocus(Qt::MouseFocusReason);
        box_->toggle();
        // True ends the event here, so the label never handles a release that has toggled the box.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace app
