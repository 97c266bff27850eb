/*
 * Drives the wizard's dialogs in tests with no user present: an answer is queued in m_script
 * first, then a click or double-click goes to a control found by its object name. The criteria and
 * the dialog instances live in one shared session, so the fixture clears it before and after each
 * test. GisMap writes small files into its scratch folder and appends the layers read from them to
 * the focus map.
 */
#include "tests/wizard/wizard_test_support.h"

#include "gis/raster_layer.h"
#include "gis/vector_layer.h"
#include "state/analysis_state.h"
#include "state/dialog_slots.h"
#include "ui/form_instance.h"
#include "wizard/weights/frm_ahpCritWeights.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace tavimo::test {

void forgetTheAnalysis()
{
    state::session().reset();
    // Widgets released with deleteLater() go only when this event is delivered, so it is delivered
    // here rather than left to an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

WizardTest::WizardTest() : m_use(m_script)
{
    forgetTheAnalysis();
}

WizardTest::~WizardTest()
{
    // Runs before the check, so that a problem recorded while the dialogs go down still fails this
    // test.
    forgetTheAnalysis();
    EXPECT_EQ(m_script.problems(), QStringList());
}

void WizardTest::runStepTwo(const std::shared_ptr<host::IApplication>& application,
                            const std::vector<std::pair<std::string, std::string>>& criteria,
                            std::function<void(ui::Form&)> body)
{
    state::session().criteriaCount = static_cast<std::int16_t>(criteria.size());
    state::session().criteriaList.clear();
    for (const auto& [descriptor, layerName] : criteria) {
        // The size before the insertion serves as the zero-based index: three criteria get 0, 1
        // and 2.
        state::session().criteriaList.push_back(
            {static_cast<std::int16_t>(state::session().criteriaList.size()), descriptor, layerName});
    }
    auto& step2 = ui::formInstance<wizard::frm_ahpCritWeights>(state::session().dialogInstances.frm_ahpCritWeights);
    step2.init(application);
    // Registered before showModal(), which would otherwise find no script for this dialog.
    m_script.onModal("frm_ahpCritWeights", std::move(body));
    step2.showModal();
}

void WizardTest::discardAndCancel(const ui::Form& step2)
{
    m_script.answerQuestion(true);
    click(step2, "cmdcancel");
}

void WizardTest::enterPreference(const ui::Form& step2, int row, int col, const QString& answer)
{
    auto* grid = controlNamed<ui::FlexGrid>(step2, "preferenceMatrixGrid");
    grid->setCurrentCell(row, col);
    m_script.answerPrompt(answer);
    // The position is taken after the cell became current, as that may scroll the grid; row and
    // col start at 1, since row 0 and column 0 lie under the frozen headers.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
}

GisMap::GisMap() : m_application(std::make_shared<gis::Application>())
{
    m_application->setResultFolder(m_folder.file("results"));
}

void GisMap::append(std::shared_ptr<gis::Layer> layer, const std::string& name)
{
    layer->setName(name);
    map().insertLayer(map().layerCount(), std::move(layer));
}

void GisMap::addInteger(const std::string& name)
{
    gis::testing::Grid grid;
    grid.type = GDT_Int16;
    grid.cells = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    addRaster(name, grid);
}

void GisMap::addRaster(const std::string& name, const gis::testing::Grid& grid)
{
    // The counter is shared by all kinds of layer and keeps paths apart even when names repeat:
    // raster1.tif, then vector2.geojson.
    const std::string path = file("raster" + std::to_string(++m_files) + ".tif");
    gis::testing::writeGeoTiff(path, grid);
    append(gis::RasterLayer::fromFile(path), name);
}

void GisMap::addFloat(const std::string& name)
{
    gis::testing::Grid grid;
    grid.type = GDT_Float32;
    addRaster(name, grid);
}

void GisMap::addVector(const std::string& name)
{
    const std::string path = file("vector" + std::to_string(++m_files) + ".geojson");
    gis::testing::writeGeoJson(path, {R"({"type": "Point", "coordinates": [105, 195]})"});
    append(gis::VectorLayer::fromFile(path), name);
}

void GisMap::addMissing(const std::string& name)
{
    gis::testing::Grid grid;
    grid.type = GDT_Int16;
    const std::string path = file("gone" + std::to_string(++m_files) + ".tif");
    gis::testing::writeGeoTiff(path, grid);
    // Only the path without the suffix was written, so the layer refers to a file that never
    // existed.
    auto layer = gis::RasterLayer::fromFile(path + ".missing");
    append(layer, name);
}

void click(const ui::Form& form, const char* button)
{
    // controlNamed() records the failure but still returns null, hence the guard. A disabled
    // button ignores click().
    if (auto* control = controlNamed<QPushButton>(form, button)) {
        control->click();
    }
}

bool isEnabled(const ui::Form& form, const char* control)
{
    auto* widget = controlNamed<QWidget>(form, control);
    return widget && widget->isEnabled();
}

QStringList entries(const QListWidget& list)
{
    QStringList entries;
    for (int i = 0; i < list.count(); ++i) {
        entries << list.item(i)->text();
    }
    return entries;
}

QStringList column(const QTreeWidget& view, int column)
{
    QStringList texts;
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        texts << view.topLevelItem(i)->text(column);
    }
    return texts;
}

void chooseCriteria(const ui::Form& step1, const QStringList& layerNames)
{
    auto* layers = controlNamed<QListWidget>(step1, "ListMapLayers");
    for (const QString& name : layerNames) {
        const auto found = layers->findItems(name, Qt::MatchExactly);
        // A failed assertion leaves only this function: the calling test goes on, with the earlier
        // layers already moved.
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        layers->setCurrentItem(found.first());
        click(step1, "BtnLeftToRight");
    }
}

} // namespace tavimo::test
