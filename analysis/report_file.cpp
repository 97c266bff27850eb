#include "analysis/report_file.h"

#include <QSaveFile>
#include <QString>
#include <QTextCodec>

#include <stdexcept>

namespace tavimo::analysis {

void WriteReportFile(const std::string& path, const std::string& text)
{
    const QString name = QString::fromStdString(path);
    auto fail = [&path](const QString& cause) {
        throw std::runtime_error("Cannot write the report file " + path + ": " +
                                 cause.toStdString() +
                                 ". An earlier file of that name is left unchanged.");
    };
    QSaveFile file(name);
    // Never fall back to writing the target in place: that is what loses an old report.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(file.errorString());
    }
    const QByteArray encoded = QTextCodec::codecForLocale()->fromUnicode(QString::fromStdString(text));
    if (file.write(encoded) != encoded.size()) {
        const QString cause = file.errorString();
        file.cancelWriting();
        fail(cause);
    }
    if (!file.commit()) {
        fail(file.errorString());
    }
}

} // namespace tavimo::analysis
