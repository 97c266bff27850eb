// Renders every dialog of the wizard offscreen, as a user sees it in the middle of an
// analysis, into PNG files: tavimo_dialog_screenshots <folder> (docs/screenshots/).

#include "host/clsTavimoRcCmd.h"
#include "state/analysis_state.h"
#include "state/dialog_slots.h"
#include "ui/flex_grid.h"
#include "ui/form.h"
#include "ui/scripted_services.h"

#include "tests/wizard/fake_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>

namespace {

using namespace tavimo;

QString g_folder;
// Counts pictures that could not be written and problems the script reports alike; main() turns
// anything above 0 into exit status 1.
int g_failures = 0;

// A failed write is counted rather than ending the run, so the remaining pictures are still made.
// The suffix keeps two pictures of one form apart: step 2 is saved plain and again with
// "-consistency".
void save(const ui::Form& form, const QString& suffix = QString())
{
    QWidget* window = form.window();
    QCoreApplication::processEvents();
    const QString path = QDir(g_folder).filePath(form.name() + suffix + QStringLiteral(".png"));
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++g_failures;
    }
}

// Gives null when the window has no child of that type and name. The loop over the side windows in
// main() relies on that; the other callers use the result unchecked, so their control must exist.
template <typename T>
T* find(const ui::Form& form, const char* name)
{
    return form.window()->findChild<T*>(QString::fromLatin1(name));
}

void click(const ui::Form& form, const char* button)
{
    find<QPushButton>(form, button)->click();
}

void choose(const ui::Form& step1, const QString& layer)
{
    auto* layers = find<QListWidget>(step1, "ListMapLayers");
    layers->setCurrentItem(layers->findItems(layer, Qt::MatchExactly).first());
    click(step1, "BtnLeftToRight");
}

// The answer is queued before the key press, because keyClick() handles Return before it comes
// back and the prompt needs its answer by then.
void judge(ui::ScriptedServices& script, const ui::Form& step2, int row, int col, const QString& value)
{
    auto* grid = find<ui::FlexGrid>(step2, "preferenceMatrixGrid");
    grid->setCurrentCell(row, col);
    script.answerPrompt(value);
    QTest::keyClick(grid, Qt::Key_Return);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the QApplication, which picks its platform plugin when constructed; a
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavimo_dialog_screenshots <folder>\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);

    auto host = test::FakeHost::create();
    host->name = "tavimo-map";
    for (const char* name : {"slope_classes", "landuse", "road_distance", "soil"}) {
        host->map->addRaster(name);
    }
    host->map->addRaster("elevation", test::smallGrid(host::kPixelFloat32));

    ui::ScriptedServices script;
    ui::ServicesOverride use(script);
    host::clsTavimoRcCmd command;
    command.OnCreate(host);

    script.onModal("frm_ahpCritDef", [&](ui::Form& step1) {
        for (const char* layer : {"slope_classes", "landuse", "road_distance"}) {
            choose(step1, layer);
        }
        auto* criteria = find<QTreeWidget>(step1, "criteriaListView");
        criteria->topLevelItem(0)->setText(0, "slope");
        criteria->topLevelItem(2)->setText(0, "roads");
        criteria->setCurrentItem(criteria->topLevelItem(1));
        save(step1);
        click(step1, "NextButton");
    });
    script.onModal("frm_ahpCritWeights", [&](ui::Form& step2) {
        // Rows and columns 1 to 3 are slope, land use and roads. Slope over land use 3 and land
        // use over roads 2 imply 3 * 2 = 6 for slope over roads, close to the 5 entered, so this
        // first matrix is nearly consistent.
        judge(script, step2, 1, 2, "3");
        judge(script, step2, 1, 3, "5");
        judge(script, step2, 2, 3, "2");
        click(step2, "cmdCalcAhpWeights");
        find<ui::FlexGrid>(step2, "preferenceMatrixGrid")->setCurrentCell(1, 3);
        save(step2);
        // The handlers for the windows these buttons open are registered further down, which is
        // early enough: the wizard does not start before command.OnClick().
        click(step2, "cmdShowAhpResultsForm");
        click(step2, "cmdShowSensitivityForm");
        click(step2, "cmdSetPrefTable");
        click(step2, "cmdAbout");
        // Roads now over land use: CR above 0.1, with the hint and the guidance window.
        judge(script, step2, 3, 2, "2");
        // Land use over roads is now 1/2, so the chain gives 3 * 1/2 = 1.5 against the 5 entered.
        click(step2, "cmdCalcAhpWeights");
        save(step2, QStringLiteral("-consistency"));
        click(step2, "cmdShowConsistencyForm");
        click(step2, "cmdcancel");
    });
    for (const char* name :
         {"frm_ahpResults", "frm_ahpSensitivity", "frm_prefDescriptors", "frm_aboutExt", "frm_ahpConsistency"}) {
        script.onModal(name, [](ui::Form& window) {
            if (auto* box = find<QCheckBox>(window, "checkUncertaintyMap")) {
                box->setChecked(true);
            }
            save(window);
            window.hide();
        });
    }
    command.OnClick();

    for (const QString& problem : script.problems()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        ++g_failures;
    }
    // Drops the forms the session holds while the QApplication still exists, since widgets must
    // not outlive it.
    state::session().dialogInstances = {};
    return g_failures == 0 ? 0 : 1;
}
