/*
 * Turns a left release inside the label into Click, then hands each release on to QLabel; one
 * dragged outside first emits nothing.
 */
#include "app/click_label.h"

#include <QMouseEvent>

namespace app {

TClickLabel::TClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Click();
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace app
