// The window's keyboard: the tab order, which follows the form from the
// input at the top to the run and its report at the bottom, then the note;
// Tab leaves both memos instead of typing a tab; Return in "User input"
// presses DoIt!, Return in the random size presses MakeRandomBtn; Escape
// stops the work under way.
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "app/form1.h"
#include "app/radio_group.h"
#include "app/wrap_check_box.h"

namespace app {

void TForm1::SetTabOrder() {
    const QList<QWidget*> order{Edit1,       MakeRandomBtn, Edit2,         Edit3,         SourceGrp,
                                SelectedTxt, FromBaseGrp,   ToBase1Grp,    ToBase2Grp,    OpsGrp,
                                CodeGrp,     ValidateBox,   DoItBtn,       StopBtn,       SaveOutputBtn,
                                CopyOutputBtn, Memo1,       Memo2,         Button1};
    // A group box takes no focus: its items do, and Tab stops at the
    // checked one.
    QList<QWidget*> stops;
    for (QWidget* control : order) {
        const auto* group = qobject_cast<const TRadioGroup*>(control);
        if (group == nullptr) {
            stops.append(control);
            continue;
        }
        for (int index = 0; index < group->ItemCount(); ++index) stops.append(group->Item(index));
    }
    for (qsizetype index = 1; index < stops.size(); ++index) {
        QWidget::setTabOrder(stops[index - 1], stops[index]);
    }
}

void TForm1::WireKeyboard() {
    Memo1->setTabChangesFocus(true);
    Memo2->setTabChangesFocus(true);
    connect(Edit1, &QLineEdit::returnPressed, DoItBtn, &QPushButton::click);
    connect(Edit2, &QLineEdit::returnPressed, MakeRandomBtn, &QPushButton::click);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TForm1::StopBtnClick);
}

}  // namespace app
