#pragma once

// What the wizard's tests share: a fixture that answers every modal service from a script
// and leaves no dialog or analysis behind, a map of the embedded GIS built from tiny
// GeoTIFFs, and helpers that act on a dialog's controls by their names.

#include "gis/application.h"
#include "tests/gis/test_data.h"
#include "tests/ui/qt_printers.h"
#include "ui/form.h"
#include "ui/scripted_services.h"
#include "ui/flex_grid.h"

#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavimo::test {

// Destroys every dialog instance (while Qt still runs) and empties the analysis state, as
// if the plug-in had just been loaded.
void forgetTheAnalysis();

class WizardTest : public ::testing::Test {
protected:
    WizardTest();
    ~WizardTest() override;

    // Opens step 2 as step 1 does after committing criteria (descriptor, layer name);
    // body plays the user in it.
    void runStepTwo(const std::shared_ptr<host::IApplication>& application,
                    const std::vector<std::pair<std::string, std::string>>& criteria,
                    std::function<void(ui::Form&)> body);
    // Double-clicks cell (row, col) of step 2's grid and answers the prompt with answer.
    void enterPreference(const ui::Form& step2, int row, int col, const QString& answer);
    // Presses step 2's Cancel and says Yes to discarding the preference values typed.
    void discardAndCancel(const ui::Form& step2);

    ui::ScriptedServices m_script;

private:
    ui::ServicesOverride m_use;
};

// A map of the embedded GIS; layers are appended at the bottom, so they stand in the map
// in the order they were added.
class GisMap {
public:
    GisMap();

    const std::shared_ptr<gis::Application>& application() const { return m_application; }
    gis::Map& map() const { return *m_application->focusMap(); }

    // An integer raster (Int16) on the common 3 x 3 grid, or on grid.
    void addInteger(const std::string& name);
    void addRaster(const std::string& name, const gis::testing::Grid& grid);
    void addFloat(const std::string& name);
    void addVector(const std::string& name);
    void addMissing(const std::string& name); // a raster layer whose file is gone
    std::string file(const std::string& name) const { return m_folder.file(name); }

private:
    void append(std::shared_ptr<gis::Layer> layer, const std::string& name);

    gis::testing::ScratchFolder m_folder;
    std::shared_ptr<gis::Application> m_application;
    int m_files = 0;
};

// The control named name in form's window; fails the test when there is none.
template <typename T>
T* controlNamed(const ui::Form& form, const char* name)
{
    T* control = form.window() ? form.window()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(control, nullptr) << name << " in " << form.name().toStdString();
    return control;
}

void click(const ui::Form& form, const char* button);
bool isEnabled(const ui::Form& form, const char* control);
QStringList entries(const QListWidget& list);
QStringList column(const QTreeWidget& view, int column);

// Step 1: moves the layers named across to the criteria list, in order.
void chooseCriteria(const ui::Form& step1, const QStringList& layerNames);

} // namespace tavimo::test
