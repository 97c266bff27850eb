#pragma once

// The area table of a classified study as the study runner writes it (CSV: class, label,
// lower, upper, cells, hectares, percent_of_studied_area, percent_of_grid), read back for a
// window, and as a table to paste elsewhere.

#include <QString>

#include <string>
#include <vector>

namespace tavimo::app {

struct AreaRow {
    QString classValue; // "1", ...; 254 the excluded cells, 255 the cells without a result
    QString label;
    QString lower;
    QString upper;
    QString cells;
    QString hectares;
    QString percentOfStudied; // empty for the excluded and no-data rows
    QString percentOfGrid;
};

// The rows of the CSV text, header left out; quoted fields as CSV quotes them. Throws
// std::runtime_error naming file when a row does not have the table's eight fields.
std::vector<AreaRow> readAreaTable(const std::string& text, const std::string& file);

// The rows under a header line, tab-separated, one line each: what a spreadsheet takes.
QString areaTableText(const QStringList& header, const std::vector<AreaRow>& rows);

} // namespace tavimo::app
