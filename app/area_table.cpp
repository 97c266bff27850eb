/*
 * Reads the CSV area table into rows of text and writes such rows out again as tab-separated
 * lines. Reading first cuts the text into lines and then each line into fields, so a field ends
 * with its line at the latest. Values stay strings throughout; no number is parsed.
 */
#include "app/area_table.h"

#include <QStringList>

#include <sstream>
#include <stdexcept>

namespace tavimo::app {

namespace {

constexpr int kFields = 8;

// One CSV line's fields: a quoted field may hold commas and doubled quotes.
QStringList csvFields(const std::string& line)
{
    QStringList fields;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A doubled quote inside a quoted field stands for one quote, and the second is
            // skipped: "a ""b"", c" yields the single field a "b", c.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields << QString::fromStdString(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here; a line ending in a comma thus gets an
    // empty last field.
    fields << QString::fromStdString(field);
    return fields;
}

} // namespace

std::vector<AreaRow> readAreaTable(const std::string& text, const std::string& file)
{
    std::vector<AreaRow> rows;
    std::istringstream lines(text);
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        // getline removes only the line feed; a carriage return would otherwise stay in
        // percentOfGrid.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (header || line.empty()) {
            header = false;
            continue;
        }
        const QStringList f = csvFields(line);
        // The count must be settled before f[0] to f[7] are read.
        if (f.size() != kFields) {
            throw std::runtime_error("The area table " + file + " has a row of " + std::to_string(f.size()) +
                                     " fields instead of " + std::to_string(kFields) + ": " + line);
        }
        rows.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]});
    }
    return rows;
}

QString areaTableText(const QStringList& header, const std::vector<AreaRow>& rows)
{
    QString text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const AreaRow& row : rows) {
        text += QStringList{row.classValue,       row.label,        row.lower, row.upper, row.cells, row.hectares,
                            row.percentOfStudied, row.percentOfGrid}
                    .join(QLatin1Char('\t')) +
                QLatin1Char('\n');
    }
    return text;
}

} // namespace tavimo::app
