/*
 * Moves a criterion between the lists by creating or deleting its row, with column 1 as the link
 * back to the layer.
 */
#include "wizard/criteria/componentUtils.h"

#include <QListWidget>
#include <QTreeWidget>

namespace tavimo::wizard {

void AddCriterionRow(const QString& layerName, QTreeWidget& criteriaListView)
{
    auto* row = new QTreeWidgetItem(&criteriaListView, QStringList{layerName, layerName});
    // New tree items are not editable by default, and editItem() would open no editor.
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    criteriaListView.topLevelItem(0)->setSelected(false);
}

void MoveCriterionBack(QTreeWidget& criteriaListView, QListWidget& layerList)
{
    for (int i = 0; i < criteriaListView.topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = criteriaListView.topLevelItem(i);
        if (row->isSelected()) {
            layerList.addItem(row->text(1));
            // Deleting the item also takes it out of the tree.
            delete row;
            return;
        }
    }
}

} // namespace tavimo::wizard
