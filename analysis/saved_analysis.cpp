#include "analysis/saved_analysis.h"

#include "analysis/group_judgements.h"
#include "analysis/number_text.h"
#include "analysis/preference_value.h"
#include "analysis/report_file.h"
#include "input/strict_json.h"
#include "input/text_file.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

namespace tavimo::analysis {
namespace {

using Json = nlohmann::ordered_json;

std::string pathFrom(const std::string& folder, const std::string& path)
{
    if (folder.empty()) {
        return path;
    }
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal().lexically_relative(
        std::filesystem::path(folder).lexically_normal());
    if (relative.empty() || *relative.begin() == "..") {
        return path;
    }
    return relative.string();
}

// A fraction as typed, else the number the text reads as.
Json judgementValue(const std::string& text, const CellReader& read, int row, int col)
{
    if (text.empty()) {
        throw SaveAnalysisError(EmptyCellError({row, col}).what());
    }
    const auto value = read(text);
    if (!value) {
        throw SaveAnalysisError("The preference value \"" + text + "\" at position (" + std::to_string(row) + ", " +
                                std::to_string(col) + ") is not a number.");
    }
    if (text.find('/') != std::string::npos) {
        return text;
    }
    // Whole numbers as the analyst typed them: 3, not 3.0.
    if (std::abs(*value) < 1e9 && *value == std::floor(*value)) {
        return static_cast<long long>(*value);
    }
    return *value;
}

// The cell whose text, entered by the grid's rule, gives back both texts of the pair.
std::optional<GridPosition> typedCell(const PreferenceGrid& grid, int i, int j, const QLocale& locale)
{
    for (const GridPosition cell : {GridPosition{i, j}, GridPosition{j, i}}) {
        PreferenceGrid scratch = grid;
        if (scratch.enter(cell.row, cell.col, QString::fromStdString(grid.text(cell.row, cell.col)), locale) &&
            scratch.text(i, j) == grid.text(i, j) && scratch.text(j, i) == grid.text(j, i)) {
            return cell;
        }
    }
    return std::nullopt;
}

Json judgementsOf(const PreferenceGrid& grid, const QLocale& locale)
{
    const CellReader read = regionalCellReader(locale);
    const int n = grid.criteriaCount();
    Json pairs = Json::array();
    bool asPairs = true;
    for (int i = 1; i <= n && asPairs; ++i) {
        for (int j = i + 1; j <= n && asPairs; ++j) {
            const auto cell = typedCell(grid, i, j, locale);
            if (!cell) {
                asPairs = false;
                break;
            }
            pairs.push_back({{"row", grid.text(cell->row, 0)},
                             {"col", grid.text(0, cell->col)},
                             {"value", judgementValue(grid.text(cell->row, cell->col), read, cell->row, cell->col)}});
        }
    }
    if (asPairs) {
        return {{"pairs", pairs}};
    }
    Json matrix = Json::array();
    for (int i = 1; i <= n; ++i) {
        Json row = Json::array();
        for (int j = 1; j <= n; ++j) {
            row.push_back(judgementValue(grid.text(i, j), read, i, j));
        }
        matrix.push_back(row);
    }
    return {{"matrix", matrix}};
}

// A judgement: a JSON number, or a text holding a number or a fraction "a/b" written with ".".
std::optional<double> judgementNumber(const Json& value)
{
    if (value.is_number()) {
        return value.get<double>();
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string text = value.get<std::string>();
    const auto slash = text.find('/');
    const QLocale c = QLocale::c();
    bool ok = false;
    if (slash == std::string::npos) {
        const double number = c.toDouble(QString::fromStdString(text).trimmed(), &ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    bool okDenominator = false;
    const double numerator = c.toDouble(QString::fromStdString(text.substr(0, slash)).trimmed(), &ok);
    const double denominator = c.toDouble(QString::fromStdString(text.substr(slash + 1)).trimmed(), &okDenominator);
    if (!ok || !okDenominator || denominator == 0) {
        return std::nullopt;
    }
    return numerator / denominator;
}

// A message of the input readers within the sentence that names the file.
std::string withoutStop(std::string text)
{
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// Reads the document's parts with the messages a wizard user needs; tavimo run's reader
// names every field and fault in full.
class OpenedReader {
public:
    OpenedReader(std::string path, QLocale locale) : m_path(std::move(path)), m_locale(std::move(locale)) {}

    [[noreturn]] void fail(const std::string& what) const
    {
        throw SaveAnalysisError("The analysis file " + m_path + " cannot be opened: " + what +
                                ". 'tavimo run' on it names every fault.");
    }

    std::vector<SavedCriterion> criteria(const Json& document, const std::filesystem::path& folder) const
    {
        const auto found = document.find("criteria");
        if (found == document.end() || !found->is_array() || found->size() < 2 || found->size() > 20) {
            fail("it lists no 2 to 20 criteria");
        }
        std::vector<SavedCriterion> list;
        for (const auto& entry : *found) {
            if (!entry.is_object() || !entry.contains("descriptor") || !entry.contains("raster") ||
                !entry["descriptor"].is_string() || !entry["raster"].is_string()) {
                fail("a criterion lacks its descriptor or raster");
            }
            const std::filesystem::path raster(entry["raster"].get<std::string>());
            list.push_back({entry["descriptor"].get<std::string>(),
                            (raster.is_absolute() ? raster : folder / raster).lexically_normal().string()});
        }
        return list;
    }

    // One person's judgements (pairs or matrix) in a grid of descriptors.
    PreferenceGrid grid(const Json& judgements, const std::vector<std::string>& descriptors) const
    {
        PreferenceGrid grid(descriptors);
        auto indexOf = [&](const Json& name) {
            for (std::size_t i = 0; i < descriptors.size(); ++i) {
                if (name.is_string() && name.get<std::string>() == descriptors[i]) {
                    return static_cast<int>(i) + 1;
                }
            }
            fail("a judgement names " + name.dump() + ", which is no criterion's descriptor");
        };
        if (judgements.contains("pairs") && judgements["pairs"].is_array()) {
            for (const auto& pair : judgements["pairs"]) {
                const auto value = pair.is_object() && pair.contains("value") ? judgementNumber(pair["value"])
                                                                              : std::nullopt;
                if (!value || !pair.contains("row") || !pair.contains("col")) {
                    fail("a pair lacks its row, col or value");
                }
                if (!grid.enter(indexOf(pair["row"]), indexOf(pair["col"]), generalNumberText(*value, m_locale),
                                m_locale)) {
                    fail("the pair " + pair.dump() + " holds no preference value");
                }
            }
        } else if (judgements.contains("matrix") && judgements["matrix"].is_array()) {
            const auto& rows = judgements["matrix"];
            for (std::size_t i = 0; i < rows.size() && i < descriptors.size(); ++i) {
                for (std::size_t j = 0; rows[i].is_array() && j < rows[i].size() && j < descriptors.size(); ++j) {
                    if (i != j && !rows[i][j].is_null()) {
                        const auto value = judgementNumber(rows[i][j]);
                        if (!value || !(*value > 0)) {
                            fail("the matrix holds " + rows[i][j].dump() + ", which is no preference value");
                        }
                        // A fraction as written, the text `tavimo run` keeps in its grid too, when
                        // it reads as the same value in the user's format ("1.5/2" does not
                        // where the decimal separator is a comma).
                        const QString written = rows[i][j].is_string()
                                                    ? QString::fromStdString(rows[i][j].get<std::string>()).trimmed()
                                                    : QString();
                        const bool fraction = written.contains(QLatin1Char('/')) &&
                                              readAnswer(written, m_locale) == value;
                        grid.setText(static_cast<int>(i) + 1, static_cast<int>(j) + 1,
                                     fraction ? written.toStdString()
                                              : generalNumberText(*value, m_locale).toStdString());
                    }
                }
            }
        } else {
            fail("its judgements are neither pairs nor a matrix");
        }
        if (const auto empty = grid.firstEmptyCell()) {
            fail("the judgement at position (" + std::to_string(empty->row) + ", " + std::to_string(empty->col) +
                 ") is missing");
        }
        return grid;
    }

    const QLocale& locale() const { return m_locale; }

private:
    std::string m_path;
    QLocale m_locale;
};

} // namespace

OpenedAnalysis openAnalysisFile(const std::string& path, const QLocale& locale)
{
    const OpenedReader reader(path, locale);
    // The readers of tavimo run's files: bounded, regular files only, every key once.
    Json document;
    try {
        document = input::parseStrictJson(input::readTextFile(path));
    } catch (const std::runtime_error& error) {
        reader.fail(withoutStop(error.what()));
    }
    if (!document.is_object()) {
        reader.fail("it is no JSON object");
    }
    if (document.contains("version") &&
        (!document["version"].is_number_integer() || document["version"].get<long long>() > kSavedAnalysisVersion)) {
        reader.fail("its version " + document["version"].dump() + " is not one this program reads (up to " +
                    std::to_string(kSavedAnalysisVersion) + ")");
    }
    OpenedAnalysis opened;
    opened.criteria = reader.criteria(document, std::filesystem::absolute(path).parent_path());
    std::vector<std::string> descriptors;
    for (const auto& criterion : opened.criteria) {
        descriptors.push_back(criterion.descriptor);
    }
    const auto judgements = document.find("judgements");
    if (judgements == document.end() || !judgements->is_object()) {
        reader.fail("it holds no judgements");
    }
    if (!judgements->contains("group")) {
        opened.grid = reader.grid(*judgements, descriptors);
        return opened;
    }
    const CellReader read = regionalCellReader(locale);
    std::vector<PersonJudgements> people;
    for (const auto& person : (*judgements)["group"]) {
        if (!person.is_object() || !person.contains("name") || !person["name"].is_string()) {
            reader.fail("a person of the group has no name");
        }
        const double weight = person.contains("weight") && person["weight"].is_number() ? person["weight"].get<double>()
                                                                                        : 1;
        core::Matrix matrix;
        reader.grid(person, descriptors).readMatrix(matrix, read);
        people.push_back({person["name"].get<std::string>(), weight, std::move(matrix)});
        opened.people.push_back(people.back().name);
    }
    if (people.empty()) {
        reader.fail("its group has nobody's judgements");
    }
    core::Matrix group;
    try {
        group = aggregateJudgements(people);
    } catch (const std::invalid_argument& refused) {
        reader.fail(refused.what());
    }
    opened.grid = PreferenceGrid(descriptors);
    const int n = group.rows();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (i != j) {
                opened.grid.setText(i + 1, j + 1, numberText(group(i, j), locale).toStdString());
            }
        }
    }
    return opened;
}

std::string analysisFileText(const std::vector<SavedCriterion>& criteria, const PreferenceGrid& grid,
                             const QLocale& locale, const SavedOutputs& outputs, const std::string& folder)
{
    // Every cell checked first, row by row as "Compute" checks them.
    if (const auto empty = grid.firstEmptyCell()) {
        throw SaveAnalysisError(EmptyCellError(*empty).what());
    }
    Json document;
    document["version"] = kSavedAnalysisVersion;
    Json list = Json::array();
    for (const auto& criterion : criteria) {
        list.push_back({{"descriptor", criterion.descriptor}, {"raster", pathFrom(folder, criterion.raster)}});
    }
    document["criteria"] = list;
    document["judgements"] = judgementsOf(grid, locale);
    Json output = {{"raster", pathFrom(folder, outputs.raster)}};
    if (outputs.report) {
        output["report"] = pathFrom(folder, *outputs.report);
    }
    document["output"] = output;
    return document.dump(2) + "\n";
}

void writeAnalysisFile(const std::string& path, const std::string& text)
{
    writeWholeFile(path, QByteArray::fromStdString(text), "analysis file");
}

} // namespace tavimo::analysis
