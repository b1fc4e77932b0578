/*
 * Adds a button and a shortcut to the main form, both of which lead to OpenCompareWindow. No
 * pointer to the comparison window is stored: it is a direct child of the form, so a search among
 * the children finds it on later calls, and the form's destruction takes it along.
 */
#include "app/compare_opener.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

#include "app/compare_window.h"
#include "app/form1.h"
#include "app/wrap_check_box.h"

namespace app {
namespace {

// Right of CodeGrp, below ValidateBox, above the row of DoItBtn: empty on
// Panel1 otherwise.
constexpr int ButtonLeft = 733;
constexpr int ButtonTop = 458;
constexpr int ButtonWidth = 150;
constexpr int ButtonHeight = 25;

}  // namespace

void AddCompareRoutines(TForm1& form) {
    auto* button = new QPushButton(QStringLiteral("Compare routines..."), form.Panel1);
    button->setObjectName(QStringLiteral("CompareBtn"));
    button->setGeometry(ButtonLeft, ButtonTop, ButtonWidth, ButtonHeight);
    button->setToolTip(QStringLiteral("Time every routine over a range of sizes (Ctrl+K)"));
    // Tab reaches it after ValidateBox, before DoItBtn, as it sits.
    QWidget::setTabOrder(form.ValidateBox->Box(), button);
    QWidget::setTabOrder(button, form.DoItBtn);
    // The form is the context object, so the connection ends with it and the captured reference is
    // not used afterwards.
    QObject::connect(button, &QPushButton::clicked, &form, [&form] { OpenCompareWindow(form); });
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &form);
    QObject::connect(shortcut, &QShortcut::activated, &form, [&form] { OpenCompareWindow(form); });
}

TCompareWindow* OpenCompareWindow(TForm1& form) {
    auto* window = form.findChild<TCompareWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr) window = new TCompareWindow(&form);
    // The window may be hidden, or open behind another one; the three calls together cover both.
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace app
