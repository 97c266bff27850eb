/*
 * Lets the user pick raster layers as criteria, name them, and pass them to step 2 through the
 * session. createControls() builds the controls, onLoad() fills them and releaseControls() drops
 * them; init() must have given the application before loading, as the map comes from it. A layer
 * goes right through btnLeftToRightClick() and CanAddCriterion(), and back through
 * moveCriterionBack(); opening a saved analysis drives these same steps. nextButtonClick() writes
 * the session's criteria list and shows step 2. The session also holds the first criterion's
 * raster properties, against which later ones are measured.
 */
#include "wizard/criteria/frm_ahpCritDef.h"

#include "analysis/analysis_file.h"
#include "analysis/criterion_fields.h"
#include "analysis/number_text.h"
#include "analysis/saved_analysis.h"
#include "state/analysis_state.h"
#include "state/dialog_slots.h"
#include "ui/event_handler.h"
#include "ui/form_instance.h"
#include "resources/help_page.h"
#include "ui/message_box.h"
#include "ui/mnemonics.h"
#include "ui/twips.h"
#include "ui/twips_placement.h"
#include "wizard/criteria/componentUtils.h"
#include "wizard/criteria/extRasterUtils.h"
#include "wizard/weights/focus_map.h"
#include "wizard/weights/frm_ahpCritWeights.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>

namespace tavimo::wizard {

namespace {

constexpr int kKeyF2 = 113;

// Hands the key presses of a control to a handler, as their virtual key codes (F2 is 113),
// before the control's own keyboard handling.
class KeyDownFilter : public QObject {
public:
    KeyDownFilter(QObject* parent, std::function<bool(int keyCode)> handler)
        : QObject(parent),
          m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt numbers the function keys in a row, so F2 becomes 112 + 1 = 113. A press the
            // handler takes ends here; one it leaves, like other keys, goes on to the control.
            if (key >= Qt::Key_F1 && key <= Qt::Key_F24 && m_handler(112 + key - Qt::Key_F1)) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int)> m_handler;
};

QString text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

frm_ahpCritDef::frm_ahpCritDef() : Form(QStringLiteral("frm_ahpCritDef")) {}

void frm_ahpCritDef::init(std::shared_ptr<host::IApplication> pApp)
{
    m_pApp = std::move(pApp);
}

void frm_ahpCritDef::createControls(QDialog& window)
{
    window.setWindowTitle(QCoreApplication::translate("frm_ahpCritDef", "AHP - specify criteria - step 1 of 2"));
    // Customised, so that the window manager shows the close button only: a fixed-size
    // dialog has nothing to minimise or maximise.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
    // Set before the controls are made: they take over the window's font, and fit() measures their
    // texts with it.
    window.setFont(ui::designFont(window.font()));
    ui::TwipsPlacement design(ui::logicalDpi(&window));

    auto* frame = design.place(
        new QGroupBox(QCoreApplication::translate("frm_ahpCritDef", "Select criteria raster layers"), &window),
        "Frame1", 50, 50, 9150, 4965);
    auto* label1 = design.place(
        new QLabel(QCoreApplication::translate("frm_ahpCritDef", "Please select and the add raster layers "
                                                                 "to the list of rasters on the right hand "
                                                                 "side. All rasters must be integer rasters."),
                   frame),
        "Label1", 240, 600, 8415, 375);
    label1->setWordWrap(true);
    auto* label10 = design.place(
        new QLabel(QCoreApplication::translate("frm_ahpCritDef", "Classified raster layers:"), frame), "Label10", 240,
        1080, 2055, 255);
    auto* label2 = design.place(new QLabel(QCoreApplication::translate("frm_ahpCritDef", "(must be integer)"), frame),
                                "Label2", 240, 1320, 1695, 255);

    ListMapLayers = design.place(new QListWidget(frame), "ListMapLayers", 1920, 1080, 2295, 2790);
    ListMapLayers->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting would undo the map order in which moveCriterionBack() puts layers back.
    ListMapLayers->setSortingEnabled(false);

    auto* toRight = design.place(new QPushButton(QStringLiteral("->"), frame), "BtnLeftToRight", 4320, 1800, 500, 375);
    auto* toLeft = design.place(new QPushButton(QStringLiteral("<-"), frame), "BtnRightToLeft", 4320, 2640, 500, 375);

    criteriaListView = design.place(new QTreeWidget(frame), "criteriaListView", 4920, 1080, 3735, 2775);
    criteriaListView->setColumnCount(2);
    criteriaListView->setHeaderLabels({QCoreApplication::translate("frm_ahpCritDef", "descriptor"),
                                       QCoreApplication::translate("frm_ahpCritDef", "layername")});
    criteriaListView->setRootIsDecorated(false);
    criteriaListView->setItemsExpandable(false);
    criteriaListView->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view starts no edit by itself; editItem() does, so that m_descriptorBeforeEdit is noted
    // before the user can change a name.
    criteriaListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view owns the filter, so both end together. F2 is swallowed even when no row is
    // selected, while other keys still reach the view.
    criteriaListView->installEventFilter(new KeyDownFilter(criteriaListView, [this](int keyCode) {
        criteriaListViewKeyDown(keyCode);
        return keyCode == kKeyF2;
    }));

    NoRasterLayerLabel = design.place(
        new QLabel(QCoreApplication::translate("frm_ahpCritDef", "No valid rasters available in your map document!"),
                   frame),
        "NoRasterLayerLabel", 3360, 3960, 3495, 255);
    NoRasterLayerLabel->setStyleSheet(QStringLiteral("color: red;"));
    NoRasterLayerLabel->setVisible(false);

    auto* cancel = design.place(new QPushButton(QCoreApplication::translate("frm_ahpCritDef", "Cancel"), &window),
                                "CancelButton", 5760, 5125, 1575, 375);
    NextButton = design.place(new QPushButton(QCoreApplication::translate("frm_ahpCritDef", "Next >"), &window),
                              "NextButton", 7560, 5125, 1575, 375);
    auto* help = design.place(new QPushButton(QCoreApplication::translate("frm_ahpCritDef", "Help"), &window),
                              "cmdHelp", 240, 5125, 1575, 375);
    auto* openAnalysis = design.place(
        new QPushButton(QCoreApplication::translate("frm_ahpCritDef", "Open analysis..."), &window), "cmdOpenAnalysis",
        1935, 5125, 1935, 375);

    // The fits come after the texts are set and before apply(): each can only raise the one scale
    // that the controls and the window's size share.
    design.fit(label1->text(), label1->font(), 8415, 375, true);
    design.fit(label10->text(), label10->font(), 2055, 255);
    design.fit(label2->text(), label2->font(), 1695, 255);
    design.fit(NoRasterLayerLabel->text(), NoRasterLayerLabel->font(), 3495, 255);
    design.apply();
    window.setFixedSize(design.pixels(9240), design.pixels(5625));
    // The width read here is the one apply() has just set; half of it, less 2 pixels, goes to the
    // descriptors.
    criteriaListView->header()->resizeSection(0, criteriaListView->width() / 2 - 2);

    ui::giveMnemonics({NextButton, cancel, openAnalysis, help});

    QWidget::setTabOrder(NextButton, ListMapLayers);
    QWidget::setTabOrder(ListMapLayers, toRight);
    QWidget::setTabOrder(toRight, toLeft);
    QWidget::setTabOrder(toLeft, criteriaListView);
    QWidget::setTabOrder(criteriaListView, cancel);
    NextButton->setFocus();

    // Queued: the refusal's message and the new edit come after the editor has closed.
    QObject::connect(
        criteriaListView, &QTreeWidget::itemChanged, criteriaListView,
        [this](QTreeWidgetItem* row, int column) { descriptorEdited(row, column); }, Qt::QueuedConnection);
    QObject::connect(toRight, &QPushButton::clicked, ui::handler([this] { btnLeftToRightClick(); }));
    QObject::connect(toLeft, &QPushButton::clicked, ui::handler([this] { btnRightToLeftClick(); }));
    QObject::connect(NextButton, &QPushButton::clicked, ui::handler([this] { nextButtonClick(); }));
    QObject::connect(cancel, &QPushButton::clicked, ui::handler([this] { cancelButtonClick(); }));
    QObject::connect(help, &QPushButton::clicked, [] { resources::openUserGuide(QStringLiteral("step1")); });
    QObject::connect(openAnalysis, &QPushButton::clicked, ui::handler([this] { cmdOpenAnalysisClick(); }));
}

// The controls belong to the window, so they are not deleted here. The null pointers let
// descriptorEdited() see that the dialog has gone while its message was open.
void frm_ahpCritDef::releaseControls()
{
    ListMapLayers = nullptr;
    criteriaListView = nullptr;
    NoRasterLayerLabel = nullptr;
    NextButton = nullptr;
}

void frm_ahpCritDef::onLoad()
{
    m_pFocusMap = focusMapOf(m_pApp);
    ListRasterLayers(*ListMapLayers, *m_pFocusMap);
    // Taken while the full list still stands on the left, as the reference for putting layers
    // back; later moves do not change it.
    m_mapOrder.clear();
    for (int i = 0; i < ListMapLayers->count(); ++i) {
        m_mapOrder << ListMapLayers->item(i)->text();
    }
    if (ListMapLayers->count() <= 1) {
        // Nothing enables "Next >" again while the dialog stays loaded: one usable layer can
        // still be moved across, but an analysis needs two.
        NoRasterLayerLabel->setVisible(true);
        NextButton->setEnabled(false);
    }
}

void frm_ahpCritDef::onUnload()
{
    m_pApp.reset();
    m_pFocusMap.reset();
}

void frm_ahpCritDef::btnLeftToRightClick()
{
    QListWidgetItem* selected = ListMapLayers->currentItem();
    // An item can be current without being selected, and such a layer is not moved.
    if (!selected || !selected->isSelected()) {
        return;
    }
    const QString layerName = selected->text();
    bool canAdd = false;
    // GetRasterInfo() throws when the layer is gone from the map or is no raster; both lists then
    // stay as they were.
    try {
        canAdd = CanAddCriterion(layerName, *m_pFocusMap);
    } catch (const std::exception& failure) {
        ui::msgBox(QCoreApplication::translate("frm_ahpCritDef", "Add criterion to list: ") + text(failure.what()));
        return;
    }
    if (canAdd) {
        AddCriterionRow(layerName, *criteriaListView);
        const int row = ListMapLayers->row(selected);
        // takeItem() hands the item over without freeing it, so it is deleted here; its row was
        // read first, for choosing the next one.
        delete ListMapLayers->takeItem(row);
        ListMapLayers->clearSelection();
        ListMapLayers->setCurrentItem(nullptr);
        // The layer that took its place is selected, so that "->" goes on down the list.
        if (ListMapLayers->count() > 0) {
            // After the last of 5 rows (row 4) is taken, 4 remain, and min(4, 3) selects the new
            // last one.
            QListWidgetItem* next = ListMapLayers->item(std::min(row, ListMapLayers->count() - 1));
            ListMapLayers->setCurrentItem(next);
            next->setSelected(true);
        }
    }
}

// A layer is refused beyond the twentieth criterion; when its name is shared by another
// raster layer, since a criterion finds its layer by name and would silently read the other
// one; and when it does not lie on the first criterion's grid or is in another spatial
// reference: the engine needs all criteria on one grid, and refusing here keeps the user
// from typing every judgement before "Ok" says so.
bool frm_ahpCritDef::CanAddCriterion(const QString& layerName, const host::IMap& map)
{
    if (criteriaListView->topLevelItemCount() >= kMaxCriteria) {
        ui::msgBox(QCoreApplication::translate("frm_ahpCritDef", "Maximum number of criteria is ") +
                   QString::number(kMaxCriteria) + QStringLiteral("!"));
        return false;
    }
    if (const int sharing = rasterLayersNamed(layerName, map); sharing > 1) {
        ui::msgBox(QCoreApplication::translate("frm_ahpCritDef",
                                               "The map has %1 raster layers named \"%2\", so a criterion cannot tell "
                                               "them apart.\rRename the layers so that each has a name of its own, "
                                               "then add the criterion again.")
                       .arg(sharing)
                       .arg(layerName),
                   QCoreApplication::translate("frm_ahpCritDef", "Error"));
        return false;
    }
    if (criteriaListView->topLevelItemCount() == 0) {
        // The first criterion sets the grid for those that follow. It is read anew whenever the
        // list has become empty, but stays when the first row is moved back while others remain,
        // since these were measured against it.
        state::session().firstRasterInfo = GetRasterInfo(layerName, map);
        return true;
    }
    const state::RasterInfo candidate = GetRasterInfo(layerName, map);
    return !CompareRasterInfo(candidate, state::session().firstRasterInfo, true);
}

void frm_ahpCritDef::btnRightToLeftClick()
{
    moveCriterionBack();
}

void frm_ahpCritDef::moveCriterionBack()
{
    // MoveCriterionBack() returns nothing, so a count that has not grown shows that no row was
    // selected.
    const int before = ListMapLayers->count();
    MoveCriterionBack(*criteriaListView, *ListMapLayers);
    if (ListMapLayers->count() == before) {
        return;
    }
    // Back at its place in the map's order, not at the end, and selected.
    QListWidgetItem* back = ListMapLayers->takeItem(before);
    // With the map order A, B, C and a list holding A, C, a returning B has rank 1: A (0) is
    // passed, C (2) stops the loop, and B is inserted at 1. A name missing from m_mapOrder has
    // rank -1 and goes to the top.
    const int rank = m_mapOrder.indexOf(back->text());
    int at = 0;
    while (at < ListMapLayers->count() && rank >= 0 && m_mapOrder.indexOf(ListMapLayers->item(at)->text()) < rank) {
        ++at;
    }
    ListMapLayers->insertItem(at, back);
    ListMapLayers->clearSelection();
    ListMapLayers->setCurrentItem(back);
    back->setSelected(true);
}

void frm_ahpCritDef::criteriaListViewKeyDown(int keyCode)
{
    if (keyCode != kKeyF2) {
        return;
    }
    const QList<QTreeWidgetItem*> selected = criteriaListView->selectedItems();
    if (!selected.isEmpty()) {
        m_descriptorBeforeEdit = selected.first()->text(0);
        criteriaListView->editItem(selected.first(), 0);
    }
}

// Compares the descriptors by their keys, not as raw texts, and returns the other row's text as it
// is shown. A null string means that no other row has this key; callers ask isNull(), since a
// shared descriptor may itself be empty.
QString frm_ahpCritDef::sameDescriptorAs(const QTreeWidgetItem* row) const
{
    const std::string key = analysis::descriptorKey(row->text(0).toStdString());
    for (int i = 0; i < criteriaListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* other = criteriaListView->topLevelItem(i);
        if (other != row && analysis::descriptorKey(other->text(0).toStdString()) == key) {
            return other->text(0);
        }
    }
    return {};
}

// Refuses a descriptor that another row already has, and opens the editor again. A waiting signal
// can name a row that has been deleted, so its address is looked up among the rows before the row
// is read.
void frm_ahpCritDef::descriptorEdited(QTreeWidgetItem* row, int column)
{
    // The row may have gone back to the layer list while the signal waited.
    if (m_restoringDescriptor || column != 0 || !criteriaListView || criteriaListView->indexOfTopLevelItem(row) < 0) {
        return;
    }
    const QString typed = row->text(0);
    const QString other = sameDescriptorAs(row);
    if (other.isNull()) {
        return;
    }
    m_restoringDescriptor = true;
    // Put back before the message, so that the row has its old name if the user then gives up the
    // new edit.
    row->setText(0, m_descriptorBeforeEdit);
    m_restoringDescriptor = false;
    ui::msgBox(QCoreApplication::translate("frm_ahpCritDef",
                                           "Another criterion is already named \"%1\", and step 2 could not tell "
                                           "the two apart.\rPlease give this criterion a name of its own.")
                   .arg(other),
               QCoreApplication::translate("frm_ahpCritDef", "Error"));
    // The message box lets other events run, so the dialog may have been unloaded or the row moved
    // back meanwhile; both are checked again.
    if (criteriaListView && criteriaListView->indexOfTopLevelItem(row) >= 0) {
        criteriaListView->setCurrentItem(row, 0);
        // m_descriptorBeforeEdit is left alone: a second refusal goes back to the same old name,
        // not to the refused one.
        criteriaListView->editItem(row, 0);
        // The editor of the current cell: the one just closed may not be deleted yet.
        if (auto* editor = qobject_cast<QLineEdit*>(criteriaListView->indexWidget(criteriaListView->currentIndex()))) {
            editor->setText(typed);
            editor->selectAll();
        }
    }
}

void frm_ahpCritDef::nextButtonClick()
{
    const int rows = criteriaListView->topLevelItemCount();
    if (rows < 2) {
        ui::msgBox(QCoreApplication::translate("frm_ahpCritDef", "Please specify more than one raster map!"),
                   QCoreApplication::translate("frm_ahpCritDef", "Error"));
        return;
    }
    // A layer added under a name another criterion was given with F2 reaches here.
    for (int i = 0; i < rows; ++i) {
        if (const QString other = sameDescriptorAs(criteriaListView->topLevelItem(i)); !other.isNull()) {
            ui::msgBox(QCoreApplication::translate("frm_ahpCritDef",
                                                   "Two criteria are named \"%1\", and step 2 could not tell them "
                                                   "apart.\rPlease select one, press F2 and give it a name of its own.")
                           .arg(other),
                       QCoreApplication::translate("frm_ahpCritDef", "Error"));
            return;
        }
    }
    state::session().criteriaCount = static_cast<std::int16_t>(rows);
    std::vector<state::CriterionRecord> committed(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const QTreeWidgetItem* row = criteriaListView->topLevelItem(i);
        // Column 0 is the name shown, column 1 the layer's own name, and the index counts rows
        // from 0. A layer "slope" renamed "Steepness" in the first row is stored as {0,
        // "Steepness", "slope"}.
        committed[static_cast<std::size_t>(i)] = {static_cast<std::int16_t>(i), row->text(0).toStdString(),
                                                  row->text(1).toStdString()};
    }
    state::session().criteriaList = std::move(committed);

    QDialog* self = window();
    // Hidden, not unloaded: onUnload() would drop m_pApp, which step 2 is given below.
    hide();
    auto& step2 = ui::formInstance<frm_ahpCritWeights>(state::session().dialogInstances.frm_ahpCritWeights);
    step2.init(m_pApp);
    step2.showModal(self);
}

// Finds the map layer for a criterion of a saved analysis, or returns an empty text. A plain
// raster is matched by its file first and then by name; a prepared one by its fields and grid,
// never by name.
QString frm_ahpCritDef::layerOfCriterion(const analysis::SavedCriterion& criterion) const
{
    // Names on either side count: a layer that is already a criterion has left the layer list but
    // can serve again, as the rows are moved back before the refill.
    QStringList usable;
    for (int i = 0; i < ListMapLayers->count(); ++i) {
        usable << ListMapLayers->item(i)->text();
    }
    for (int i = 0; i < criteriaListView->topLevelItemCount(); ++i) {
        usable << criteriaListView->topLevelItem(i)->text(1);
    }
    // Compares paths after resolving links and dots, so "/data/./a.tif" equals "/data/a.tif". A
    // path that cannot be resolved comes back empty, and two such failures would look equal;
    // !failed rules this out.
    auto sameFile = [](const std::string& a, const std::string& b) {
        std::error_code failed;
        return std::filesystem::weakly_canonical(a, failed) == std::filesystem::weakly_canonical(b, failed) && !failed;
    };
    const std::int32_t count = m_pFocusMap ? m_pFocusMap->layerCount() : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto layer = std::dynamic_pointer_cast<host::IRasterLayer>(m_pFocusMap->layer(i));
        if (!layer || !usable.contains(text(layer->name()))) {
            continue;
        }
        if (criterion.preparedFields.empty()) {
            if (sameFile(layer->raster()->dataSource(), criterion.raster)) {
                return text(layer->name());
            }
            continue;
        }
        // The raw sources scored by the file: never the source's own layer, whose raw values
        // would be weighted as scores.
        const auto prepared = std::dynamic_pointer_cast<host::IPreparedLayer>(layer);
        // A layer that was not prepared gets an empty record, whose missing fields fail the test
        // below.
        const host::CriterionPreparation preparation = prepared ? prepared->preparation()
                                                                : host::CriterionPreparation{};
        // The fields must agree, and the grid raster too if the saved criterion names one; if it
        // names none, the layer's grid is not asked about.
        if (!preparation.fields.empty() &&
            analysis::sameCriterionFields(preparation.fields, criterion.preparedFields) &&
            (criterion.gridRaster.empty() || sameFile(preparation.gridRaster, criterion.gridRaster))) {
            return text(layer->name());
        }
    }
    if (!criterion.preparedFields.empty()) {
        return {};
    }
    // The file may lie elsewhere now: "/old/slope.tif" then matches a usable layer named "slope",
    // whatever file that layer reads.
    const QString stem = text(std::filesystem::path(criterion.raster).stem().string());
    return usable.contains(stem) ? stem : QString();
}

// Fills the dialog from a file and goes on to step 2. Reading the file and finding the layers come
// first and leave both lists alone; then the present criteria go back, the saved ones are added
// one by one as if by "->", and the judgements are handed over before step 2 opens.
void frm_ahpCritDef::cmdOpenAnalysisClick()
{
    m_openDialog.DialogTitle = QCoreApplication::translate("frm_ahpCritDef", "Open analysis");
    m_openDialog.Filter = QCoreApplication::translate("frm_ahpCritDef", "Analysis file (*.json)|*.json");
    m_openDialog.DefaultExt = QStringLiteral(".json");
    m_openDialog.CancelIsError = false;
    m_openDialog.showOpen();
    if (m_openDialog.FileName.isEmpty()) {
        return;
    }
    analysis::OpenedAnalysis opened;
    try {
        opened = analysis::openAnalysisFile(m_openDialog.FileName.toStdString(), analysis::regionalLocale());
    } catch (const std::exception& failure) {
        ui::msgBox(text(failure.what()), QCoreApplication::translate("frm_ahpCritDef", "Error"),
                   ui::MessageIcon::Critical);
        return;
    }
    // Every layer found before anything changes, so that nothing is half filled.
    QStringList layers;
    QStringList missing;
    QStringList unprepared;
    for (const auto& criterion : opened.criteria) {
        const QString layer = layerOfCriterion(criterion);
        // Stored even when empty, so that layers[k] belongs to opened.criteria[k] in the refill
        // below.
        layers << layer;
        if (layer.isEmpty()) {
            (criterion.preparedFields.empty() ? missing : unprepared)
                << QStringLiteral("\"%1\" (%2)").arg(text(criterion.descriptor), text(criterion.raster));
        }
    }
    if (!unprepared.isEmpty()) {
        ui::msgBox(QCoreApplication::translate("frm_ahpCritDef",
                                               "These criteria are made from raw sources, and no layer of the map "
                                               "was prepared from them as the analysis file says: %1.\rPrepare them "
                                               "in the map, then open the analysis again.")
                       .arg(unprepared.join(QStringLiteral(", "))),
                   QCoreApplication::translate("frm_ahpCritDef", "Error"));
        return;
    }
    if (!missing.isEmpty()) {
        ui::msgBox(QCoreApplication::translate("frm_ahpCritDef",
                                               "The layers of these criteria are not integer raster layers of the "
                                               "map: %1.\rAdd their rasters to the map, then open the analysis again.")
                       .arg(missing.join(QStringLiteral(", "))),
                   QCoreApplication::translate("frm_ahpCritDef", "Error"));
        return;
    }
    // moveCriterionBack() takes the selected row, so row 0 is selected each time. The layers must
    // be on the left again before the refill looks for them there, and an emptied list lets the
    // first added criterion set the grid anew.
    while (criteriaListView->topLevelItemCount() > 0) {
        criteriaListView->clearSelection();
        criteriaListView->topLevelItem(0)->setSelected(true);
        moveCriterionBack();
    }
    for (int k = 0; k < layers.size(); ++k) {
        const auto found = ListMapLayers->findItems(layers[k], Qt::MatchExactly);
        if (!found.isEmpty()) {
            // The handler called below wants the item both current and selected. Going through it
            // applies the button's checks and messages to saved criteria as well.
            ListMapLayers->setCurrentItem(found.first());
            found.first()->setSelected(true);
            btnLeftToRightClick();
        }
        // The handler returns nothing, so the count tells whether the layer was added: for k = 2
        // there must now be 3 rows.
        if (criteriaListView->topLevelItemCount() != k + 1) {
            // Refused (its grid differs, or its name is shared), and said so: back to nothing.
            while (criteriaListView->topLevelItemCount() > 0) {
                criteriaListView->clearSelection();
                criteriaListView->topLevelItem(0)->setSelected(true);
                moveCriterionBack();
            }
            return;
        }
        // New rows go to the end, so row k is the one just added; it starts with the layer name in
        // both columns, and only column 0 takes the saved descriptor.
        criteriaListView->topLevelItem(k)->setText(0, text(opened.criteria[static_cast<std::size_t>(k)].descriptor));
    }
    if (!opened.people.empty()) {
        QStringList names;
        for (const auto& name : opened.people) {
            names << text(name);
        }
        ui::msgBox(QCoreApplication::translate("frm_ahpCritDef",
                                               "The preference matrix holds the group's judgements: each the weighted "
                                               "geometric mean of those of %1.")
                       .arg(names.join(QStringLiteral(", "))),
                   QCoreApplication::translate("frm_ahpCritDef", "Open analysis"));
    }
    auto& step2 = ui::formInstance<frm_ahpCritWeights>(state::session().dialogInstances.frm_ahpCritWeights);
    // Handed over first, because nextButtonClick() opens step 2 at once, from the same dialog slot
    // of the session.
    step2.presetJudgements(opened.grid.texts(), opened.groupPeople);
    // Repeats the button's checks, so a file with a single criterion or with two equal descriptors
    // stops here with their messages.
    nextButtonClick();
}

void frm_ahpCritDef::cancelButtonClick()
{
    // The session's criteria list stays as it was, since nextButtonClick() is what writes it.
    unload();
}

} // namespace tavimo::wizard
