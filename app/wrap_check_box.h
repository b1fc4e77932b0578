// A check box whose caption wraps onto as many lines as the box's width needs.
// The caption is a word-wrapping label beside a bare check box; clicking the
// caption toggles the box, as clicking a check box's own text does.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace app {

class TWrapCheckBox : public QWidget {
    Q_OBJECT

public:
    TWrapCheckBox(const QString& caption, QWidget* parent = nullptr);

    bool IsChecked() const;
    void SetChecked(bool checked);
    QCheckBox* Box() const { return box_; }
    QLabel* Caption() const { return caption_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* box_;
    QLabel* caption_;
};

}  // namespace app
