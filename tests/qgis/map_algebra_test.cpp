// Map algebra through QGIS's raster calculator, against the embedded engine on the same
// files: same cells to float32 precision, same no-data cells, same refusals.

#include "algebra/engine.h"
#include "algebra/uncertainty_maps.h"
#include "qgis/calculator_operation.h"
#include "qgis/qgis_application.h"
#include "tests/qgis/qgis_project_fixture.h"

#include <qgsrasterlayer.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

namespace tavimo::qgis::test {
namespace {

namespace fs = std::filesystem;

// Declared as the grids' no-data value and also written into single cells, so those cells are gaps
// and not the number -9999.
constexpr double kNoData = -9999;

// Directory iteration has no fixed order, so the names are sorted to let a test compare the whole
// list. Subfolders are listed too, and a missing folder throws.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Tests address rasters by layer index in the order they were added: slope is 0, landuse 1, and
// what a test adds itself starts at 2. Another raster added in the constructor would shift those
// indices.
class MapAlgebraTest : public QgisProjectTest {
protected:
    MapAlgebraTest()
    {
        // Two 4 x 3 criteria with no-data cells in different places.
        addRaster("slope", Grid().sized(4, 3).withNoData(kNoData).holding({1, 2, 3, 4, 5, kNoData, 7, 8, 9, 9, 1, 2}));
        // Slope has its gap at cell 5 and landuse at cell 7, so an expression over both meets one
        // gap from each input.
        addRaster("landuse",
                  Grid().sized(4, 3).withNoData(kNoData).holding({9, 8, 7, 6, 5, 4, 3, kNoData, 1, 0, 2, 4}));
        fs::create_directories(resultFolder());
    }

    std::string resultFolder() const { return path("results"); }

    // The index must be that of a raster layer: neither cast is checked before its result is used.
    std::shared_ptr<host::IRaster> rasterOf(int index) const
    {
        auto document = std::dynamic_pointer_cast<host::IMapDocument>(m_application.document());
        return std::dynamic_pointer_cast<host::IRasterLayer>(document->focusMap()->layer(index))->raster();
    }

    // Builds a fresh operation per call, so no name, workspace or binding carries over between
    // runs. R0 and R1 stand for the same files that engineCells hands to the engine, which makes
    // the results comparable cell by cell.
    std::shared_ptr<host::IMapAlgebraOperation> operationOverBoth()
    {
        auto operation = m_application.factory()->newMapAlgebraOperation();
        operation->setOutputName("ahpResult");
        operation->setOutputWorkspace(
            m_application.factory()->newRasterWorkspaceFactory()->openFromFile(resultFolder(), 0));
        operation->bindRaster(rasterOf(0), "R0");
        operation->bindRaster(rasterOf(1), "R1");
        return operation;
    }

    // The same folder and stem serve every expression with overwriting off, so the file is read
    // back from result.path and not from a name put together here.
    Cells engineCells(const std::string& expression)
    {
        const auto result = algebra::execute(
            expression, {{"R0", path("slope.tif")}, {"R1", path("landuse.tif")}},
            algebra::OutputTarget{
                .folder = path("engine"), .path = {}, .stem = "reference", .overwrite = false, .format = {}});
        return readCells(result.path);
    }

    // As a member of the derived class it is destroyed before the base's m_project, whose raw
    // pointer it is given.
    QgisApplication m_application{m_project.get(), nullptr};
};

// On both paths: tavimo's engine, which the wizard gets for rasters in files, and QGIS's
// calculator, which it falls back to.
TEST_F(MapAlgebraTest, GivesTheEngineCellsAndNoDataForEveryExpression)
{
    for (const auto engine : {CalculatorOperation::Engine::Automatic, CalculatorOperation::Engine::QgisCalculator}) {
        const bool onTavimoEngine = engine == CalculatorOperation::Engine::Automatic;
        SCOPED_TRACE(onTavimoEngine ? "tavimo's engine" : "QGIS's raster calculator");
        fs::create_directories(path("engine"));
        // At the first cell slope is 1 and landuse 9. The third expression gives 1 + 9 * 2 = 19,
        // where adding first would give 20; the sixth gives 10 - 0.25 = 9.75. The first two add
        // stray blanks and weights with more digits than float32 holds.
        const std::vector<std::string> expressions = {
            " [R0] * 0.5 +  [R1] * 0.5 ",
            " [R0] * 0.123456789012345 +  [R1] * 0.876543210987655 ",
            "[R0] + [R1] * 2",
            "([R0] + [R1]) / 3",
            "-[R0] + 10",
            "1e1 * [R0] - 2.5E-1",
            "[R0] / ([R1] - [R1])", // division by zero: no-data everywhere
        };
        for (const auto& expression : expressions) {
            SCOPED_TRACE(expression);
            const auto operation = operationOverBoth();
            auto calculator = std::dynamic_pointer_cast<CalculatorOperation>(operation);
            ASSERT_TRUE(calculator);
            calculator->setEngine(engine);
            auto result = operation->execute(expression);
            // Without this check a switch to the other calculator would go unnoticed: the cells
            // would still agree while one of the two paths went untested.
            EXPECT_EQ(calculator->lastRunOnTavimoEngine(), onTavimoEngine);
            const Cells qgis = readCells(result->dataSource());
            // From here on engine means the reference cells and hides the loop variable, so
            // setEngine has to be called before this line.
            const Cells engine = engineCells(expression);
            ASSERT_EQ(qgis.width, engine.width);
            ASSERT_EQ(qgis.height, engine.height);
            ASSERT_TRUE(qgis.noData && engine.noData);
            EXPECT_EQ(*qgis.noData, algebra::kOutputNoData);
            for (std::size_t i = 0; i < qgis.values.size(); ++i) {
                SCOPED_TRACE("cell " + std::to_string(i));
                // The declared no-data value is brought to float, the cells' own precision, or a
                // value that float32 rounds would match no cell.
                const bool qgisNoData = qgis.values[i] == static_cast<float>(*qgis.noData);
                const bool engineNoData = engine.values[i] == static_cast<float>(*engine.noData);
                EXPECT_EQ(qgisNoData, engineNoData);
                if (!qgisNoData && !engineNoData) {
                    // One engine on the same files must agree bit for bit. QGIS's calculator does
                    // its own arithmetic, so a few units in the last place are allowed there.
                    if (onTavimoEngine) {
                        EXPECT_EQ(qgis.values[i], engine.values[i]);
                    } else {
                        EXPECT_FLOAT_EQ(qgis.values[i], engine.values[i]);
                    }
                }
            }
        }
    }
}

// Two separate operations share a name and a folder; the number added to the name keeps the second
// from replacing the first.
TEST_F(MapAlgebraTest, StoresEachResultUnderAFreshNameInTheWorkspace)
{
    auto first = operationOverBoth()->execute(" [R0] * 0.5 +  [R1] * 0.5 ");
    auto second = operationOverBoth()->execute(" [R0] * 0.5 +  [R1] * 0.5 ");

    EXPECT_EQ(first->dataSource(), resultFolder() + "/ahpResult1.tif");
    EXPECT_EQ(second->dataSource(), resultFolder() + "/ahpResult2.tif");
    // Nothing of the work in progress is left beside them.
    const auto files = filesIn(resultFolder());
    EXPECT_EQ(files, (std::vector<std::string>{"ahpResult1.tif", "ahpResult2.tif"}));
    EXPECT_EQ(first->properties().pixelType, host::kPixelFloat32);
}

TEST_F(MapAlgebraTest, TheUncertaintyMapOfFileLayersIsTheEnginesUnderAFreshName)
{
    const std::vector<double> weights{0.6, 0.4};
    // Row by row for the two weights. Their sum is fixed, so what one gains the other loses: with
    // variances of 0.01 and covariances of -0.01, a cell's variance comes to 0.01 (x0 - x1)^2.
    const std::vector<double> covariance{0.01, -0.01, -0.01, 0.01};
    const auto operation = operationOverBoth();
    const auto deviationMap = std::dynamic_pointer_cast<host::IWeightUncertaintyMap>(operation);
    ASSERT_TRUE(deviationMap);
    const auto result = deviationMap->executeDeviation(weights, covariance);
    EXPECT_EQ(result->dataSource(), resultFolder() + "/ahpResult1.tif");

    algebra::WeightUncertaintyModel model;
    model.weights = weights;
    model.covariance = covariance;
    algebra::UncertaintyMapTargets targets;
    // The reference goes outside the results folder, so it cannot affect the numbering there.
    targets.deviation = path("reference.tif");
    algebra::computeUncertaintyMaps({{"R0", path("slope.tif")}, {"R1", path("landuse.tif")}}, model, targets);
    const Cells cells = readCells(result->dataSource());
    const Cells reference = readCells(targets.deviation);
    EXPECT_EQ(cells.values, reference.values);
    EXPECT_EQ(cells.noData, reference.noData);
    // |x0 - x1| * 0.1 at the first cell: 1 against 9.
    EXPECT_FLOAT_EQ(cells.values.front(), 0.8f);
}

TEST_F(MapAlgebraTest, AnEmptyWorkspacePathMeansTheDefaultResultFolder)
{
    // Copied into a string at once, because setenv may invalidate the pointer that getenv
    // returned.
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string savedValue = saved ? saved : "";
    // Points the default result folder into the test's own temporary folder, so the run leaves the
    // user's data folder alone.
    setenv("XDG_DATA_HOME", path("xdg").c_str(), 1);

    auto operation = m_application.factory()->newMapAlgebraOperation();
    operation->setOutputWorkspace(m_application.factory()->newRasterWorkspaceFactory()->openFromFile("", 0));
    operation->setOutputName("ahpResult");
    operation->bindRaster(rasterOf(0), "R0");
    auto result = operation->execute("[R0] * 2");
    // Without any workspace set, the same folder.
    auto unset = m_application.factory()->newMapAlgebraOperation();
    unset->setOutputName("ahpResult");
    unset->bindRaster(rasterOf(0), "R0");
    auto second = unset->execute("[R0] * 2");

    EXPECT_EQ(result->dataSource(), path("xdg") + "/tavimo/results/ahpResult1.tif");
    EXPECT_EQ(second->dataSource(), path("xdg") + "/tavimo/results/ahpResult2.tif");
    setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
}

TEST_F(MapAlgebraTest, RefusesMisalignedInputsWithTheEngineMessage)
{
    struct Row {
        std::string what;
        Grid grid;
    };
    // Each grid departs from slope's in one respect, so a row's refusal can be put down to that
    // property.
    const std::vector<Row> rows = {
        {"size", Grid().sized(5, 3)},
        {"origin", Grid().sized(4, 3).at(500010, 4600000)},
        {"cell size", Grid().sized(4, 3).cellsOf(30)},
        {"coordinate system", Grid().sized(4, 3).inCrs(32632)},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        const std::string name = "other" + std::to_string(i);
        addRaster(name, rows[i].grid);
        std::string expected;
        try {
            // The expected text is taken from the engine's own check, so the test compares the two
            // messages without spelling either out.
            algebra::checkAlignment({{"R0", path("slope.tif")}, {"R1", path(name + ".tif")}});
            ADD_FAILURE() << "the engine accepts the misaligned raster";
        } catch (const algebra::EngineError& error) {
            expected = error.what();
        }
        auto operation = m_application.factory()->newMapAlgebraOperation();
        operation->setOutputName("ahpResult");
        operation->setOutputWorkspace(
            m_application.factory()->newRasterWorkspaceFactory()->openFromFile(resultFolder(), 0));
        operation->bindRaster(rasterOf(0), "R0");
        // Rasters of earlier rows stay in the project, so row 0 is layer 2, row 1 is layer 3 and
        // so on, after slope and landuse.
        operation->bindRaster(rasterOf(static_cast<int>(i) + 2), "R1");
        try {
            operation->execute(" [R0] * 0.5 +  [R1] * 0.5 ");
            ADD_FAILURE() << "the misaligned raster was accepted";
        } catch (const host::HostError& error) {
            EXPECT_EQ(error.what(), expected);
        }
    }
    EXPECT_TRUE(filesIn(resultFolder()).empty());
}

TEST_F(MapAlgebraTest, RefusesExpressionsItCannotEvaluate)
{
    struct Row {
        std::string expression;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"[R0] * 0.5 + [R2]", "The map algebra expression uses [R2], but no raster is bound under that name"},
        {"[R0 * 0.5",
         "Syntax error in the map algebra expression at position 1: the raster name is not closed by \"]\""},
        {"[] * 0.5", "Syntax error in the map algebra expression at position 1: \"[]\" names no raster"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expression);
        try {
            operationOverBoth()->execute(row.expression);
            ADD_FAILURE() << "the expression was evaluated";
        } catch (const host::HostError& error) {
            EXPECT_EQ(error.what(), row.message);
        }
    }
    // On tavimo's engine its own parser says where the expression goes wrong; QGIS's parser
    // refuses what it cannot read, and the reason is passed on.
    try {
        // Positions count from 1 and include blanks: "[R0]" takes 1 to 4, the first "*" is at 6
        // and the second, which is refused, at 8.
        operationOverBoth()->execute("[R0] * * 2");
        ADD_FAILURE() << "the expression was evaluated";
    } catch (const host::HostError& error) {
        EXPECT_STREQ(error.what(), "Syntax error in the map algebra expression at position 8: expected a number, a "
                                   "raster name in brackets such as [R0], \"(\" or \"-\", found \"*\".");
    }
    try {
        const auto operation = operationOverBoth();
        std::dynamic_pointer_cast<CalculatorOperation>(operation)->setEngine(
            CalculatorOperation::Engine::QgisCalculator);
        operation->execute("[R0] * * 2");
        ADD_FAILURE() << "the expression was evaluated";
    } catch (const host::HostError& error) {
        // rfind with position 0 tests for a prefix. The rest of the message is the reason passed
        // on from QGIS, whose wording the test leaves open.
        EXPECT_EQ(std::string(error.what()).rfind("QGIS's raster calculator cannot read the expression", 0), 0u)
            << error.what();
    }
    EXPECT_TRUE(filesIn(resultFolder()).empty());
}

TEST_F(MapAlgebraTest, RefusesRastersWithCellsQgisCannotRead)
{
    // Becomes layer 2, bound below as R2. The expected message gives both the bound name and the
    // layer's name.
    addRaster("population", Grid().sized(4, 3).typed(GDT_Int64));
    auto operation = operationOverBoth();
    operation->bindRaster(rasterOf(2), "R2");
    try {
        operation->execute("[R0] + [R2]");
        ADD_FAILURE() << "a 64-bit integer raster was accepted";
    } catch (const host::HostError& error) {
        EXPECT_STREQ(error.what(), "R2 (population) has cells of a type QGIS cannot read, such as 64-bit "
                                   "integers: convert it to 32-bit integers (gdal_translate -ot Int32) and try again");
    }
}

TEST_F(MapAlgebraTest, CancelInTheProgressDialogFailsAndLeavesNothing)
{
    addRaster("big slope", Grid().sized(200, 300));
    addRaster("big landuse", Grid().sized(200, 300));
    for (const auto engine : {CalculatorOperation::Engine::Automatic, CalculatorOperation::Engine::QgisCalculator}) {
        SCOPED_TRACE(engine == CalculatorOperation::Engine::Automatic ? "tavimo's engine" : "QGIS's raster calculator");
        // The dialog shows at once; its Cancel is pressed as soon as the event loop runs.
        CalculatorOperation operation(m_project.get(), nullptr, 0);
        operation.setEngine(engine);
        operation.setOutputWorkspace(
            m_application.factory()->newRasterWorkspaceFactory()->openFromFile(resultFolder(), 0));
        operation.bindRaster(rasterOf(2), "R0");
        operation.bindRaster(rasterOf(3), "R1");
        bool pressed = false;
        QTimer presser;
        // Searches the application's windows because the operation creates its dialog inside
        // execute, out of the test's reach. A timeout that finds no visible dialog does nothing,
        // and the next one looks again.
        QObject::connect(&presser, &QTimer::timeout, [&pressed] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QProgressDialog*>(window); dialog && dialog->isVisible()) {
                    EXPECT_EQ(dialog->labelText(), "Computing the map algebra result");
                    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                        if (button->text() == "Cancel") {
                            button->click();
                            pressed = true;
                        }
                    }
                }
            }
        });
        // An interval of 0 fires whenever the event loop runs, which first happens inside execute.
        // The timer therefore has to be started before that call.
        presser.start(0);

        try {
            operation.execute(" [R0] * 0.5 +  [R1] * 0.5 ");
            ADD_FAILURE() << "the cancelled map algebra succeeded";
        } catch (const host::HostError& error) {
            EXPECT_STREQ(error.what(), "The map algebra was cancelled; no result was written");
        }
        // Tells a dialog that never showed its button from a cancel that was pressed but not
        // obeyed.
        EXPECT_TRUE(pressed);
        EXPECT_TRUE(filesIn(resultFolder()).empty());
    }
}

} // namespace
} // namespace tavimo::qgis::test
