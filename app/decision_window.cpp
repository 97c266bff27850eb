/*
 * Lets an analyst open an analysis file, change its exclusions, combination, classes and sites in
 * a dialog, and then run the study or save the settings. openAnalysis keeps what the later steps
 * rely on: the parsed analysis, the file's text and its path. fillFrom copies the analysis into
 * the widgets, decisions reads the widgets back over a copy of it, and analysisText merges that
 * into the kept text. Running and saving both start from the merged text, so a run uses the
 * settings that a save would write. Until a file is opened, Run and Save stay disabled.
 */
#include "app/decision_window.h"

#include "analysis/decision_text.h"
#include "analysis/number_text.h"
#include "analysis/saved_analysis.h"
#include "app/area_table.h"
#include "app/area_table_window.h"
#include "app/decision_choices.h"
#include "app/layer_names.h"
#include "app/map_layers.h"
#include "gdal/network_guard.h"
#include "gis/layer_opening.h"
#include "gis/raster_layer.h"
#include "input/text_file.h"
#include "study/analysis_file.h"
#include "study/analysis_run.h"
#include "study/analysis_sensitivity.h"
#include "study/weights_soundness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <stdexcept>

namespace tavimo::app {

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// The kinds of exclusion, in the order of the window's list.
enum ExclusionKind { kRasterValues, kRasterRange, kFeatures, kCriterionAbove, kCriterionBelow };

// The classification methods, in the order of the window's list.
constexpr analysis::AnalysisClasses::Method kClassMethods[] = {
    analysis::AnalysisClasses::Method::NaturalBreaks, analysis::AnalysisClasses::Method::EqualInterval,
    analysis::AnalysisClasses::Method::Quantile, analysis::AnalysisClasses::Method::Breaks};

// Same order as the items buildCombination puts in the method list, because decisions indexes this
// array with the list's current row. Index 2 is OrderedWeightedAverage, which updateControls tests
// by number, so moving an entry means changing the list and that test too.
constexpr analysis::CombinationChoice kMethods[] = {
    analysis::CombinationChoice::WeightedSum, analysis::CombinationChoice::WeightedProduct,
    analysis::CombinationChoice::OrderedWeightedAverage, analysis::CombinationChoice::Topsis};

// Rows of the list that buildSites fills, in its order. In decisions kBestClass leaves both the
// class and the score unset, while the other two set one of them each.
enum SitesOf { kBestClass, kOneClass, kAboveScore };

// Upper limit shared by the class count and the class picked for the sites, so a class that the
// count box allows can also be picked.
constexpr int kMostClasses = 250;

QString numberText(double value)
{
    return analysis::generalNumberText(value);
}

// Joins with the ";" that typedNumbers splits at, so breaks put in a field are separated the way
// decisions expects them: 20 and 40 become "20; 40".
QString numbersText(const std::vector<double>& values)
{
    QStringList texts;
    for (const double value : values) {
        texts << numberText(value);
    }
    return texts.join(QStringLiteral("; "));
}

// Makes the name absolute, a relative one being taken from the current directory, and fills both
// the second and the third member with it.
analysis::AnalysisPath pathOf(const QString& file)
{
    const std::string absolute = QFileInfo(file).absoluteFilePath().toStdString();
    return {"", absolute, absolute};
}

// An unset path gives an empty text, so a constraint without a file can still be described.
QString fileName(const std::optional<analysis::AnalysisPath>& path)
{
    return path ? QFileInfo(fromStd(path->path.string())).fileName() : QString();
}

// Builds the line shown in the exclusion list, the same way for a constraint from the file and for
// one added by hand. A criterion is stored as an index into the analysis's criteria, which is why
// the analysis is passed along.
QString description(const analysis::AnalysisConstraint& constraint, const analysis::Analysis& analysis)
{
    using Source = analysis::AnalysisConstraint::Source;
    switch (constraint.source) {
    case Source::Raster:
        // Both ends together make a range; otherwise the constraint is described by its values.
        // Passing the texts to one arg() call fills the markers in a single pass, so a file name
        // containing "%2" is not taken for a marker.
        if (constraint.from && constraint.to) {
            return QCoreApplication::translate("tavimo::app::DecisionWindow", "%1: values from %2 to %3")
                .arg(fileName(constraint.raster), numberText(*constraint.from), numberText(*constraint.to));
        }
        return QCoreApplication::translate("tavimo::app::DecisionWindow", "%1: values %2")
            .arg(fileName(constraint.raster), numbersText(constraint.values));
    case Source::Criterion: {
        const QString criterion = fromStd(analysis.criteria.at(constraint.criterion).descriptor);
        // A constraint may carry either limit or both; with above 30 and below 5 on a criterion
        // "slope" the line reads "slope above 30; slope below 5". addExclusion sets one limit per
        // entry.
        QStringList parts;
        if (constraint.above) {
            parts << QCoreApplication::translate("tavimo::app::DecisionWindow", "%1 above %2")
                         .arg(criterion, numberText(*constraint.above));
        }
        if (constraint.below) {
            parts << QCoreApplication::translate("tavimo::app::DecisionWindow", "%1 below %2")
                         .arg(criterion, numberText(*constraint.below));
        }
        return parts.join(QStringLiteral("; "));
    }
    case Source::Features: {
        // The features' file is held in the raster member too. Each further part is added when it
        // is set, so a buffer of 0 adds nothing, and a full line reads "rivers.gpkg, layer main,
        // where kind = 'river', within 50 m".
        QString text = fileName(constraint.raster);
        if (!constraint.layer.empty()) {
            text +=
                QCoreApplication::translate("tavimo::app::DecisionWindow", ", layer %1").arg(fromStd(constraint.layer));
        }
        if (!constraint.where.empty()) {
            text +=
                QCoreApplication::translate("tavimo::app::DecisionWindow", ", where %1").arg(fromStd(constraint.where));
        }
        if (constraint.buffer > 0) {
            text += QCoreApplication::translate("tavimo::app::DecisionWindow", ", within %1 m")
                        .arg(numberText(constraint.buffer));
        }
        return text;
    }
    }
    return {};
}

// Makes a field under a fixed object name, by which findChild can reach it. It has no parent yet:
// the layout it is added to gives it one, and with that an owner that deletes it.
QLineEdit* lineEdit(const char* name, const QString& placeholder = {})
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(placeholder);
    edit->setToolTip(placeholder); // the whole hint, where the field is too narrow for it
    return edit;
}

// The items go in before a caller connects currentIndexChanged, so the change from no row to row 0
// does not call updateControls while other widgets are still missing.
QComboBox* comboBox(const char* name, const QStringList& items)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    return combo;
}

QPushButton* pushButton(const char* name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default ones, so Enter in a text field could press one of
    // them and, for instance, start a run. Switching this off prevents that.
    button->setAutoDefault(false);
    return button;
}

// The layer for an output file, in place of a layer of the same file (whose open file the
// run replaced) or else on top of the map.
void placeLayer(gis::Map& map, const std::string& path, std::shared_ptr<gis::Layer> layer)
{
    const auto& layers = map.layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i]->dataSource() == path) {
            // The new layer takes over the old one's name and position, so a repeated run keeps
            // the map's order and the names the user sees. The name has to be read before
            // removeLayer, and the loop must not go on over a list that was just edited, hence the
            // return.
            layer->setName(layers[i]->name());
            map.removeLayer(static_cast<std::int32_t>(i));
            map.insertLayer(static_cast<std::int32_t>(i), layer);
            return;
        }
    }
    // freeLayerNames works on a list, so the single name goes in as a list of one and its
    // counterpart is taken out with front().
    layer->setName(freeLayerNames(map, {layer->name()}).front());
    map.addLayer(layer);
}

} // namespace

// Builds the window box by box, connects the signals and calls updateControls last, because that
// touches widgets of all four boxes as well as Run and Save. The widgets are made without a
// parent; the layouts under this dialog hand them over to Qt's parent ownership.
DecisionWindow::DecisionWindow(std::shared_ptr<gis::Application> application, QWidget* parent)
    : QDialog(parent),
      m_application(std::move(application))
{
    setObjectName(QStringLiteral("decisionWindow"));
    setWindowTitle(QCoreApplication::translate("tavimo::app::DecisionWindow", "Decision"));

    m_file = lineEdit("analysisFile");
    // Read-only because the path shown must match the text and settings in memory; openAnalysis
    // and saveAnalysis are the places that change it.
    m_file->setReadOnly(true);
    auto* open = pushButton("openAnalysis", QCoreApplication::translate("tavimo::app::DecisionWindow", "Open..."));
    m_criteria = new QLabel(QCoreApplication::translate(
        "tavimo::app::DecisionWindow", "Open the analysis file that the AHP wizard's \"Save analysis...\" wrote."));
    m_criteria->setObjectName(QStringLiteral("analysisCriteria"));
    m_criteria->setWordWrap(true);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QCoreApplication::translate("tavimo::app::DecisionWindow", "Analysis file:")));
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(open);

    auto* exclusions = new QGroupBox(
        QCoreApplication::translate("tavimo::app::DecisionWindow", "Exclusions: cells left out of the study"));
    buildExclusions(exclusions);
    auto* combination = new QGroupBox(
        QCoreApplication::translate("tavimo::app::DecisionWindow", "Combination of the criteria"));
    buildCombination(combination);
    m_classesBox = new QGroupBox(QCoreApplication::translate("tavimo::app::DecisionWindow", "Suitability classes"));
    m_classesBox->setObjectName(QStringLiteral("classesBox"));
    m_classesBox->setCheckable(true);
    // An unticked box means a study without classes: decisions then leaves them out, whatever the
    // fields inside say. The sites box works the same way.
    m_classesBox->setChecked(false);
    buildClasses(m_classesBox);
    m_sitesBox = new QGroupBox(QCoreApplication::translate("tavimo::app::DecisionWindow", "Candidate sites"));
    m_sitesBox->setObjectName(QStringLiteral("sitesBox"));
    m_sitesBox->setCheckable(true);
    m_sitesBox->setChecked(false);
    buildSites(m_sitesBox);

    m_replace = new QCheckBox(QCoreApplication::translate("tavimo::app::DecisionWindow", "Replace existing outputs"));
    m_replace->setObjectName(QStringLiteral("replaceOutputs"));
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("decisionStatus"));
    m_status->setWordWrap(true);
    // Lets the user copy the paths and warnings that a run reports here.
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_run = pushButton("runDecision", QCoreApplication::translate("tavimo::app::DecisionWindow", "Run"));
    m_save = pushButton("saveDecisionAnalysis",
                        QCoreApplication::translate("tavimo::app::DecisionWindow", "Save analysis..."));
    auto* close = pushButton("closeDecision", QCoreApplication::translate("tavimo::app::DecisionWindow", "Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addStretch();
    buttons->addWidget(m_run);
    buttons->addWidget(close);

    auto* right = new QVBoxLayout;
    right->addWidget(combination);
    right->addWidget(m_classesBox);
    right->addWidget(m_sitesBox);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addWidget(exclusions, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(m_criteria);
    layout->addLayout(columns, 1);
    layout->addWidget(m_replace);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    connect(open, &QPushButton::clicked, this, &DecisionWindow::openAnalysisInteractively);
    connect(m_run, &QPushButton::clicked, this, [this] { run(); });
    connect(m_save, &QPushButton::clicked, this, &DecisionWindow::saveAnalysisInteractively);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    updateControls();
}

DecisionWindow::~DecisionWindow() = default;

// Lays out the list and one entry form that serves the different kinds of exclusion, with
// updateControls enabling the fields that a kind uses. The row number ties the parts together, so
// a new kind needs a row here, a value at the same place in ExclusionKind, and its cases in
// updateControls and addExclusion.
void DecisionWindow::buildExclusions(QGroupBox* box)
{
    m_exclusions = new QListWidget;
    m_exclusions->setObjectName(QStringLiteral("exclusionList"));
    m_exclusionKind = comboBox("exclusionKind",
                               {QCoreApplication::translate("tavimo::app::DecisionWindow", "Raster values"),
                                QCoreApplication::translate("tavimo::app::DecisionWindow", "Raster value range"),
                                QCoreApplication::translate("tavimo::app::DecisionWindow", "Features"),
                                QCoreApplication::translate("tavimo::app::DecisionWindow", "Criterion above a value"),
                                QCoreApplication::translate("tavimo::app::DecisionWindow", "Criterion below a value")});
    m_exclusionSource = lineEdit("exclusionSource", QCoreApplication::translate("tavimo::app::DecisionWindow",
                                                                                "the raster or the features' file"));
    m_exclusionBrowse = pushButton("exclusionBrowse",
                                   QCoreApplication::translate("tavimo::app::DecisionWindow", "Browse..."));
    // Stays empty until fillFrom lists the criteria of an opened file.
    m_exclusionCriterion = comboBox("exclusionCriterion", {});
    m_exclusionValues = lineEdit(
        "exclusionValues", QCoreApplication::translate("tavimo::app::DecisionWindow", "values separated by \";\""));
    m_exclusionLayer = lineEdit("exclusionLayer",
                                QCoreApplication::translate("tavimo::app::DecisionWindow", "the first layer"));
    m_exclusionWhere = lineEdit("exclusionWhere",
                                QCoreApplication::translate("tavimo::app::DecisionWindow",
                                                            "every feature, or a condition such as kind = 'river'"));
    m_exclusionBuffer = lineEdit("exclusionBuffer", QStringLiteral("0"));
    auto* add = pushButton("addExclusion", QCoreApplication::translate("tavimo::app::DecisionWindow", "Add exclusion"));
    auto* remove = pushButton("removeExclusion", QCoreApplication::translate("tavimo::app::DecisionWindow", "Remove"));

    auto* source = new QHBoxLayout;
    source->addWidget(m_exclusionSource, 1);
    source->addWidget(m_exclusionBrowse);
    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Kind:"), m_exclusionKind);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "File:"), source);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Criterion:"), m_exclusionCriterion);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Values:"), m_exclusionValues);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Layer:"), m_exclusionLayer);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Where:"), m_exclusionWhere);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Buffer (m):"), m_exclusionBuffer);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(remove);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_exclusions, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_exclusionKind, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { updateControls(); });
    connect(m_exclusionBrowse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QCoreApplication::translate("tavimo::app::DecisionWindow", "Exclusion"),
            QFileInfo(m_path).absolutePath());
        // An empty name means the dialog was cancelled, and the field keeps its text. The name is
        // shown with the platform's separators, which addExclusion turns back with
        // fromNativeSeparators.
        if (!file.isEmpty()) {
            m_exclusionSource->setText(QDir::toNativeSeparators(file));
        }
    });
    connect(add, &QPushButton::clicked, this, &DecisionWindow::addExclusion);
    connect(remove, &QPushButton::clicked, this, &DecisionWindow::removeExclusion);
}

// The rows of the method list must stay in the order of kMethods. Those of the attitude list must
// stay alpha first and orness second, as decisions and fillFrom tell them apart by index 0 and 1.
void DecisionWindow::buildCombination(QGroupBox* box)
{
    m_method = comboBox("combineMethod",
                        {QCoreApplication::translate("tavimo::app::DecisionWindow", "Weighted sum"),
                         QCoreApplication::translate("tavimo::app::DecisionWindow", "Weighted product"),
                         QCoreApplication::translate("tavimo::app::DecisionWindow", "Ordered weighted average (OWA)"),
                         QCoreApplication::translate("tavimo::app::DecisionWindow", "TOPSIS")});
    m_attitude = comboBox(
        "owaAttitude", {QCoreApplication::translate("tavimo::app::DecisionWindow",
                                                    "alpha (1: weighted sum, above 1: towards the worst score)"),
                        QCoreApplication::translate("tavimo::app::DecisionWindow",
                                                    "orness (0.5: weighted sum, below 0.5: towards the worst score)")});
    m_attitudeValue = lineEdit("owaAttitudeValue", QStringLiteral("1"));
    auto* form = new QFormLayout(box);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Method:"), m_method);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Risk attitude:"), m_attitude);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Value:"), m_attitudeValue);
    connect(m_method, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { updateControls(); });
}

// Holds the fields for both ways of making classes: a count for the computed methods and typed
// breaks for the last row. updateControls enables the one that the chosen method uses.
void DecisionWindow::buildClasses(QGroupBox* box)
{
    m_classMethod = comboBox("classMethod",
                             {QCoreApplication::translate("tavimo::app::DecisionWindow", "Natural breaks (Jenks)"),
                              QCoreApplication::translate("tavimo::app::DecisionWindow", "Equal interval"),
                              QCoreApplication::translate("tavimo::app::DecisionWindow", "Quantile"),
                              QCoreApplication::translate("tavimo::app::DecisionWindow", "Given breaks")});
    m_classCount = new QSpinBox;
    m_classCount->setObjectName(QStringLiteral("classCount"));
    m_classCount->setRange(2, kMostClasses);
    m_classCount->setValue(5);
    m_classBreaks = lineEdit("classBreaks", QCoreApplication::translate("tavimo::app::DecisionWindow",
                                                                        "breaks separated by \";\", ascending"));
    m_classLabels = lineEdit(
        "classLabels", QCoreApplication::translate("tavimo::app::DecisionWindow",
                                                   "one label a class from the least suitable, separated by \";\""));
    auto* form = new QFormLayout(box);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Method:"), m_classMethod);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Classes:"), m_classCount);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Breaks:"), m_classBreaks);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Labels:"), m_classLabels);
    connect(m_classMethod, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { updateControls(); });
}

// Class numbers start at 1 for the least suitable class, so with 5 classes the best one is 5. The
// class field belongs to the row kOneClass and the score field to kAboveScore; the least area
// applies whichever row is chosen.
void DecisionWindow::buildSites(QGroupBox* box)
{
    m_sitesOf = comboBox("sitesOf",
                         {QCoreApplication::translate("tavimo::app::DecisionWindow", "The best class"),
                          QCoreApplication::translate("tavimo::app::DecisionWindow", "A class"),
                          QCoreApplication::translate("tavimo::app::DecisionWindow", "Results above a score")});
    m_sitesClass = new QSpinBox;
    m_sitesClass->setObjectName(QStringLiteral("sitesClass"));
    m_sitesClass->setRange(1, kMostClasses);
    m_sitesScore = lineEdit("sitesScore");
    m_sitesHectares = lineEdit("sitesHectares", QStringLiteral("0"));
    auto* form = new QFormLayout(box);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Regions of:"), m_sitesOf);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Class:"), m_sitesClass);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "Score above:"), m_sitesScore);
    form->addRow(QCoreApplication::translate("tavimo::app::DecisionWindow", "At least (ha):"), m_sitesHectares);
    connect(m_sitesOf, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { updateControls(); });
}

// Works out which fields can be used from the current rows of four lists and from whether an
// analysis is open. Typed text is left alone, so a disabled field keeps what it held; that does no
// harm, as addExclusion and decisions read the fields of the chosen kind or method and skip the
// others.
void DecisionWindow::updateControls()
{
    const int kind = m_exclusionKind->currentIndex();
    const bool fromFile = kind == kRasterValues || kind == kRasterRange || kind == kFeatures;
    m_exclusionSource->setEnabled(fromFile);
    m_exclusionBrowse->setEnabled(fromFile);
    m_exclusionCriterion->setEnabled(!fromFile);
    m_exclusionValues->setEnabled(kind != kFeatures);
    // One field takes the list of values, the range or the criterion's limit, so its hint follows
    // the kind. The tooltip has to be set again with it, because lineEdit copied just the first
    // hint.
    m_exclusionValues->setPlaceholderText(
        kind == kRasterValues ? QCoreApplication::translate("tavimo::app::DecisionWindow", "values separated by \";\"")
        : kind == kRasterRange
            ? QCoreApplication::translate("tavimo::app::DecisionWindow", "lowest; highest")
            : QCoreApplication::translate("tavimo::app::DecisionWindow", "a raw value of the criterion"));
    m_exclusionValues->setToolTip(m_exclusionValues->placeholderText());
    m_exclusionLayer->setEnabled(kind == kFeatures);
    m_exclusionWhere->setEnabled(kind == kFeatures);
    m_exclusionBuffer->setEnabled(kind == kFeatures);
    // Row 2 is OrderedWeightedAverage in kMethods, the one method for which decisions reads the
    // risk attitude.
    const bool owa = m_method->currentIndex() == 2;
    m_attitude->setEnabled(owa);
    m_attitudeValue->setEnabled(owa);
    // Given breaks already fix the number of classes, so the count box and the breaks field are
    // enabled in turn and never together.
    const bool givenBreaks = kClassMethods[m_classMethod->currentIndex()] == analysis::AnalysisClasses::Method::Breaks;
    m_classCount->setEnabled(!givenBreaks);
    m_classBreaks->setEnabled(givenBreaks);
    m_sitesClass->setEnabled(m_sitesOf->currentIndex() == kOneClass);
    m_sitesScore->setEnabled(m_sitesOf->currentIndex() == kAboveScore);
    m_run->setEnabled(m_opened.has_value());
    m_save->setEnabled(m_opened.has_value());
}

void DecisionWindow::openAnalysisInteractively()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QCoreApplication::translate("tavimo::app::DecisionWindow", "Open analysis"),
        QFileInfo(m_path).absolutePath(),
        QCoreApplication::translate("tavimo::app::DecisionWindow", "Analysis files (*.json);;All files (*)"));
    if (path.isEmpty()) {
        return;
    }
    try {
        openAnalysis(path);
    } catch (const std::exception& failure) {
        showFailure(fromStd(failure.what()));
    }
}

// Reads the file twice, once parsed for the widgets and once as the text that analysisText later
// merges the decisions into. Both reads come before the path, the parsed analysis or a widget
// changes, so a file that cannot be read throws and leaves the earlier one in place.
void DecisionWindow::openAnalysis(const QString& path)
{
    analysis::Analysis opened = study::readAnalysisFile(path.toStdString());
    m_text = input::readTextFile(path.toStdString());
    m_path = QFileInfo(path).absoluteFilePath();
    m_opened = std::move(opened);
    m_file->setText(QDir::toNativeSeparators(m_path));
    fillFrom(*m_opened);
    m_status->clear();
    // Needed even though rows changed in fillFrom already call it: a list that stays on its row
    // sends no signal, and Run and Save would then still be disabled after the first file.
    updateControls();
}

// Turns the analysis into rows, ticks and texts, the reverse of decisions. A setting added to one
// of the two needs adding to the other, or it is lost between opening and running.
void DecisionWindow::fillFrom(const analysis::Analysis& analysis)
{
    QStringList descriptors;
    for (const auto& criterion : analysis.criteria) {
        descriptors << fromStd(criterion.descriptor);
    }
    m_criteria->setText(QCoreApplication::translate("tavimo::app::DecisionWindow", "Criteria: %1")
                            .arg(descriptors.join(QStringLiteral(", "))));
    // Cleared first because addItems appends. The rows keep the order of analysis.criteria, as
    // addExclusion stores the row number as the criterion's index.
    m_exclusionCriterion->clear();
    m_exclusionCriterion->addItems(descriptors);
    // m_constraints and the rows of the list run in parallel: row n describes element n.
    // addExclusion and removeExclusion have to keep it so, since removal goes by row number.
    m_constraints = analysis.constraints;
    m_exclusions->clear();
    for (const auto& constraint : m_constraints) {
        m_exclusions->addItem(description(constraint, analysis));
    }
    // Searches for the row, the reverse of the lookup by index in decisions. A method has to be in
    // kMethods to be shown; for one that is not, the list would stay on the row it had.
    for (int i = 0; i < static_cast<int>(std::size(kMethods)); ++i) {
        if (kMethods[i] == analysis.combination.method) {
            m_method->setCurrentIndex(i);
        }
    }
    // Orness takes row 1 and is looked at first, ahead of alpha on row 0. With neither set the
    // value is blank, and decisions then leaves both unset again.
    m_attitude->setCurrentIndex(analysis.combination.orness ? 1 : 0);
    m_attitudeValue->setText(analysis.combination.orness  ? numberText(*analysis.combination.orness)
                             : analysis.combination.alpha ? numberText(*analysis.combination.alpha)
                                                          : QString());
    // What the file does not say goes back to the window's defaults: nothing of the file
    // opened before stays behind.
    m_classesBox->setChecked(analysis.classes.has_value());
    // The fallback is filled by position and so depends on the order of the members in
    // AnalysisClasses. It gives natural breaks and 5 classes, the number the count box starts
    // with, and leaves the breaks and labels empty.
    const analysis::AnalysisClasses classes = analysis.classes.value_or(
        analysis::AnalysisClasses{kClassMethods[0], {}, 5, {}, {}, std::nullopt});
    for (int i = 0; i < static_cast<int>(std::size(kClassMethods)); ++i) {
        if (kClassMethods[i] == classes.method) {
            m_classMethod->setCurrentIndex(i);
        }
    }
    m_classCount->setValue(static_cast<int>(classes.count));
    m_classBreaks->setText(numbersText(classes.breaks));
    QStringList labels;
    for (const auto& label : classes.labels) {
        labels << fromStd(label);
    }
    m_classLabels->setText(labels.join(QStringLiteral("; ")));
    m_sitesBox->setChecked(analysis.sites.has_value());
    const analysis::AnalysisSites sites = analysis.sites.value_or(analysis::AnalysisSites{});
    // A file without sites shows the best class, and so does a suitable class equal to the class
    // count: class 5 of 5 appears as "The best class", class 3 of 5 as "A class" with 3 in its
    // field. A score in the file is looked at first and outranks both.
    const bool best = !analysis.sites || (analysis.classes && sites.suitableClass == analysis.classes->count);
    m_sitesOf->setCurrentIndex(sites.aboveScore ? kAboveScore : best ? kBestClass : kOneClass);
    m_sitesClass->setValue(static_cast<int>(sites.suitableClass.value_or(1)));
    m_sitesScore->setText(sites.aboveScore ? numberText(*sites.aboveScore) : QString());
    // Blank when the file has no sites, which decisions reads as 0 hectares.
    m_sitesHectares->setText(analysis.sites ? numberText(sites.minimumHectares) : QString());
}

// Checks the form step by step and stops with a message at the first field it cannot use, before
// anything is stored. Just a complete constraint reaches m_constraints and the list. The opened
// analysis is not changed; the entry takes effect when decisions next puts m_constraints in place
// of the file's own constraints.
void DecisionWindow::addExclusion()
{
    if (!m_opened) {
        return;
    }
    const QLocale locale = analysis::regionalLocale();
    const int kind = m_exclusionKind->currentIndex();
    // The two raster kinds leave source at the value the struct starts with, while features and
    // criteria set it in their branches.
    analysis::AnalysisConstraint constraint;
    if (kind == kRasterValues || kind == kRasterRange || kind == kFeatures) {
        const QString file = m_exclusionSource->text().trimmed();
        if (file.isEmpty()) {
            showFailure(QCoreApplication::translate(
                "tavimo::app::DecisionWindow",
                "Give the file whose cells or features to leave out, or choose it with Browse..."));
            return;
        }
        constraint.raster = pathOf(QDir::fromNativeSeparators(file));
    }
    if (kind == kRasterValues || kind == kRasterRange) {
        const auto values = typedNumbers(m_exclusionValues->text(), locale);
        // A range needs exactly two numbers, the lower one first, though equal ends pass: "30; 90"
        // gives from 30 and to 90, while "90; 30" and a lone "30" are refused. For a list of
        // values one number is enough, and an empty field is refused because typedNumbers returns
        // nothing for it.
        if (!values || (kind == kRasterRange && (values->size() != 2 || (*values)[0] > (*values)[1]))) {
            showFailure(kind == kRasterValues
                            ? QCoreApplication::translate(
                                  "tavimo::app::DecisionWindow",
                                  "Give the values to leave out as numbers separated by \";\", such as 1; 4.")
                            : QCoreApplication::translate(
                                  "tavimo::app::DecisionWindow",
                                  "Give the range to leave out as its lowest and highest value separated by \";\", "
                                  "such as 30; 90."));
            return;
        }
        if (kind == kRasterValues) {
            constraint.values = *values;
        } else {
            constraint.from = (*values)[0];
            constraint.to = (*values)[1];
        }
    } else if (kind == kFeatures) {
        constraint.source = analysis::AnalysisConstraint::Source::Features;
        constraint.layer = m_exclusionLayer->text().trimmed().toStdString();
        constraint.where = m_exclusionWhere->text().trimmed().toStdString();
        const QString buffer = m_exclusionBuffer->text().trimmed();
        // A blank buffer counts as 0, the hint shown in the field. Text that is no number and
        // numbers below 0 are refused.
        const auto metres = buffer.isEmpty() ? std::optional<double>(0) : typedNumber(buffer, locale);
        if (!metres || *metres < 0) {
            showFailure(QCoreApplication::translate("tavimo::app::DecisionWindow",
                                                    "Give the buffer around the features in metres, 0 or more."));
            return;
        }
        constraint.buffer = *metres;
    } else {
        constraint.source = analysis::AnalysisConstraint::Source::Criterion;
        // currentIndex is -1 for an empty list, which would become a huge number as a std::size_t;
        // max turns it into 0 before the conversion.
        constraint.criterion = static_cast<std::size_t>(std::max(m_exclusionCriterion->currentIndex(), 0));
        const auto value = typedNumber(m_exclusionValues->text(), locale);
        if (!value) {
            showFailure(QCoreApplication::translate(
                "tavimo::app::DecisionWindow", "Give the criterion's raw value beyond which its cells are left out."));
            return;
        }
        (kind == kCriterionAbove ? constraint.above : constraint.below) = *value;
    }
    constraint.field = "constraints[" + std::to_string(m_constraints.size()) + "]";
    m_constraints.push_back(constraint);
    m_exclusions->addItem(description(constraint, *m_opened));
    // Selects the new row, so that Remove takes back the entry just added.
    m_exclusions->setCurrentRow(m_exclusions->count() - 1);
}

// The same row number is used for the list and for m_constraints, so both lose the same entry and
// stay parallel. Without a selection the row is -1 and nothing happens.
void DecisionWindow::removeExclusion()
{
    const int row = m_exclusions->currentRow();
    if (row < 0 || row >= static_cast<int>(m_constraints.size())) {
        return;
    }
    m_constraints.erase(m_constraints.begin() + row);
    // takeItem gives the item's ownership to the caller, so it has to be deleted here.
    delete m_exclusions->takeItem(row);
}

// Reads the widgets over a copy of the opened analysis, so what the window does not edit, such as
// the criteria and the path of the result raster, passes through as it was. Constraints,
// combination, classes and sites are replaced as a whole. A field that cannot be read throws
// std::runtime_error with a text for the user, which run and saveAnalysisInteractively show.
analysis::Analysis DecisionWindow::decisions() const
{
    if (!m_opened) {
        throw std::runtime_error(QCoreApplication::translate(
                                     "tavimo::app::DecisionWindow",
                                     "Open an analysis file first: the AHP wizard's \"Save analysis...\" writes one.")
                                     .toStdString());
    }
    const QLocale locale = analysis::regionalLocale();
    analysis::Analysis decided = *m_opened;
    decided.constraints = m_constraints;

    // Emptied first, so that an alpha or orness from the file does not stay behind once the method
    // or the attitude has changed.
    decided.combination = {};
    decided.combination.method = kMethods[m_method->currentIndex()];
    // A blank value is accepted and leaves both alpha and orness unset. A typed one goes to
    // exactly one of them, chosen by the row of the attitude list.
    if (decided.combination.method == analysis::CombinationChoice::OrderedWeightedAverage &&
        !m_attitudeValue->text().trimmed().isEmpty()) {
        const auto value = typedNumber(m_attitudeValue->text(), locale);
        if (!value) {
            throw std::runtime_error(
                QCoreApplication::translate("tavimo::app::DecisionWindow", "The risk attitude \"%1\" is no number.")
                    .arg(m_attitudeValue->text())
                    .toStdString());
        }
        (m_attitude->currentIndex() == 0 ? decided.combination.alpha : decided.combination.orness) = *value;
    }

    // Names for the outputs that the opened file does not give: for a result at /data/result.tif
    // the sites go to /data/result_sites.gpkg.
    const DecisionOutputs beside = decisionOutputsBeside(m_opened->outputs.raster.path);
    // The copy brought the file's classes along, so they must go when the box is unticked. The
    // sites are handled alike further down.
    decided.classes.reset();
    if (m_classesBox->isChecked()) {
        analysis::AnalysisClasses classes;
        classes.method = kClassMethods[m_classMethod->currentIndex()];
        if (classes.method == analysis::AnalysisClasses::Method::Breaks) {
            const auto breaks = typedNumbers(m_classBreaks->text(), locale);
            if (!breaks) {
                throw std::runtime_error(
                    QCoreApplication::translate(
                        "tavimo::app::DecisionWindow",
                        "Give the breaks between the classes as numbers separated by \";\", ascending.")
                        .toStdString());
            }
            classes.breaks = *breaks;
            // The breaks lie between the classes, so there is one class more than breaks: "20; 40;
            // 60" makes 4 classes. The labels are counted against this number.
            classes.count = breaks->size() + 1;
        } else {
            classes.count = static_cast<std::size_t>(m_classCount->value());
        }
        classes.labels = typedLabels(m_classLabels->text());
        if (classes.labels.empty()) {
            // Without typed labels the classes are numbered from the least suitable: "class 1",
            // "class 2" and so on, which fits the count by construction.
            for (std::size_t k = 1; k <= classes.count; ++k) {
                classes.labels.push_back("class " + std::to_string(k));
            }
        }
        // typedLabels keeps empty parts, so a trailing ";" counts as a label: "low; high;" makes
        // three and is refused for two classes.
        if (classes.labels.size() != classes.count) {
            throw std::runtime_error(
                QCoreApplication::translate("tavimo::app::DecisionWindow",
                                            "Give one label a class (%1 classes, from the least suitable) separated by "
                                            "\";\", or none.")
                    .arg(classes.count)
                    .toStdString());
        }
        // Paths from the opened file win over the names beside the result. A file may name the
        // class raster without a table, so the table gets its default in a step of its own.
        if (m_opened->classes) {
            classes.raster = m_opened->classes->raster;
            classes.table = m_opened->classes->table;
        } else {
            classes.raster = {"classes.raster", beside.classes.string(), beside.classes};
        }
        if (!classes.table) {
            classes.table = {"classes.table", beside.table.string(), beside.table};
        }
        decided.classes = classes;
    }

    decided.sites.reset();
    if (m_sitesBox->isChecked()) {
        analysis::AnalysisSites sites;
        // For kBestClass neither branch runs, and the sites go out with no class and no score set.
        if (m_sitesOf->currentIndex() == kOneClass) {
            sites.suitableClass = static_cast<std::size_t>(m_sitesClass->value());
        } else if (m_sitesOf->currentIndex() == kAboveScore) {
            // The optional from typedNumber goes straight in, so a score that cannot be read
            // leaves aboveScore empty, which the next test catches.
            sites.aboveScore = typedNumber(m_sitesScore->text(), locale);
            if (!sites.aboveScore) {
                throw std::runtime_error(
                    QCoreApplication::translate("tavimo::app::DecisionWindow",
                                                "Give the score above which the regions are found.")
                        .toStdString());
            }
        }
        const QString hectares = m_sitesHectares->text().trimmed();
        // A blank field means 0 hectares, so no least area is asked for; negative numbers are
        // refused.
        const auto least = hectares.isEmpty() ? std::optional<double>(0) : typedNumber(hectares, locale);
        if (!least || *least < 0) {
            throw std::runtime_error(
                QCoreApplication::translate("tavimo::app::DecisionWindow",
                                            "Give the least area of a site in hectares, 0 or more.")
                    .toStdString());
        }
        sites.minimumHectares = *least;
        sites.file = m_opened->sites ? m_opened->sites->file
                                     : analysis::AnalysisPath{"sites.file", beside.sites.string(), beside.sites};
        decided.sites = sites;
    }
    return decided;
}

// Merges the widgets' settings into the text kept from the file instead of writing a new text from
// the parsed analysis. The folder of m_path goes along because paths in the file are relative to
// it. It throws whatever decisions throws, so callers use it before they compute or write
// anything.
std::string DecisionWindow::analysisText() const
{
    return analysis::withDecisions(m_text, decisions(), QFileInfo(m_path).absolutePath().toStdString());
}

// Goes through four stages: check the settings, compute the weights, write the outputs, show them
// on the map. The first three report their own failures and return false, so a later stage starts
// just when the earlier ones succeeded. The result is true once the run has come to its end.
bool DecisionWindow::run()
{
    // Declared outside the try block and empty at first, because the checked analysis is made
    // inside the block and the later stages still need it.
    std::optional<study::CheckedAnalysis> checked;
    // Gathers warnings and notes from the checks, and leftovers removed during writing, for the
    // status text of a successful run. The callbacks hold it by reference, so it has to outlive
    // them.
    QStringList said;
    try {
        const std::string text = analysisText();
        // Has a name so that it lasts to the end of the block and covers the parsing and checking;
        // an unnamed temporary would be gone at once.
        const gdal::NoNetworkAccess offline;
        const study::CheckMessages messages{[&said](const std::string& warning) { said << fromStd(warning); },
                                            [&said](const std::string& note) { said << fromStd(note); }};
        const study::OutputReplacement replacement{
            m_replace->isChecked(),
            QCoreApplication::translate("tavimo::app::DecisionWindow", "tick \"Replace existing outputs\"")
                .toStdString()};
        // Parses the merged text anew instead of handing over the result of decisions, so the
        // settings pass through the parser and the checks in the form in which they would be
        // saved. Trouble with them shows up here, before anything is computed.
        checked.emplace(study::checkAnalysis(
            study::parseAnalysis(text, m_path.toStdString(), QFileInfo(m_path).absolutePath().toStdString()),
            replacement, false, messages));
    } catch (const std::exception& refused) {
        showFailure(fromStd(refused.what()));
        return false;
    }

    study::ComputedWeights computed;
    try {
        // Has a try block of its own because its failures get their wording from
        // computationFailureText.
        computed = study::computeWeights(checked->grid);
    } catch (const std::exception& failure) {
        showFailure(fromStd(study::computationFailureText(failure)) + QLatin1Char(' ') +
                    QCoreApplication::translate("tavimo::app::DecisionWindow", "Nothing was written."));
        return false;
    }

    // The host's monitor, as its map algebra has it: a dialog with Cancel over the window on
    // top once the run takes a while.
    const std::unique_ptr<hosting::ProgressMonitor> progress = m_application->progressMonitor(
        QCoreApplication::translate("tavimo::app::DecisionWindow", "Running the study of %1…")
            .arg(QFileInfo(m_path).fileName())
            .toStdString());
    // Shared by the two callbacks below, and it stays set: once the monitor's report returns
    // false, the monitor is not asked again and each later carryOn returns false as well. Without
    // a monitor it stays false and the run goes on to its end.
    bool stopped = false;
    const auto carryOn = [&progress, &stopped](double fraction) {
        stopped = stopped || (progress && !progress->report(fraction));
        return !stopped;
    };
    // Just looks at the flag, whereas carryOn also reports progress. The answers are opposite:
    // true here means stop, true from carryOn means go on.
    const auto cancelled = [&stopped] { return stopped; };
    try {
        const gdal::NoNetworkAccess offline;
        std::optional<analysis::WeightSensitivity> sensitivity;
        if (checked->analysis.sensitivity) {
            // The callback passed here answers whether to stop, the opposite of carryOn, hence the
            // negation. The reported fraction stays 0 during the sampling; the call is there to
            // notice a Cancel.
            sensitivity = study::sampleAnalysisWeights(*checked, computed.result, 0,
                                                       [&carryOn] { return !carryOn(0); });
        }
        study::OutputSettings settings;
        settings.overwrite = m_replace->isChecked();
        settings.progress = carryOn;
        settings.cancelled = cancelled;
        // Points into the local optional, which therefore has to live in this block until
        // writeAnalysisOutputs returns. It is null when the analysis asks for no sensitivity.
        settings.sensitivity = sensitivity ? &*sensitivity : nullptr;
        settings.leftoverRemoved = [&said](const std::string& leftover) {
            said << QCoreApplication::translate("tavimo::app::DecisionWindow",
                                                "Removed %1, left behind by an interrupted run.")
                        .arg(fromStd(leftover));
        };
        study::writeAnalysisOutputs(*checked, computed, settings);
    } catch (const algebra::EngineCancelled&) {
        // A cancelled run is the user's own choice, so it is told in the status line without a
        // message box.
        m_status->setText(
            QCoreApplication::translate("tavimo::app::DecisionWindow", "The run was cancelled. Nothing was written."));
        return false;
    } catch (const study::CommitError& failure) {
        // Shown as it stands: unlike the handler below, this one does not promise that nothing was
        // written.
        showFailure(fromStd(failure.what()));
        return false;
    } catch (const std::exception& failure) {
        showFailure(fromStd(study::followedBy(failure.what(), "Nothing was written.")));
        return false;
    }
    showOutputs(checked->analysis);
    // Goes in front of the warnings and notes gathered on the way, so the status text begins with
    // the result's path and has one message to a line.
    said.prepend(QCoreApplication::translate("tavimo::app::DecisionWindow", "Written: %1")
                     .arg(QDir::toNativeSeparators(fromStd(checked->analysis.outputs.raster.path.string()))));
    m_status->setText(said.join(QLatin1Char('\n')));
    return true;
}

// Places the result, then the classes, then the sites, so that newly added layers end up with the
// sites on top. Outputs that the analysis does not have are passed over, and files already on the
// map are replaced where they are by placeLayer.
void DecisionWindow::showOutputs(const analysis::Analysis& analysis)
{
    gis::Map& map = *m_application->focusMap();
    const std::string result = analysis.outputs.raster.path.string();
    auto resultLayer = gis::RasterLayer::fromFile(result);
    resultLayer->setRenderer(stretchRenderer({}, *m_application->factory()));
    placeLayer(map, result, resultLayer);
    if (analysis.classes) {
        const std::string classes = analysis.classes->raster.path.string();
        placeLayer(map, classes, gis::RasterLayer::fromFile(classes));
    }
    if (analysis.sites) {
        const std::string sites = analysis.sites->file.path.string();
        // Caught here so that a sites file which cannot be opened is reported and the area table
        // still gets its turn.
        try {
            placeLayer(map, sites, gis::openLayer(sites));
        } catch (const std::exception& failure) {
            showFailure(fromStd(failure.what()));
        }
    }
    if (analysis.classes && analysis.classes->table) {
        const std::string table = analysis.classes->table->path.string();
        try {
            std::string text;
            try {
                // The inner handler replaces the reader's own error with a sentence naming the
                // table, and the outer one shows that like other failures of the table.
                text = input::readTextFile(table);
            } catch (const input::TextFileError&) {
                throw std::runtime_error("The area table " + table + " cannot be read.");
            }
            const std::vector<AreaRow> rows = readAreaTable(text, table);
            // Made when first needed and used again after that, so a later run refreshes this
            // window instead of opening another. As a child of the dialog it is deleted along with
            // it.
            if (!m_areaTable) {
                m_areaTable = new AreaTableWindow(this);
            }
            m_areaTable->setTable(rows, fromStd(table));
            m_areaTable->show();
            m_areaTable->raise();
        } catch (const std::exception& failure) {
            showFailure(fromStd(failure.what()));
        }
    }
}

// Refuses another folder because the relative paths in the text would then lead elsewhere:
// "../dem.tif" names a different file once the analysis sits one folder deeper. The file is
// written before m_text and m_path change, so when the settings or the writing fail with an
// exception, both still belong to the earlier file.
void DecisionWindow::saveAnalysis(const QString& path)
{
    if (QFileInfo(path).absolutePath() != QFileInfo(m_path).absolutePath()) {
        throw std::runtime_error(
            QCoreApplication::translate("tavimo::app::DecisionWindow",
                                        "Save the analysis in the folder of %1: the paths in the file are written "
                                        "relative to that folder.")
                .arg(QDir::toNativeSeparators(m_path))
                .toStdString());
    }
    const std::string text = analysisText();
    analysis::writeAnalysisFile(path.toStdString(), text);
    // The saved text becomes the one that later decisions are merged into, in step with the new
    // path.
    m_text = text;
    m_path = QFileInfo(path).absoluteFilePath();
    m_file->setText(QDir::toNativeSeparators(m_path));
    m_status->setText(
        QCoreApplication::translate("tavimo::app::DecisionWindow", "Saved %1").arg(QDir::toNativeSeparators(m_path)));
}

void DecisionWindow::saveAnalysisInteractively()
{
    try {
        analysisText(); // a setting that cannot be read costs no file dialog
    } catch (const std::exception& refused) {
        showFailure(fromStd(refused.what()));
        return;
    }
    // Proposes the current file, which also starts the dialog in the one folder that saveAnalysis
    // accepts.
    QString path = QFileDialog::getSaveFileName(
        this, QCoreApplication::translate("tavimo::app::DecisionWindow", "Save analysis as"), m_path,
        QCoreApplication::translate("tavimo::app::DecisionWindow", "Analysis files (*.json);;All files (*)"));
    if (path.isEmpty()) {
        return;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".json");
    }
    try {
        saveAnalysis(path);
    } catch (const std::exception& failure) {
        showFailure(fromStd(failure.what()));
    }
}

// The box is modal and returns when the user closes it, so a caller goes on after the message has
// been seen.
void DecisionWindow::showFailure(const QString& text)
{
    QMessageBox::warning(this, QCoreApplication::translate("tavimo::app::DecisionWindow", "Decision"), text);
}

} // namespace tavimo::app
