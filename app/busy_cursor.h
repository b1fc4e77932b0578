// The busy cursor for as long as the guard lives; guards nest, so a random
// number made during a run restores the run's busy cursor, not the arrow.
#pragma once

#include <QApplication>
#include <QCursor>

namespace app {

class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace app
