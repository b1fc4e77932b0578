// Stands in for the desktop's browser: records every address it is asked to open.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace apptest {

class TUrlRecorder : public QObject {
    Q_OBJECT

public slots:
    void Open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

}  // namespace apptest
