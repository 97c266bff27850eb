// Wizard step 1 as the command opens it: listing, moving and renaming criteria, the limit
// of twenty, the checks of "Next >" and the commit into the analysis state.

#include "host/clsTavimoRcCmd.h"
#include "state/analysis_state.h"
#include "ui/form_instance.h"
#include "wizard/criteria/frm_ahpCritDef.h"

#include "tests/wizard/fake_host.h"
#include "tests/wizard/wizard_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace tavimo::wizard {
namespace {

using test::chooseCriteria;
using test::click;
using test::column;
using test::controlNamed;
using test::entries;
using test::isEnabled;

// A case hands Run a callback that plays the user while step 1 is open, so expectations on the
// form stand inside it. The callback also closes the form, with Cancel or by going through Next
// and cancelling step 2.
class CriteriaDialogTest : public test::WizardTest {
protected:
    // Runs the command once; step1 plays the user in step 1.
    void Run(const std::shared_ptr<host::IApplication>& application, std::function<void(ui::Form&)> step1)
    {
        host::clsTavimoRcCmd command;
        command.OnCreate(application);
        // The callback is registered before OnClick, because OnClick shows the form and the
        // callback has to be known by then.
        m_script.onModal("frm_ahpCritDef", std::move(step1));
        command.OnClick();
    }

    static QListWidget& layersOf(const ui::Form& step1) { return *controlNamed<QListWidget>(step1, "ListMapLayers"); }
    static QTreeWidget& criteriaOf(const ui::Form& step1)
    {
        return *controlNamed<QTreeWidget>(step1, "criteriaListView");
    }
};

TEST_F(CriteriaDialogTest, OpensWithTheUsableLayersAndTheFirstSelected)
{
    test::GisMap gis;
    gis.addInteger("slope");
    gis.addFloat("elevation");
    gis.addVector("roads");
    gis.addMissing("soil");
    gis.addInteger("landuse");
    Run(gis.application(), [](ui::Form& step1) {
        EXPECT_EQ(step1.window()->windowTitle(), "AHP - specify criteria - step 1 of 2");
        EXPECT_EQ(entries(layersOf(step1)), (QStringList{"slope", "landuse"}));
        EXPECT_EQ(layersOf(step1).selectedItems().first()->text(), "slope");
        // isHidden() asks whether the label itself was hidden, whatever the state of its window,
        // whereas isVisible() would also be false under a parent that is not shown.
        EXPECT_TRUE(controlNamed<QLabel>(step1, "NoRasterLayerLabel")->isHidden());
        EXPECT_TRUE(isEnabled(step1, "NextButton"));
        EXPECT_EQ(criteriaOf(step1).headerItem()->text(0), "descriptor");
        EXPECT_EQ(criteriaOf(step1).headerItem()->text(1), "layername");
        click(step1, "CancelButton");
    });
}

TEST_F(CriteriaDialogTest, WithAtMostOneUsableLayerNextIsDisabled)
{
    // Zero and one lie just below the two criteria a comparison needs. The float raster is there
    // in both rounds, so the map is never empty and the label has to come from the count of usable
    // layers.
    for (const int usable : {0, 1}) {
        SCOPED_TRACE(usable);
        test::GisMap gis;
        gis.addFloat("elevation");
        if (usable) {
            gis.addInteger("slope");
        }
        Run(gis.application(), [usable](ui::Form& step1) {
            auto* label = controlNamed<QLabel>(step1, "NoRasterLayerLabel");
            EXPECT_FALSE(label->isHidden());
            EXPECT_EQ(label->text(), "No valid rasters available in your map document!");
            EXPECT_FALSE(isEnabled(step1, "NextButton"));
            if (usable) {
                chooseCriteria(step1, {"slope"}); // the one layer can still be moved
                EXPECT_EQ(column(criteriaOf(step1), 1), QStringList{"slope"});
                EXPECT_FALSE(isEnabled(step1, "NextButton"));
            }
            click(step1, "CancelButton");
        });
    }
}

TEST_F(CriteriaDialogTest, MovesLayersAcrossAndBack)
{
    test::GisMap gis;
    for (const char* name : {"slope", "landuse", "soil"}) {
        gis.addInteger(name);
    }
    Run(gis.application(), [](ui::Form& step1) {
        QListWidget& layers = layersOf(step1);
        QTreeWidget& criteria = criteriaOf(step1);
        click(step1, "BtnLeftToRight"); // the first entry is selected on opening
        EXPECT_EQ(column(criteria, 0), QStringList{"slope"});
        EXPECT_EQ(entries(layers), (QStringList{"landuse", "soil"}));
        // The next layer is selected, so that "->" goes on down the list.
        ASSERT_EQ(layers.selectedItems().size(), 1);
        EXPECT_EQ(layers.selectedItems().first()->text(), "landuse");
        click(step1, "BtnLeftToRight");
        click(step1, "BtnLeftToRight"); // the last one
        EXPECT_EQ(column(criteria, 0), (QStringList{"slope", "landuse", "soil"}));
        // With the list empty there is no next layer to select, so the click after this one starts
        // without a selection and must leave the three rows alone.
        EXPECT_TRUE(layers.selectedItems().isEmpty());
        click(step1, "BtnLeftToRight"); // nothing left: nothing happens
        EXPECT_EQ(criteria.topLevelItemCount(), 3);

        // Back to their places in the map's order, whatever order they come back in.
        for (const char* layer : {"soil", "slope"}) {
            criteria.clearSelection();
            // The search goes by column 1, the layer name, as the descriptor in column 0 may be
            // changed by the user.
            criteria.findItems(QString::fromLatin1(layer), Qt::MatchExactly, 1).first()->setSelected(true);
            click(step1, "BtnRightToLeft");
            // The returned layer becomes the selected one. Soil comes back into an empty list,
            // then slope is placed before it because the map has slope first: soil, then slope,
            // soil.
            EXPECT_EQ(layers.selectedItems().first()->text(), layer);
        }
        EXPECT_EQ(column(criteria, 1), QStringList{"landuse"});
        EXPECT_EQ(entries(layers), (QStringList{"slope", "soil"}));
        click(step1, "CancelButton");
    });
}

TEST_F(CriteriaDialogTest, F2RenamesTheSelectedCriterionAndNextCommitsIt)
{
    test::GisMap gis;
    gis.addInteger("slope_r");
    gis.addInteger("land_r");
    Run(gis.application(), [this](ui::Form& step1) {
        chooseCriteria(step1, {"slope_r", "land_r"});
        QTreeWidget& criteria = criteriaOf(step1);
        criteria.setFocus();
        QTest::keyClick(&criteria, Qt::Key_Delete); // no key removes a row
        EXPECT_EQ(criteria.topLevelItemCount(), 2);
        QTest::keyClick(&criteria, Qt::Key_F2); // nothing selected: nothing to edit
        // This check has to come before the first rename: a closed editor stays a child of the
        // view until its deferred deletion and would be found here.
        EXPECT_EQ(criteria.findChild<QLineEdit*>(), nullptr);

        // Round one opens the editor with plain F2 and types a name; round two uses Shift+F2 and
        // an empty text, so neither the modifier nor an empty descriptor may stand in the way.
        for (const auto& [row, text, modifiers] :
             {std::tuple{0, "slope", Qt::NoModifier}, std::tuple{1, "", Qt::ShiftModifier}}) {
            criteria.setCurrentItem(criteria.topLevelItem(row));
            QTest::keyClick(&criteria, Qt::Key_F2, modifiers);
            QLineEdit* editor = nullptr;
            for (auto* open : criteria.findChildren<QLineEdit*>()) { // closed ones go later
                if (open->isVisible()) {
                    editor = open;
                }
            }
            ASSERT_NE(editor, nullptr);
            editor->setText(text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the view takes the text in a queued call
        }
        // Renaming touches the descriptor alone. The layer name in column 1 keeps its value, so
        // the criterion can still be traced to its layer.
        EXPECT_EQ(column(criteria, 0), (QStringList{"slope", ""}));
        EXPECT_EQ(column(criteria, 1), (QStringList{"slope_r", "land_r"}));

        // Step 2 opens during the click on Next below, so its callback must be registered first.
        // Reading the session inside it shows that the criteria were committed before step 2 came
        // up, with zero-based indexes in row order and the empty descriptor kept as it is.
        m_script.onModal("frm_ahpCritWeights", [](ui::Form& step2) {
            EXPECT_EQ(state::session().criteriaCount, 2);
            ASSERT_EQ(state::session().criteriaList.size(), 2u);
            EXPECT_EQ(state::session().criteriaList[0].index, 0);
            EXPECT_EQ(state::session().criteriaList[0].descriptor, "slope");
            EXPECT_EQ(state::session().criteriaList[0].layerName, "slope_r");
            EXPECT_EQ(state::session().criteriaList[1].index, 1);
            EXPECT_EQ(state::session().criteriaList[1].descriptor, "");
            EXPECT_EQ(state::session().criteriaList[1].layerName, "land_r");
            click(step2, "cmdcancel");
        });
        click(step1, "NextButton");
        EXPECT_FALSE(step1.isLoaded()); // the end of step 2 unloaded step 1 too
    });
}

TEST_F(CriteriaDialogTest, NextNeedsTwoCriteria)
{
    // Two usable layers keep Next enabled, so the refusal must come from the check made on the
    // click.
    test::GisMap gis;
    gis.addInteger("slope");
    gis.addInteger("landuse");
    Run(gis.application(), [this](ui::Form& step1) {
        // Round 0 clicks with no criterion, round 1 with one. Either click yields one message and
        // leaves step 1 open, which makes the two messages counted after the loop.
        for (const int chosen : {0, 1}) {
            if (chosen) {
                chooseCriteria(step1, {"slope"});
            }
            click(step1, "NextButton");
            EXPECT_TRUE(step1.isVisible());
        }
        ASSERT_EQ(m_script.messages().size(), 2u);
        for (const auto& message : m_script.messages()) {
            EXPECT_EQ(message.text, "Please specify more than one raster map!");
            EXPECT_EQ(message.title, "Error");
        }
        EXPECT_EQ(state::session().criteriaCount, 0);
        EXPECT_TRUE(state::session().criteriaList.empty());
        click(step1, "CancelButton");
    });
}

TEST_F(CriteriaDialogTest, TwentyCriteriaAtMost)
{
    test::GisMap gis;
    QStringList names;
    // Twenty-one layers are one more than the limit, so the last is refused for the count and not
    // for want of layers.
    for (int i = 1; i <= 21; ++i) {
        names << QStringLiteral("class%1").arg(i);
        gis.addInteger(names.back().toStdString());
    }
    Run(gis.application(), [&](ui::Form& step1) {
        chooseCriteria(step1, names.mid(0, 19));
        EXPECT_TRUE(m_script.messages().empty());
        chooseCriteria(step1, {"class20"}); // the twentieth is still taken
        EXPECT_EQ(criteriaOf(step1).topLevelItemCount(), 20);
        chooseCriteria(step1, {"class21"});
        EXPECT_EQ(criteriaOf(step1).topLevelItemCount(), 20);
        EXPECT_EQ(entries(layersOf(step1)), QStringList{"class21"});
        ASSERT_EQ(m_script.messages().size(), 1u);
        EXPECT_EQ(m_script.messages()[0].text, "Maximum number of criteria is 20!");
        EXPECT_EQ(m_script.messages()[0].title, "tavimo");
        click(step1, "CancelButton");
    });
}

TEST_F(CriteriaDialogTest, RefusesALayerOnAnotherGrid)
{
    test::GisMap gis;
    gis.addInteger("slope");
    gis::testing::Grid wider;
    // An integer type keeps the layer in the list, so that its width of 4 is the one reason for
    // refusing it.
    wider.type = GDT_Int16;
    wider.width = 4;
    gis.addRaster("landuse", wider);
    gis.addInteger("soil");
    Run(gis.application(), [this](ui::Form& step1) {
        chooseCriteria(step1, {"slope", "landuse", "soil"});
        // A refusal in the middle does not stop the rest: soil is still added, compared with slope
        // as the first criterion.
        EXPECT_EQ(column(criteriaOf(step1), 1), (QStringList{"slope", "soil"}));
        EXPECT_EQ(entries(layersOf(step1)), QStringList{"landuse"});
        ASSERT_EQ(m_script.messages().size(), 1u);
        EXPECT_EQ(m_script.messages()[0].text, "The rasterinformation of the chosen raster is different\r"
                                               "from the first raster and cannot be added to the list!\r"
                                               "It is 4 × 3 cells, the first raster 3 × 3 cells.");
        EXPECT_EQ(m_script.messages()[0].title, "Error");
        // The reference for comparison is still slope's grid of 3 columns; the refused layer has
        // not overwritten it.
        EXPECT_EQ(state::session().firstRasterInfo.columns, 3);

        // With the list emptied, the next layer becomes the one others are compared to.
        for (int i = 0; i < 2; ++i) {
            criteriaOf(step1).topLevelItem(0)->setSelected(true);
            click(step1, "BtnRightToLeft");
        }
        chooseCriteria(step1, {"landuse"});
        // The same layer that was refused against slope is now accepted, and its 4 columns replace
        // the earlier 3.
        EXPECT_EQ(state::session().firstRasterInfo.columns, 4);
        click(step1, "CancelButton");
    });
}

TEST_F(CriteriaDialogTest, RefusesALayerInAnotherSpatialReferenceBeforeAnyJudgement)
{
    test::GisMap gis;
    gis.addInteger("slope");
    gis::testing::Grid geographic;
    geographic.type = GDT_Int16;
    // The cell counts are left at their defaults, so the reference system is what sets this raster
    // apart from slope. The message gives the systems by name, WGS 84 for EPSG:4326.
    geographic.spatialReference = "EPSG:4326";
    gis.addRaster("landuse", geographic);
    Run(gis.application(), [this](ui::Form& step1) {
        chooseCriteria(step1, {"slope", "landuse"});
        EXPECT_EQ(column(criteriaOf(step1), 1), QStringList{"slope"});
        ASSERT_EQ(m_script.messages().size(), 1u);
        EXPECT_EQ(m_script.messages()[0].text, "The rasterinformation of the chosen raster is different\r"
                                               "from the first raster and cannot be added to the list!\r"
                                               "It is in WGS 84, the first raster in WGS 84 / UTM zone 33N.");
        click(step1, "CancelButton");
    });
}

TEST_F(CriteriaDialogTest, RefusesALayerWhoseNameAnotherRasterLayerShares)
{
    // Both criteria would find the first "slope" and read the same cells.
    test::GisMap gis;
    gis.addInteger("slope");
    gis.addInteger("landuse");
    gis.addInteger("slope");
    gis.addVector("landuse"); // a vector layer of the same name does not count
    Run(gis.application(), [this](ui::Form& step1) {
        // The refusal of slope leaves the criteria list empty, and landuse then becomes the first
        // criterion: it shares its name with a vector layer but is the one raster layer so called.
        chooseCriteria(step1, {"slope", "landuse"});
        EXPECT_EQ(column(criteriaOf(step1), 1), QStringList{"landuse"});
        EXPECT_EQ(entries(layersOf(step1)), (QStringList{"slope", "slope"}));
        ASSERT_EQ(m_script.messages().size(), 1u);
        EXPECT_EQ(m_script.messages()[0].text,
                  "The map has 2 raster layers named \"slope\", so a criterion cannot tell them apart.\r"
                  "Rename the layers so that each has a name of its own, then add the criterion again.");
        EXPECT_EQ(m_script.messages()[0].title, "Error");
        click(step1, "CancelButton");
    });
}

TEST_F(CriteriaDialogTest, AHostFailureWhileAddingChangesNeitherList)
{
    // The first layer named "roads" is the vector layer, so its raster cannot be read.
    test::GisMap gis;
    // The order of these calls matters: the vector layer has to come first on the map, as the
    // lookup by name stops at the first match. In the case before, the vector landuse is added
    // after its raster and does no harm.
    gis.addVector("roads");
    gis.addInteger("roads");
    gis.addInteger("slope");
    Run(gis.application(), [this](ui::Form& step1) {
        chooseCriteria(step1, {"roads"});
        EXPECT_EQ(criteriaOf(step1).topLevelItemCount(), 0);
        EXPECT_EQ(entries(layersOf(step1)), (QStringList{"roads", "slope"}));
        ASSERT_EQ(m_script.messages().size(), 1u);
        EXPECT_EQ(m_script.messages()[0].text, "Add criterion to list: The layer \"roads\" is not a raster layer.");
        EXPECT_EQ(m_script.messages()[0].title, "tavimo");
        click(step1, "CancelButton");
    });
}

TEST_F(CriteriaDialogTest, AMapThatCannotBeReachedFailsTheClick)
{
    // Run is not used here because step 1 is never shown, so there is no user to play.
    auto host = test::FakeHost::create();
    host->documentFails = true;
    host::clsTavimoRcCmd command;
    command.OnCreate(host);
    EXPECT_THROW(command.OnClick(), host::HostError);
    EXPECT_TRUE(m_script.modalShows().isEmpty());
    EXPECT_TRUE(m_script.messages().empty());
    // The form object was created and stored in the session before the failure, so it exists, but
    // it was left unloaded.
    auto* step1 = ui::existingForm(state::session().dialogInstances.frm_ahpCritDef);
    ASSERT_NE(step1, nullptr);
    EXPECT_FALSE(step1->isLoaded());
}

} // namespace
} // namespace tavimo::wizard
