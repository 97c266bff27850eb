#pragma once

#include "app/area_table.h"

#include <QDialog>

#include <vector>

class QLabel;
class QTableWidget;

namespace tavimo::app {

// The area table of a classified study in a window of its own: a row a class from the least
// suitable, then the excluded cells and the cells without a result, with cells, hectares and
// the share of the studied area; Copy puts it on the clipboard, tab-separated.
class AreaTableWindow final : public QDialog {
    Q_OBJECT

public:
    explicit AreaTableWindow(QWidget* parent = nullptr);

    // Shows the rows of the table read from file (named in the window).
    void setTable(const std::vector<AreaRow>& rows, const QString& file);
    QTableWidget* table() const { return m_table; }
    // The table as Copy puts it on the clipboard.
    QString copiedText() const;

private:
    QStringList header() const;

    QLabel* m_file = nullptr;
    QTableWidget* m_table = nullptr;
};

} // namespace tavimo::app
