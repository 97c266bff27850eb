#include "analysis/report_file.h"

#include <QSaveFile>
#include <QString>
#include <QTextCodec>

#include <stdexcept>

namespace tavimo::analysis {

void WriteWholeFile(const std::string& path, const QByteArray& bytes, const std::string& fileKind)
{
    const QString name = QString::fromStdString(path);
    auto fail = [&path, &fileKind](const QString& cause) {
        throw std::runtime_error("Cannot write the " + fileKind + " " + path + ": " + cause.toStdString() +
                                 ". An earlier file of that name is left unchanged.");
    };
    QSaveFile file(name);
    // Never fall back to writing the target in place: that is what loses an old file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(file.errorString());
    }
    if (file.write(bytes) != bytes.size()) {
        const QString cause = file.errorString();
        file.cancelWriting();
        fail(cause);
    }
    if (!file.commit()) {
        fail(file.errorString());
    }
}

void WriteReportFile(const std::string& path, const std::string& text)
{
    WriteWholeFile(path, QTextCodec::codecForLocale()->fromUnicode(QString::fromStdString(text)), "report file");
}

} // namespace tavimo::analysis
