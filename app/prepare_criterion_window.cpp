/*
 * Turns a map layer into a raster of criterion scores: raw values are computed from the layer, a
 * scoring method maps them to scores, and the scores go to a file. computeValues() does the slow
 * part when source, condition or grid changes, and leaves either m_values or a reason in
 * m_valuesProblem. scoringOfControls() reads the scoring parameters, for updatePreview() after an
 * edit and again for accept(). accept() writes the file and sets m_prepared before the dialog
 * closes. Without m_values there is neither a preview nor an output.
 */
#include "app/prepare_criterion_window.h"

#include "app/progress_dialog.h"
#include "app/score_curve_view.h"
#include "app/typed_number.h"
#include "analysis/criterion_fields.h"
#include "analysis/criterion_scoring.h"
#include "analysis/number_text.h"
#include "gis/vector_layer.h"
#include "study/analysis_file.h"
#include "study/criterion_layer.h"

#include <nlohmann/json.hpp>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tavimo::app {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kHistogramBuckets = 64;
// Counts intervals, not points: updatePreview() takes both ends, so 400 gives 401 points. Over
// values from 0 to 1000 they lie 2.5 apart.
constexpr int kCurveSamples = 400;

// Looks the text up under the same context that QT_TRANSLATE_NOOP names at the callers. That macro
// only marks the literal for extraction and returns it unchanged, so both contexts have to stay
// equal or the translation isn't found.
QString said(const char* text)
{
    return QCoreApplication::translate("tavimo::app::PrepareCriterionWindow", text);
}

// The box has no parent yet; the layout it is added to gives it one. Values are rounded to four
// decimals and clamped to the range, so a limit of 0.00001 set by fillDefaults() becomes 0.
QDoubleSpinBox* numberBox(const char* objectName)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QString::fromLatin1(objectName));
    box->setRange(-1e12, 1e12);
    box->setDecimals(4);
    // valueChanged then comes when the entry is finished and not for each typed digit, which
    // spares previews of half-typed numbers.
    box->setKeyboardTracking(false);
    return box;
}

QTableWidget* rowsTable(const char* objectName, const QStringList& headers)
{
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()));
    table->setObjectName(QString::fromLatin1(objectName));
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setVisible(false);
    return table;
}

// Adds the row if the table is too short. setItem takes ownership of the new item and deletes the
// one it replaces.
void setRow(QTableWidget* table, int row, const QStringList& cells)
{
    if (row >= table->rowCount()) {
        table->setRowCount(row + 1);
    }
    for (int column = 0; column < cells.size(); ++column) {
        table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

QString cellText(const QTableWidget* table, int row, int column)
{
    // A cell that was never filled, as in a row fresh from "Add row", has no item at all and
    // counts as empty.
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().trimmed() : QString();
}

// A number as the other windows read a typed one: in the user's regional format, or with "."
// as the analysis file writes it.
std::optional<double> numberOf(const QString& text)
{
    return typedNumber(text, analysis::regionalLocale());
}

// Written without digit grouping, so that numberOf reads it back.
QString numberText(double value)
{
    // Ten significant digits, so a third reads 0.3333333333 and a limit in the tables can differ
    // slightly from the computed one.
    return analysis::regionalLocale().toString(value, 'g', 10);
}

// A score of a table: a number or "nodata". row: the table's row from 0, or -1 for the score
// of other values.
Json scoreOf(const QString& text, int row)
{
    // Any spelling such as NoData is accepted, but the lower-case word is what goes into the JSON.
    if (text.compare(QStringLiteral("nodata"), Qt::CaseInsensitive) == 0) {
        return "nodata";
    }
    if (const auto value = numberOf(text)) {
        return *value;
    }
    // The score of other values has its own field outside the table, so its message can't name a
    // row.
    if (row < 0) {
        throw std::invalid_argument(
            said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow",
                                   "The score of other values \"%1\" is no number; write a number or nodata."))
                .arg(text)
                .toStdString());
    }
    throw std::invalid_argument(
        said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow",
                               "Row %1: the score \"%2\" is no number; write a number or nodata."))
            .arg(row + 1)
            .arg(text)
            .toStdString());
}

// The returned layout has no parent; the caller must add it to another layout. The table is the
// context of both connections, so they end with it.
QHBoxLayout* rowButtons(QTableWidget* table, const char* addName, const char* removeName)
{
    auto* add = new QPushButton(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Add row")));
    add->setObjectName(QString::fromLatin1(addName));
    auto* remove = new QPushButton(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Remove row")));
    remove->setObjectName(QString::fromLatin1(removeName));
    // The new cells have no items, so cellChanged isn't sent and the preview stays as it is. That
    // fits, since scoringOfControls() skips blank rows.
    QObject::connect(add, &QPushButton::clicked, table, [table] { table->setRowCount(table->rowCount() + 1); });
    QObject::connect(remove, &QPushButton::clicked, table, [table] {
        // Without a current row the last one goes; in an empty table that gives -1 and nothing is
        // removed.
        const int row = table->currentRow() >= 0 ? table->currentRow() : table->rowCount() - 1;
        if (row >= 0) {
            table->removeRow(row);
        }
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    return buttons;
}

// The first "<stem>_score.tif" (then "_score2", ...) free in folder.
QString freeOutputPath(const QString& folder, const QString& stem)
{
    const QDir dir(folder);
    QString name = stem + QStringLiteral("_score.tif");
    // If roads_score.tif exists, roads_score2.tif is tried next, then roads_score3.tif. The name
    // is only free at this moment, so accept() checks again before writing.
    for (int number = 2; QFileInfo::exists(dir.filePath(name)); ++number) {
        name = stem + QStringLiteral("_score%1.tif").arg(number);
    }
    return QDir::toNativeSeparators(dir.filePath(name));
}

} // namespace

// Computes the raw values before it returns, so a progress monitor can already be at work while
// the window itself isn't shown yet.
PrepareCriterionWindow::PrepareCriterionWindow(std::shared_ptr<gis::Layer> source,
                                               std::vector<std::shared_ptr<gis::RasterLayer>> gridLayers,
                                               const QString& outputFolder, QWidget* parent)
    : QDialog(parent),
      m_source(std::move(source))
{
    setObjectName(QStringLiteral("prepareCriterion"));
    setWindowTitle(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Prepare criterion: %1"))
                       .arg(QString::fromStdString(m_source->name())));
    for (const auto& layer : gridLayers) {
        // Leaves out the source itself, layers that aren't valid and layers that carry preparation
        // fields, as accept() sets them on its results. What remains can serve as the grid for
        // distances.
        if (layer.get() != m_source.get() && layer->valid() && layer->preparation().fields.empty()) {
            m_gridLayers.push_back(layer);
        }
    }
    m_sourceFolder = QFileInfo(QString::fromStdString(m_source->dataSource())).absolutePath();
    // Without a given output folder the scores are proposed beside the source data.
    buildControls(m_gridLayers, outputFolder.isEmpty() ? m_sourceFolder : outputFolder);
    computeValues();
}

PrepareCriterionWindow::~PrepareCriterionWindow() = default;

// Builds the widgets first and connects the ones that drive the preview last, because
// updatePreview() uses m_curve and m_problem. m_where and m_grid exist only for a vector source
// and stay null for others, which computeValues() uses to tell the cases apart.
void PrepareCriterionWindow::buildControls(const std::vector<std::shared_ptr<gis::RasterLayer>>& gridLayers,
                                           const QString& outputFolder)
{
    const bool isVector = m_source->kind() == gis::LayerKind::Vector;
    auto* form = new QFormLayout;

    m_sourceKind = new QComboBox;
    m_sourceKind->setObjectName(QStringLiteral("criterionSource"));
    // The kind of layer decides which raw values are on offer. The item data, not the position in
    // the list, says which one is chosen: the single vector entry has index 0 but the data
    // Distance.
    if (isVector) {
        m_sourceKind->addItem(
            said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Distance to the features")), Distance);
    } else {
        m_sourceKind->addItem(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Cell values")),
                              CellValues);
        m_sourceKind->addItem(
            said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Slope of the terrain in degrees")),
            SlopeDegrees);
        m_sourceKind->addItem(
            said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Slope of the terrain in percent")),
            SlopePercent);
    }
    form->addRow(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Raw values:")), m_sourceKind);
    // Connected after the items are added: the first item moves the current index from -1 to 0,
    // which would start a computation in an unfinished window.
    connect(m_sourceKind, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { computeValues(); });

    if (isVector) {
        m_where = new QLineEdit;
        m_where->setObjectName(QStringLiteral("whereCondition"));
        m_where->setPlaceholderText(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow",
                                                           "all features, or a condition such as TYPE = 'river'")));
        form->addRow(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Where:")), m_where);
        // Waits for the end of the entry, since the raw values are computed anew each time and a
        // half-typed condition would fail.
        connect(m_where, &QLineEdit::editingFinished, this, [this] { computeValues(); });
        m_grid = new QComboBox;
        m_grid->setObjectName(QStringLiteral("studyGrid"));
        // The items follow the order of m_gridLayers, which computeValues() indexes with the
        // current index. Sorting or filtering only one of them would measure on the wrong grid.
        for (const auto& layer : gridLayers) {
            m_grid->addItem(QString::fromStdString(layer->name()));
        }
        form->addRow(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "On the grid of:")), m_grid);
        connect(m_grid, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { computeValues(); });
    }

    m_method = new QComboBox;
    m_method->setObjectName(QStringLiteral("scoringMethod"));
    m_method->addItem(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Fuzzy linear")), FuzzyLinear);
    m_method->addItem(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Fuzzy sigmoidal")),
                      FuzzySigmoidal);
    m_method->addItem(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Fuzzy J-shaped")), FuzzyJShaped);
    m_method->addItem(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Piecewise linear")), Piecewise);
    m_method->addItem(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Reclassification table")),
                      Reclass);
    form->addRow(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Scored by:")), m_method);

    // The fuzzy memberships' control points and the scale 0..1 is mapped onto.
    auto* fuzzy = new QWidget;
    auto* fuzzyGrid = new QGridLayout(fuzzy);
    m_rising = new QCheckBox(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Rising from a to b")));
    m_rising->setObjectName(QStringLiteral("rising"));
    m_risingFrom = numberBox("risingFrom");
    m_risingTo = numberBox("risingTo");
    m_falling = new QCheckBox(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Falling from c to d")));
    m_falling->setObjectName(QStringLiteral("falling"));
    m_fallingFrom = numberBox("fallingFrom");
    m_fallingTo = numberBox("fallingTo");
    m_scoreLow = numberBox("scoreLow");
    m_scoreHigh = numberBox("scoreHigh");
    fuzzyGrid->addWidget(m_rising, 0, 0);
    fuzzyGrid->addWidget(m_risingFrom, 0, 1);
    fuzzyGrid->addWidget(m_risingTo, 0, 2);
    fuzzyGrid->addWidget(m_falling, 1, 0);
    fuzzyGrid->addWidget(m_fallingFrom, 1, 1);
    fuzzyGrid->addWidget(m_fallingTo, 1, 2);
    fuzzyGrid->addWidget(
        new QLabel(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Scores from membership 0 to 1:"))), 2,
        0);
    fuzzyGrid->addWidget(m_scoreLow, 2, 1);
    fuzzyGrid->addWidget(m_scoreHigh, 2, 2);
    fuzzyGrid->setRowStretch(3, 1);

    auto* curve = new QWidget;
    auto* curveLayout = new QVBoxLayout(curve);
    m_points = rowsTable("curvePoints", {said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Value")),
                                         said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Score"))});
    curveLayout->addWidget(m_points);
    curveLayout->addLayout(rowButtons(m_points, "addPoint", "removePoint"));

    auto* table = new QWidget;
    auto* tableLayout = new QVBoxLayout(table);
    tableLayout->addWidget(new QLabel(said(QT_TRANSLATE_NOOP(
        "tavimo::app::PrepareCriterionWindow", "A row gives a value, or a range from (inclusive) to (exclusive) with "
                                               "either end open; the first row that matches gives the score."))));
    m_table = rowsTable("reclassTable", {said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Value")),
                                         said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "From")),
                                         said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "To")),
                                         said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Score"))});
    tableLayout->addWidget(m_table);
    tableLayout->addLayout(rowButtons(m_table, "addRow", "removeRow"));
    auto* other = new QHBoxLayout;
    other->addWidget(
        new QLabel(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Score of other values:"))));
    m_other = new QLineEdit(QStringLiteral("nodata"));
    m_other->setObjectName(QStringLiteral("otherScore"));
    other->addWidget(m_other);
    tableLayout->addLayout(other);

    // The order of the pages matters: the handler of m_method picks them by number, 0 for the
    // three fuzzy shapes, 1 for the curve points and 2 for the reclassification table. Page 0 also
    // fits the method selected at the start.
    m_parameters = new QStackedWidget;
    m_parameters->addWidget(fuzzy);
    m_parameters->addWidget(curve);
    m_parameters->addWidget(table);

    m_curve = new ScoreCurveView;
    m_curve->setObjectName(QStringLiteral("scoreCurve"));
    m_problem = new QLabel;
    m_problem->setObjectName(QStringLiteral("parameterProblem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020"));

    auto* output = new QHBoxLayout;
    // The layer name may look like a path; only its last part is used for the file name, so that
    // it can't point into another folder.
    m_output = new QLineEdit(
        freeOutputPath(outputFolder, QFileInfo(QString::fromStdString(m_source->name())).fileName()));
    m_output->setObjectName(QStringLiteral("outputFile"));
    auto* browse = new QPushButton(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Browse...")));
    browse->setObjectName(QStringLiteral("browseOutput"));
    output->addWidget(m_output);
    output->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, &PrepareCriterionWindow::browseForOutput);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Goes to this class's accept(), which closes the dialog only after the scores are written.
    // Cancel goes straight to QDialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &PrepareCriterionWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Layer: %1"))
                                     .arg(QString::fromStdString(m_source->name()))));
    layout->addLayout(form);
    layout->addWidget(m_parameters);
    layout->addWidget(m_curve, 2);
    layout->addWidget(m_problem);
    layout->addWidget(new QLabel(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow",
                                                        "The scores are rounded to whole numbers and written to:"))));
    layout->addLayout(output);
    layout->addWidget(buttons);

    const auto changed = [this] { updatePreview(); };
    connect(m_method, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        const int method = m_method->currentData().toInt();
        m_parameters->setCurrentIndex(method == Piecewise ? 1 : method == Reclass ? 2 : 0);
        updatePreview();
    });
    for (QCheckBox* box : {m_rising, m_falling}) {
        connect(box, &QCheckBox::toggled, this, changed);
    }
    for (QDoubleSpinBox* box : {m_risingFrom, m_risingTo, m_fallingFrom, m_fallingTo, m_scoreLow, m_scoreHigh}) {
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, changed);
    }
    for (QTableWidget* rows : {m_points, m_table}) {
        connect(rows, &QTableWidget::cellChanged, this, changed);
        // Removing a row sends no cellChanged, so the table's model has to report it; otherwise
        // the curve would still show the removed row.
        connect(rows->model(), &QAbstractItemModel::rowsRemoved, this, changed);
    }
    connect(m_other, &QLineEdit::textChanged, this, changed);
    resize(640, 720);
}

// Describes where the raw values come from, without the scoring. accept() adds that later, once
// the parameters are known to be readable.
analysis::AnalysisCriterion PrepareCriterionWindow::criterionOfControls() const
{
    analysis::AnalysisCriterion criterion;
    const std::string path = m_source->dataSource();
    switch (m_sourceKind->currentData().toInt()) {
    case SlopeDegrees:
    case SlopePercent:
        criterion.source = analysis::CriterionSource::Slope;
        criterion.slopeInPercent = m_sourceKind->currentData().toInt() == SlopePercent;
        criterion.raster = {"slope.dem", path, path};
        break;
    case Distance: {
        criterion.source = analysis::CriterionSource::Distance;
        criterion.raster = {"distance.features", path, path};
        // A data source can hold several layers; the name is passed on only if the layer has one.
        const auto* vector = dynamic_cast<const gis::VectorLayer*>(m_source.get());
        if (vector && !vector->sourceLayer().empty()) {
            criterion.layer = vector->sourceLayer();
        }
        // m_where isn't null here, because Distance is offered only for a vector source, which
        // also gets this field. Blanks alone mean no condition, so all features count.
        const QString where = m_where->text().trimmed();
        if (!where.isEmpty()) {
            criterion.where = where.toStdString();
        }
        break;
    }
    default:
        criterion.raster = {"raster", path, path};
        break;
    }
    return criterion;
}

// Ends in updatePreview() on every path, which shows either the new curve or the reason there is
// none. On success the scoring parameters are also reset by fillDefaults(), so entries made before
// are replaced.
void PrepareCriterionWindow::computeValues()
{
    // Cleared first, so that a failure or cancellation below can't leave values of earlier
    // settings for accept() to write.
    m_values.reset();
    m_valuesProblem.clear();
    // A raster source is its own grid. Only distances need the grid of another layer, which
    // replaces this below.
    std::string grid = m_source->dataSource();
    if (m_grid != nullptr) {
        // The list is empty if the map has no suitable raster layer, and then there is no current
        // index.
        if (m_grid->currentIndex() < 0) {
            m_valuesProblem = said(
                QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow",
                                  "Add a raster layer to the map first: the distances are measured on its grid."));
            updatePreview();
            return;
        }
        grid = m_gridLayers[static_cast<std::size_t>(m_grid->currentIndex())]->dataSource();
    }
    try {
        ProgressDialogMonitor progress(
            this, said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Computing the raw values of %1…"))
                      .arg(QString::fromStdString(m_source->name())));
        m_values = std::make_unique<study::RawCriterionValues>(
            // In the system's temporary folder: the folder of the output may not take files, and the
            // output may still be changed.
            criterionOfControls(), grid, QDir::tempPath().toStdString(), m_source->name(),
            [&progress](double fraction) { return progress.report(fraction); });
        // Indexed by the source kind, so the order has to match the values of CellValues,
        // SlopeDegrees, SlopePercent and Distance. A new kind needs its entry at the matching
        // place.
        const QString names[] = {
            said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Cell value")),
            said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Slope (degrees)")),
            said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Slope (percent)")),
            said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Distance (map units)"))};
        m_curve->setHistogram(m_values->histogram(kHistogramBuckets), names[m_sourceKind->currentData().toInt()]);
        // Has to follow setHistogram(), because the defaults are taken from the histogram the view
        // holds.
        fillDefaults();
    } catch (const algebra::EngineCancelled&) {
        // Handled apart from other failures, so the user reads how to go on and not the text of an
        // exception.
        m_valuesProblem = said(
            QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow",
                              "Computing the raw values was cancelled; change a setting to compute them again."));
    } catch (const std::exception& failure) {
        m_valuesProblem = QString::fromStdString(failure.what());
    }
    updatePreview();
}

// Spreads the starting parameters of all methods over the range of the raw values, so that
// switching the method shows a usable curve at once. For distances from 0 to 2500 the fuzzy method
// falls from 0 to 2500 on scores 5 to 1, and the curve points are (0, 5) and (2500, 1).
void PrepareCriterionWindow::fillDefaults()
{
    const auto& histogram = m_curve->histogram();
    // Without counts there is no range to start from, and the controls keep what they hold.
    if (histogram.counts.empty()) {
        return;
    }
    const double low = histogram.low;
    const double high = histogram.high;
    // Silences the check boxes, number boxes and cell edits below, which would each start a
    // preview of a half-filled form. The blockers are named so that they last to the end of the
    // function; computeValues() then draws the finished state.
    const QSignalBlocker blockRising(m_rising);
    const QSignalBlocker blockFalling(m_falling);
    const QSignalBlocker blocks[] = {QSignalBlocker(m_risingFrom),  QSignalBlocker(m_risingTo),
                                     QSignalBlocker(m_fallingFrom), QSignalBlocker(m_fallingTo),
                                     QSignalBlocker(m_scoreLow),    QSignalBlocker(m_scoreHigh),
                                     QSignalBlocker(m_points),      QSignalBlocker(m_table)};
    // Near is better for a distance, low for a slope: both start falling.
    const bool falling = m_sourceKind->currentData().toInt() != CellValues;
    m_rising->setChecked(!falling);
    m_falling->setChecked(falling);
    m_risingFrom->setValue(low);
    m_risingTo->setValue(high);
    m_fallingFrom->setValue(low);
    m_fallingTo->setValue(high);
    m_scoreLow->setValue(1);
    m_scoreHigh->setValue(5);
    m_points->setRowCount(0);
    setRow(m_points, 0, {numberText(low), numberText(falling ? 5 : 1)});
    setRow(m_points, 1, {numberText(high), numberText(falling ? 1 : 5)});
    m_table->setRowCount(0);
    // Splits the range in the middle: for 0 to 100 the first row takes 0 up to but not including
    // 50 and scores 1, the second takes 50 and above and scores 2. The second has no upper end
    // because that end is exclusive, and a closed row would miss the highest value itself.
    setRow(m_table, 0, {QString(), numberText(low), numberText(low + (high - low) / 2), QStringLiteral("1")});
    setRow(m_table, 1, {QString(), numberText(low + (high - low) / 2), QString(), QStringLiteral("2")});
}

// Writes the controls as JSON and lets study::parseStandardise() turn it into the scoring, so the
// rules for valid parameters stay in that one parser. Entries that aren't numbers are caught here
// first, because only here is the row known that the message should name. Throws for both; the
// callers show the text.
analysis::CriterionScoring PrepareCriterionWindow::scoringOfControls() const
{
    Json standardise;
    const int method = m_method->currentData().toInt();
    if (method == Piecewise) {
        Json points = Json::array();
        for (int row = 0; row < m_points->rowCount(); ++row) {
            const QString x = cellText(m_points, row, 0);
            const QString score = cellText(m_points, row, 1);
            // Blank rows are passed over, but a row with only one of its two cells filled is an
            // error. The row number in the message still counts the blank ones, as the user sees
            // them.
            if (x.isEmpty() && score.isEmpty()) {
                continue;
            }
            const auto xValue = numberOf(x);
            const auto scoreValue = numberOf(score);
            if (!xValue || !scoreValue) {
                throw std::invalid_argument(
                    said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow",
                                           "Row %1: give a number as the value and as its score."))
                        .arg(row + 1)
                        .toStdString());
            }
            // Adds one inner array per point, so two rows become [[0,5],[100,1]].
            points.push_back({*xValue, *scoreValue});
        }
        standardise["piecewise"] = points;
    } else if (method == Reclass) {
        Json rows = Json::array();
        for (int row = 0; row < m_table->rowCount(); ++row) {
            Json entry = Json::object();
            const char* const names[] = {"value", "from", "to"};
            // Tells a blank row from one with a score only. The blank row is skipped below, while
            // the other goes on to the parser without value, from or to.
            bool any = false;
            for (int column = 0; column < 3; ++column) {
                const QString text = cellText(m_table, row, column);
                if (text.isEmpty()) {
                    // An empty cell leaves its key out, which is how an open end of a range is
                    // expressed: 50 in From alone gives just "from".
                    continue;
                }
                const auto value = numberOf(text);
                if (!value) {
                    throw std::invalid_argument(
                        said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Row %1: \"%2\" is no number."))
                            .arg(row + 1)
                            .arg(text)
                            .toStdString());
                }
                entry[names[column]] = *value;
                any = true;
            }
            const QString score = cellText(m_table, row, 3);
            if (!any && score.isEmpty()) {
                continue;
            }
            // With a value or limit given, an empty score isn't skipped but passed to scoreOf()
            // like any other text.
            entry["score"] = scoreOf(score, row);
            rows.push_back(entry);
        }
        Json reclass = {{"table", rows}};
        reclass["other"] = scoreOf(m_other->text().trimmed(), -1);
        standardise["reclass"] = reclass;
    } else {
        // Indexed by the method, so FuzzyLinear, FuzzySigmoidal and FuzzyJShaped have to be 0, 1
        // and 2 in this order. A method added among them needs its shape name here.
        const char* const shapes[] = {"linear", "sigmoidal", "j-shaped"};
        Json fuzzy = {{"shape", shapes[method]}};
        // An unchecked side is left out altogether, so its two numbers have no effect. With both
        // checked, both pairs of control points are passed on.
        if (m_rising->isChecked()) {
            fuzzy["rising"] = {m_risingFrom->value(), m_risingTo->value()};
        }
        if (m_falling->isChecked()) {
            fuzzy["falling"] = {m_fallingFrom->value(), m_fallingTo->value()};
        }
        standardise["fuzzy"] = fuzzy;
        standardise["range"] = {m_scoreLow->value(), m_scoreHigh->value()};
    }
    // Fixed, with no control for it: the label above the output file tells the user that scores
    // are rounded to whole numbers.
    standardise["round"] = true;
    return study::parseStandardise(standardise.dump(), "standardise", m_source->name());
}

QString PrepareCriterionWindow::problem() const
{
    return m_problem->text();
}

// Redraws the curve from the current parameters, or clears it and says why. It works on sample
// points and doesn't touch the raster, so it can run after each edit.
void PrepareCriterionWindow::updatePreview()
{
    // The reason from computeValues() goes first: without raw values there is no range to draw
    // over, whatever the parameters are.
    if (!m_values) {
        m_curve->setCurve({});
        m_problem->setText(m_valuesProblem);
        return;
    }
    try {
        const analysis::CriterionScoring scoring = scoringOfControls();
        const auto& histogram = m_curve->histogram();
        std::vector<double> x;
        // Both ends are included. For a range from 10 to 50, i = 0 gives 10, i = 200 gives 30 and
        // i = 400 gives 50.
        for (int i = 0; i <= kCurveSamples; ++i) {
            x.push_back(histogram.low + (histogram.high - histogram.low) * i / kCurveSamples);
        }
        const std::vector<double> scores = study::scoresAt(scoring, x, m_source->name());
        std::vector<QPointF> curve;
        for (std::size_t i = 0; i < x.size(); ++i) {
            curve.emplace_back(x[i], scores[i]);
        }
        m_curve->setCurve(std::move(curve));
        m_problem->clear();
    } catch (const std::exception& failure) {
        // Clears the old curve, which would otherwise seem to belong to the parameters just
        // refused.
        m_curve->setCurve({});
        m_problem->setText(QString::fromStdString(failure.what()));
    }
}

void PrepareCriterionWindow::browseForOutput()
{
    // The file dialog doesn't ask about replacing, because accept() does so for typed paths as
    // well; the user would be asked twice.
    const QString path = QFileDialog::getSaveFileName(
        this, said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Score raster")), m_output->text(),
        QStringLiteral("GeoTIFF (*.tif *.tiff)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty()) {
        m_output->setText(QDir::toNativeSeparators(path));
    }
}

// Closes the dialog only when everything has worked. A return before that leaves the window open
// with its entries, so the user can correct them and try again.
void PrepareCriterionWindow::accept()
{
    if (!m_values) {
        QMessageBox::warning(this, windowTitle(), m_valuesProblem);
        return;
    }
    // Read anew from the controls, as the preview keeps no scoring. Invalid parameters stop here,
    // before the user is asked about replacing a file.
    analysis::CriterionScoring scoring;
    try {
        scoring = scoringOfControls();
    } catch (const std::exception& failure) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(failure.what()));
        return;
    }
    const QString path = QFileInfo(m_output->text().trimmed()).absoluteFilePath();
    // Tests the text of the field and not path, because a path made absolute from an empty text is
    // no longer empty.
    if (m_output->text().trimmed().isEmpty()) {
        QMessageBox::warning(
            this, windowTitle(),
            said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Give the file the scores are written to.")));
        return;
    }
    // Becomes true only after the user agreed to replace the existing file, and is passed on to
    // the writer.
    bool overwrite = false;
    if (QFileInfo::exists(path)) {
        if (QMessageBox::question(
                this, windowTitle(),
                said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "%1 exists already. Replace it?"))
                    .arg(QDir::toNativeSeparators(path))) != QMessageBox::Yes) {
            return;
        }
        overwrite = true;
    }
    try {
        // The monitor belongs to the try block, so it is destroyed before a handler runs and a
        // message box doesn't open while it still exists.
        ProgressDialogMonitor progress(
            this, said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow", "Writing the scores of %1…"))
                      .arg(QString::fromStdString(m_source->name())));
        study::writeScoreRaster(*m_values, scoring, path.toStdString(), overwrite,
                                [&progress](double fraction) { return progress.report(fraction); });
    } catch (const algebra::EngineCancelled&) {
        // Shown in the window without a message box, since the user asked for it. The text stays
        // until the next updatePreview().
        m_problem->setText(said(QT_TRANSLATE_NOOP("tavimo::app::PrepareCriterionWindow",
                                                  "Writing the scores was cancelled; nothing was written.")));
        return;
    } catch (const std::exception& failure) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(failure.what()));
        return;
    }
    // Taken from the computed values and not from the controls, so the record describes the values
    // that were written. The scoring used for the file is then added to it.
    analysis::AnalysisCriterion criterion = m_values->criterion();
    criterion.scoring = scoring;
    m_prepared = gis::RasterLayer::fromFile(path.toStdString());
    m_prepared->setName(m_source->name() + " score");
    // Records how the scores were made and on which grid. The fields also keep this layer out of
    // the grid list when the window is opened again.
    m_prepared->setPreparation({analysis::criterionFieldsText(criterion), m_values->gridRaster()});
    // Comes last, so that m_prepared is complete when the dialog reports success.
    QDialog::accept();
}

} // namespace tavimo::app
