/*
 * Turns the text of a matrix file into a square matrix: each line is split into cells, each cell
 * is read and checked as a preference value, and the shape is judged once the rows are gathered.
 * The first problem found ends the reading with a MatrixFileError that names the file and, where
 * known, the line and column. Diagonal and mirror cells are taken as written and pass the same
 * checks as the others.
 */
#include "analysis/preference_matrix_file.h"

#include "analysis/message_language.h"
#include "input/printable_text.h"
#include "input/text_file.h"

#include <cctype>
#include <cmath>
#include <istream>
#include <sstream>
#include <vector>

namespace tavimo::analysis {

namespace {

constexpr char kSeparators[] = ",; \t";

// A cell's text and where it began, kept for the error messages. The column counts bytes, so a tab
// counts as one.
struct Cell {
    std::string text;
    int column; // 1-based
};

// Splits a line into its cells. Runs of blanks and tabs count as one separator, and may
// surround a comma or semicolon; two commas or semicolons in a row leave an empty cell.
std::vector<Cell> splitCells(const std::string& line)
{
    std::vector<Cell> cells;
    std::size_t position = line.find_first_not_of(" \t");
    // Blanks leave this flag alone, which is how they can surround a comma. In "1, ,3" the first
    // comma sets it, the blank is skipped, and the second comma finds it still set and adds an
    // empty cell at column 4.
    bool expectCell = true; // after the start of the line or after a comma/semicolon
    while (position < line.size()) {
        const char c = line[position];
        if (c == ' ' || c == '\t') {
            ++position;
            continue;
        }
        if (c == ',' || c == ';') {
            if (expectCell)
                cells.push_back({"", static_cast<int>(position) + 1});
            expectCell = true;
            ++position;
            continue;
        }
        std::size_t end = line.find_first_of(kSeparators, position);
        if (end == std::string::npos)
            end = line.size();
        cells.push_back({line.substr(position, end - position), static_cast<int>(position) + 1});
        expectCell = false;
        position = end;
    }
    // A trailing comma or semicolon leaves an empty last cell.
    if (expectCell && !cells.empty())
        cells.push_back({"", static_cast<int>(line.size()) + 1});
    return cells;
}

// Only a # that comes first makes a comment. In "1 3 # note" it is a cell like the others and is
// refused as not a number.
bool isIgnored(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}

// cellValue relies on [[noreturn]]: the failing cases of its switch have no break.
[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw MatrixFileError(where + ": " + what);
}

// Gives "name:3:7", or "name:3" when column is 0, for a problem of the whole row.
std::string at(const std::string& fileName, int line, int column = 0)
{
    std::string where = fileName + ":" + std::to_string(line);
    if (column > 0)
        where += ":" + std::to_string(column);
    return where;
}

// The checks run from the particular to the general so that the message fits. NaN, zero and
// negative values would all fail the scale test too, but would then be reported only as off the
// scale.
double cellValue(const Cell& cell, const std::string& fileName, int lineNumber)
{
    const std::string where = at(fileName, lineNumber, cell.column);
    if (cell.text.empty())
        fail(where,
             translated(QT_TRANSLATE_NOOP("tavimo::analysis", "empty cell; every cell needs a preference value")));
    const std::string quoted = "'" + input::echoed(cell.text) + "'";
    double value = 0;
    switch (parseCellValue(cell.text, value)) {
    case CellReading::NotANumber:
        fail(where, translated(QT_TRANSLATE_NOOP(
                                   "tavimo::analysis",
                                   "%1 is not a number; write a number such as 3 or 0.25, or a fraction such as 1/3"),
                               {quoted}));
    case CellReading::DivisionByZero:
        fail(where, translated(QT_TRANSLATE_NOOP("tavimo::analysis", "%1 divides by zero"), {quoted}));
    case CellReading::Number:
        break;
    }
    if (!std::isfinite(value))
        fail(where, translated(QT_TRANSLATE_NOOP("tavimo::analysis", "%1 is not a finite number"), {quoted}));
    if (value <= 0)
        fail(where, translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                 "%1 is not positive; preference values are greater than 0"),
                               {quoted}));
    // 1/9 is about 0.111 and passes the lower bound of 0.11; 0.1 and 9.5 are refused.
    if (!isOnSaatyScale(value))
        fail(where, translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                 "%1 is off Saaty's scale; a preference value lies from 1/9 to 9"),
                               {quoted}));
    return value;
}

// Singular and plural are separate texts, so that each can be translated as a whole. The result
// becomes a word of a longer message.
std::string rowsText(std::size_t count)
{
    return translated(count == 1 ? QT_TRANSLATE_NOOP("tavimo::analysis", "%1 row")
                                 : QT_TRANSLATE_NOOP("tavimo::analysis", "%1 rows"),
                      {std::to_string(count)});
}

} // namespace

core::Matrix ReadPreferenceMatrix(std::istream& in, const std::string& fileName)
{
    std::vector<std::vector<double>> rows;
    int firstRowLine = 0;
    int lineNumber = 0;
    std::string line;
    while (std::getline(in, line)) {
        // Ignored lines count too, so the number matches what an editor shows.
        ++lineNumber;
        // Left in place, the mark would become part of the first cell, or hide a # that opens the
        // line.
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3); // a UTF-8 byte order mark, as some editors write
        // getline leaves the \r of a Windows line ending. It is no separator here, so it would
        // stay in the last cell and make it unreadable as a number.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (isIgnored(line))
            continue;
        std::vector<double> row;
        const std::vector<Cell> cells = splitCells(line);
        // Checked before any cell is read: a row of a million cells says so at its 21st.
        if (cells.size() > static_cast<std::size_t>(kMaxCriteria))
            fail(at(fileName, lineNumber, cells[kMaxCriteria].column),
                 translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                              "more than %1 cells in this row; at most %1 criteria are supported"),
                            {std::to_string(kMaxCriteria)}));
        // Cells are read before the row's length is compared, so a bad cell is reported ahead of a
        // wrong count.
        for (const Cell& cell : cells)
            row.push_back(cellValue(cell, fileName, lineNumber));
        // The first row sets the width for the rest. Its line is remembered because comments or
        // blank lines may come before it.
        if (rows.empty()) {
            firstRowLine = lineNumber;
        } else if (row.size() != rows.front().size()) {
            fail(at(fileName, lineNumber),
                 translated(
                     QT_TRANSLATE_NOOP(
                         "tavimo::analysis",
                         "this row has %1 cells, the first row (line %2) has %3; the matrix must be square"),
                     {std::to_string(row.size()), std::to_string(firstRowLine), std::to_string(rows.front().size())}));
        }
        rows.push_back(std::move(row));
        // Tested as each row arrives, so a long file is refused at its 21st row.
        if (rows.size() > static_cast<std::size_t>(kMaxCriteria))
            fail(at(fileName, lineNumber),
                 translated(
                     QT_TRANSLATE_NOOP("tavimo::analysis", "more than %1 rows; at most %1 criteria are supported"),
                     {std::to_string(kMaxCriteria)}));
    }
    // The loop ends in the same way at the end of the input and on a read error; without this
    // test, the rows read so far could pass for a whole matrix.
    if (in.bad())
        fail(fileName, translated(QT_TRANSLATE_NOOP("tavimo::analysis", "cannot read the file")));

    if (rows.empty())
        fail(fileName, translated(QT_TRANSLATE_NOOP(
                           "tavimo::analysis", "no matrix found; write one row of the preference matrix per line")));
    // Every row has the width of the first by now, so comparing that one with the number of rows
    // settles squareness.
    const std::size_t columns = rows.front().size();
    if (columns != rows.size())
        fail(fileName,
             translated(
                 QT_TRANSLATE_NOOP(
                     "tavimo::analysis",
                     "the matrix has %1 of %2 cells; it must be square, with as many cells in a row as there are rows"),
                 {rowsText(rows.size()), std::to_string(columns)}));
    // Only a matrix of one cell gets this far and fails, since an empty or oblong one was refused
    // above.
    if (rows.size() < static_cast<std::size_t>(kMinCriteria))
        fail(fileName,
             translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the matrix has %1; AHP needs at least %2 criteria"),
                        {rowsText(rows.size()), std::to_string(kMinCriteria)}));

    const int n = static_cast<int>(rows.size());
    core::Matrix matrix(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            matrix(i, j) = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    return matrix;
}

core::Matrix readPreferenceMatrixFile(const std::string& path)
{
    // This form of the path is for messages only; the file is opened by the path as given.
    const std::string name = input::echoed(path);
    std::istringstream in;
    try {
        in.str(input::readTextFile(path));
    } catch (const input::TextFileError& error) {
        // Rethrown as a MatrixFileError, so a caller handles an unreadable file and faulty
        // contents alike.
        fail(name, translated(error.openFailed() ? QT_TRANSLATE_NOOP("tavimo::analysis", "cannot open: %1")
                                                 : QT_TRANSLATE_NOOP("tavimo::analysis", "cannot read: %1"),
                              {error.what()}));
    }
    return ReadPreferenceMatrix(in, name);
}

} // namespace tavimo::analysis
