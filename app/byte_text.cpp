/*
 * Copies text across the Qt boundary by explicit length, so a zero byte inside it does not end it.
 */
#include "app/byte_text.h"

#include <QByteArray>

namespace app {

QString ToQt(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string FromQt(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace app
