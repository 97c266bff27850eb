#pragma once

// Wizard step 1, "AHP - specify criteria - step 1 of 2": the usable (integer) raster layers
// of the focus map on the left, the chosen criteria on the right. "Next >" commits the
// criteria into the analysis state and opens step 2; "Cancel" (or closing the window)
// unloads the dialog. While hidden behind step 2 it keeps both lists exactly as they were.

#include "analysis/saved_analysis.h"
#include "host/api/application.h"
#include "ui/common_dialog.h"
#include "ui/form.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavimo::wizard {

class frm_ahpCritDef : public ui::Form {
public:
    frm_ahpCritDef();

    // Stores the application object; every opener calls it before showing the dialog.
    void init(std::shared_ptr<host::IApplication> pApp) override;

    // The most criteria an analysis can have.
    static constexpr int kMaxCriteria = 20;

protected:
    void createControls(QDialog& window) override;
    void releaseControls() override;
    void onLoad() override;
    void onUnload() override;

private:
    void btnLeftToRightClick();
    void btnRightToLeftClick();
    // "<-": the selected criterion's layer goes back to its place in the map's order.
    void moveCriterionBack();
    void nextButtonClick();
    void cancelButtonClick();
    // Reads an analysis file, chooses its criteria's layers and opens step 2 with its grid.
    void cmdOpenAnalysisClick();
    // The name of the layer of this step's lists that stands for the criterion: the one whose
    // data source its raster is, else the one named after its file; for a criterion made from
    // raw sources only a layer the host prepared from the same ones. Empty when there is none.
    QString layerOfCriterion(const analysis::SavedCriterion& criterion) const;
    void criteriaListViewKeyDown(int keyCode);
    // After an F2 edit: a descriptor another criterion already has (alike as the analysis
    // file reader compares them) is refused, said so, and given back for retyping.
    void descriptorEdited(QTreeWidgetItem* row, int column);
    // The descriptor of another row that names the same criterion as row's, if any.
    QString sameDescriptorAs(const QTreeWidgetItem* row) const;
    bool CanAddCriterion(const QString& layerName, const host::IMap& map);

    std::shared_ptr<host::IApplication> m_pApp;
    std::shared_ptr<host::IMap> m_pFocusMap;

    QListWidget* ListMapLayers = nullptr;
    QTreeWidget* criteriaListView = nullptr;
    ui::CommonDialog m_openDialog;
    QLabel* NoRasterLayerLabel = nullptr;
    QPushButton* NextButton = nullptr;
    QStringList m_mapOrder;         // the usable layers as the map listed them on loading
    QString m_descriptorBeforeEdit; // of the row being edited with F2
    bool m_restoringDescriptor = false;
};

} // namespace tavimo::wizard
