/*
 * Produces the text report of an AHP run and puts it on disk. FormatReport builds the complete
 * text in memory, and WriteReportFile encodes it and swaps it in for the old file. Only the
 * finished string passes between them, so a failure while formatting comes before any file is
 * touched.
 */
#include "wizard/weights/report_file.h"

#include <QSaveFile>
#include <QString>
#include <QTextCodec>

#include <stdexcept>

namespace tavimo::wizard {

namespace {
const std::string kLineEnd = "\r\n";
}

// ahpResult is read as one zero-based vector: for n criteria the eigenvalues start at 0, the
// eigenvector at n and the weights at 2n, and CR is the last element. With n = 3 the weights are
// elements 6 to 8. Since n comes from criteria, both must stem from the same computation, in the
// same order.
std::string FormatReport(const std::vector<state::CriterionRecord>& criteria, const GridTexts& grid,
                         const core::Vector& ahpResult, const NumberFormatter& numberText)
{
    const int n = static_cast<int>(criteria.size());
    std::string report;
    auto line = [&report](const std::string& text) { report += text + kLineEnd; };
    auto numbers = [&](int first) {
        for (int i = 0; i < n; ++i) {
            line(numberText(ahpResult(first + i)));
        }
    };

    line("[Criteria & LayerSource (clsfd.)]");
    for (const auto& criterion : criteria) {
        line(criterion.descriptor + "\t" + criterion.layerName);
    }
    line("");
    line("[Preference Matrix]");
    for (const auto& row : grid) {
        std::string cells;
        for (const auto& cell : row) {
            cells += cell + "\t";
        }
        // Drops the tab after the last cell; a row without cells has none, and pop_back on an
        // empty string is undefined.
        if (!cells.empty()) {
            cells.pop_back();
        }
        line(cells);
    }
    line("");
    line("[*****AHP results*****]");
    line("[Eigenvalues]");
    numbers(0);
    line("");
    line("[Eigenvector of largest Eigenvalue]");
    numbers(n);
    line("");
    line("[criteria weights]");
    for (int i = 0; i < n; ++i) {
        line(numberText(ahpResult(2 * n + i)) + "\t(" +
             criteria[static_cast<std::size_t>(i)].descriptor + ")");
    }
    line("");
    line("[consistency ratio CR]");
    line(numberText(ahpResult(ahpResult.upperBound())));
    line("(Revision of preference values is recommended if CR > 0.1)");
    return report;
}

void WriteReportFile(const std::string& path, const std::string& text)
{
    const QString name = QString::fromStdString(path);
    // Throws on every call, so the code after a failed step is not reached.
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
    // A short write counts as a failure too. The cause is read before cancelWriting, so that
    // cancelling cannot change it.
    if (file.write(encoded) != encoded.size()) {
        const QString cause = file.errorString();
        file.cancelWriting();
        fail(cause);
    }
    // The target is replaced only here; buffered data may be flushed at this point as well, so a
    // full disk can first show up now.
    if (!file.commit()) {
        fail(file.errorString());
    }
}

} // namespace tavimo::wizard
