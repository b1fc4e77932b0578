// A line of text that acts as a link: hand cursor, and Click when the left
// mouse button is released over it.
#pragma once

#include <QLabel>

namespace app {

class TClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit TClickLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace app
