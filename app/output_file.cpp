#include "app/output_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace app {
namespace {

constexpr size_t ByteAlphabetSize = 256;

[[noreturn]] void Fail(const QString& path, const QString& cause) {
    throw std::runtime_error(
        ("Cannot save the output to " + path + ": " + cause).toLocal8Bit().toStdString());
}

template <typename File>
void WriteAll(File& file, std::string_view content) {
    qint64 written = 0;
    while (written < static_cast<qint64>(content.size())) {
        const qint64 step = file.write(content.data() + written, static_cast<qint64>(content.size()) - written);
        if (step <= 0) return;
        written += step;
    }
}

void WriteDirectly(const QString& path, std::string_view content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail(path, file.errorString());
    WriteAll(file, content);
    if (file.error() != QFileDevice::NoError) Fail(path, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError) Fail(path, file.errorString());
}

void WriteBesideAndRename(const QString& path, std::string_view content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) Fail(path, file.errorString());
    WriteAll(file, content);
    // commit() flushes, checks every earlier write, and renames; on any
    // failure it removes the temporary file.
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
