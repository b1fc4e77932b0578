/*
 * Asks for a save path through a replaceable function, or through Qt's file dialog while none is
 * set.
 */
#include "app/save_file_dialog.h"

#include <QFileDialog>
#include <utility>

namespace app {
namespace {

TSaveFileChooser& Chooser() {
    static TSaveFileChooser choose;
    return choose;
}

}  // namespace

void SetSaveFileChooser(TSaveFileChooser choose) { Chooser() = std::move(choose); }

QString ChooseSaveFile(QWidget* parent, const QString& suggestedName) {
    // An empty function tests false, so setting one brings the dialog back.
    if (Chooser()) return Chooser()(parent, suggestedName);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save output"), suggestedName);
}

}  // namespace app
