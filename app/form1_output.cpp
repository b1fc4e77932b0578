// The last run's whole final output out of the window: "Save output..."
// (Ctrl+S) writes it to a file, "Copy output" (Ctrl+Shift+C) puts a text
// output on the clipboard. Both are actions shared by their buttons, their
// shortcuts and the report's context menu, and are greyed out while there is
// no output; a byte output (base 256) can be saved but not copied. The
// buttons sit right-aligned with Memo1 in the free row above it, beside the
// "Output" label.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/byte_text.h"
#include "app/form1.h"
#include "app/output_file.h"
#include "app/save_file_dialog.h"

namespace app {
namespace {

constexpr int OutputButtonsTop = 184;
constexpr int OutputButtonWidth = 95;
constexpr int OutputButtonHeight = 25;
constexpr int OutputButtonGap = 7;
constexpr int ReportRight = 753;  // Memo1's right edge

QAction* NewAction(QWidget* window, const QString& text, const QKeySequence& shortcut) {
    auto* action = new QAction(text, window);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(false);
    window->addAction(action);
    return action;
}

// A button that triggers action and is greyed out with it.
QPushButton* NewActionButton(QWidget* panel, QAction* action, const char* name, int left) {
    auto* button = new QPushButton(action->text(), panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, OutputButtonsTop, OutputButtonWidth, OutputButtonHeight);
    button->setEnabled(action->isEnabled());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
    return button;
}

}  // namespace

void TForm1::BuildOutputControls() {
    SaveOutputAction = NewAction(this, QStringLiteral("Save output..."), QKeySequence::Save);
    CopyOutputAction = NewAction(this, QStringLiteral("Copy output"),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(SaveOutputAction, &QAction::triggered, this, &TForm1::SaveOutputBtnClick);
    connect(CopyOutputAction, &QAction::triggered, this, &TForm1::CopyOutputBtnClick);

    const int copyLeft = ReportRight - OutputButtonWidth;
    const int saveLeft = copyLeft - OutputButtonGap - OutputButtonWidth;
    SaveOutputBtn = NewActionButton(Panel1, SaveOutputAction, "SaveOutputBtn", saveLeft);
    CopyOutputBtn = NewActionButton(Panel1, CopyOutputAction, "CopyOutputBtn", copyLeft);

    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        QMenu* menu = ReportMenu(position);
        menu->exec(Memo1->viewport()->mapToGlobal(position));
        delete menu;
    });
}

QMenu* TForm1::ReportMenu(const QPoint& position) {
    QMenu* menu = Memo1->createStandardContextMenu(position);
    menu->addSeparator();
    menu->addAction(SaveOutputAction);
    menu->addAction(CopyOutputAction);
    return menu;
}

void TForm1::UpdateOutputActions() {
    SaveOutputAction->setEnabled(!LastOutputText.empty());
    CopyOutputAction->setEnabled(!LastOutputText.empty() && IsTextAlphabet(LastOutputAlphabet));
}

void TForm1::SaveOutputBtnClick() {
    Guarded([this] {
        if (!SaveOutputAction->isEnabled()) return;
        const QString suggested =
            IsTextAlphabet(LastOutputAlphabet) ? QStringLiteral("output.txt") : QStringLiteral("output.bin");
        const QString path = ChooseSaveFile(this, suggested);
        if (path.isEmpty()) return;
        WriteWholeFile(path, OutputFileContent(LastOutputText, LastOutputAlphabet));
    });
}

void TForm1::CopyOutputBtnClick() {
    Guarded([this] {
        if (!CopyOutputAction->isEnabled()) return;
        QGuiApplication::clipboard()->setText(ToQt(LastOutputText));
    });
}

}  // namespace app
