// Where "Save output..." asks for a file name. By default a modal file
// dialog; tests put a function in its place that answers at once.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace app {

// The chosen path, or an empty one when the user cancelled.
using TSaveFileChooser = std::function<QString(QWidget* parent, const QString& suggestedName)>;

// An empty function restores the dialog.
void SetSaveFileChooser(TSaveFileChooser choose);
QString ChooseSaveFile(QWidget* parent, const QString& suggestedName);

}  // namespace app
