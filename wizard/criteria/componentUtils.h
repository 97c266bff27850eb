#pragma once

// Moving criteria between step 1's two lists. A row of the criteria list view is one
// criterion: column 0 its descriptor (initially the layer name, editable), column 1 the
// name of its layer (never changes).

#include <QString>

class QListWidget;
class QTreeWidget;

namespace tavimo::wizard {

// Appends a row with layerName in both columns, and leaves the first row unmarked.
void AddCriterionRow(const QString& layerName, QTreeWidget& criteriaListView);

// Moves the first selected row (from the top) back: its layer name goes to the end of the
// layer list, whatever its descriptor was edited to, and the row is removed. Does nothing
// when no row is selected.
void MoveCriterionBack(QTreeWidget& criteriaListView, QListWidget& layerList);

} // namespace tavimo::wizard
