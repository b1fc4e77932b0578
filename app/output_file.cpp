#include "app/output_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace app {
namespace {

constexpr size_t ByteAlphabetSize = 256;

[[noreturn]] void Fail(const QString& path, const QString& cause) {
    throw std::runtime_error(
        ("Cannot save the output to " + path + ": " + cause).toLocal8Bit().toStdString());
}

// Writes everything or fails. The device is unbuffered: a buffered QSaveFile
// drops what a full disk refuses partway through a flush and still commits.
template <typename File>
void WriteAll(File& file, const QString& path, std::string_view content) {
    const auto size = static_cast<qint64>(content.size());
    qint64 written = 0;
    while (written < size) {
        const qint64 step = file.write(content.data() + written, size - written);
        if (step <= 0) break;
        written += step;
    }
    if (written == size) return;
    const QString cause = file.error() != QFileDevice::NoError ? file.errorString()
                                                                : QString::fromLocal8Bit(std::strerror(errno));
    if constexpr (std::is_same_v<File, QSaveFile>) file.cancelWriting();
    Fail(path, cause);
}

void WriteDirectly(const QString& path, std::string_view content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail(path, file.errorString());
    WriteAll(file, path, content);
    file.close();
    if (file.error() != QFileDevice::NoError) Fail(path, file.errorString());
}

void WriteBesideAndRename(const QString& path, std::string_view content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail(path, file.errorString());
    WriteAll(file, path, content);
    // commit() syncs and closes the temporary file, then renames it; on any
    // failure it removes it.
    if (!file.commit()) Fail(path, file.errorString());
}

}  // namespace

bool IsTextAlphabet(std::string_view alphabet) { return alphabet.size() != ByteAlphabetSize; }

std::string OutputFileContent(std::string_view output, std::string_view alphabet) {
    std::string content(output);
    if (IsTextAlphabet(alphabet)) content += '\n';
    return content;
}

void WriteWholeFile(const QString& path, std::string_view content) {
    const QFileInfo target(path);
    // QFileInfo follows symbolic links: this is the file they lead to.
    if (target.exists() && !target.isFile() && !target.isDir()) {
        WriteDirectly(path, content);
    } else {
        WriteBesideAndRename(path, content);
    }
}

}  // namespace app
