/*
 * Shows the rows of an area table in a read-only grid and copies them out as tab-separated text.
 * The constructor builds the widgets once, and setTable replaces the contents as often as it is
 * called. The grid's items are the only store of what is shown: copying reads them back, so the
 * clipboard gets the translated labels and regional numbers of the window, not the text of the
 * file.
 */
#include "app/area_table_window.h"

#include "analysis/number_text.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavimo::app {

namespace {

// The table's numbers in the user's format; the file keeps ".".
QString regional(const QString& number)
{
    // The file's numbers are read with a decimal point whatever the user's locale. Text that is no
    // number, such as the empty share of the excluded cells, comes back unchanged.
    bool read = false;
    const double value = QLocale::c().toDouble(number, &read);
    return read ? analysis::generalNumberText(value) : number;
}

} // namespace

AreaTableWindow::AreaTableWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("areaTableWindow"));
    setWindowTitle(QCoreApplication::translate("tavimo::app::AreaTableWindow", "Areas by class"));
    // Widgets made with this as parent are owned by the dialog and deleted with it, so the plain
    // pointers need no cleanup.
    m_file = new QLabel(this);
    m_file->setObjectName(QStringLiteral("areaTableFile"));
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("areaTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_table->verticalHeader()->setVisible(false);
    auto* buttons = new QDialogButtonBox(this);
    auto* copy = buttons->addButton(QCoreApplication::translate("tavimo::app::AreaTableWindow", "Copy"),
                                    QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("copyAreaTable"));
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(QCoreApplication::translate("tavimo::app::AreaTableWindow", "Close"));
    close->setObjectName(QStringLiteral("closeAreaTable"));
    // The text is put together at the click, so it is that of the latest setTable.
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(copiedText()); });
    // The standard Close button has the reject role, so its click arrives as the box's rejected
    // signal.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_file);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(760, 320);
}

// The column order here must agree with the cells listed in setTable and the fields listed in
// copiedText; all three are matched by position alone.
QStringList AreaTableWindow::header() const
{
    return {QCoreApplication::translate("tavimo::app::AreaTableWindow", "Class"),
            QCoreApplication::translate("tavimo::app::AreaTableWindow", "Label"),
            QCoreApplication::translate("tavimo::app::AreaTableWindow", "From"),
            QCoreApplication::translate("tavimo::app::AreaTableWindow", "To"),
            QCoreApplication::translate("tavimo::app::AreaTableWindow", "Cells"),
            QCoreApplication::translate("tavimo::app::AreaTableWindow", "Hectares"),
            QCoreApplication::translate("tavimo::app::AreaTableWindow", "% of the studied area"),
            QCoreApplication::translate("tavimo::app::AreaTableWindow", "% of the grid")};
}

void AreaTableWindow::setTable(const std::vector<AreaRow>& rows, const QString& file)
{
    m_file->setText(QCoreApplication::translate("tavimo::app::AreaTableWindow", "Area table: %1")
                        .arg(QDir::toNativeSeparators(file)));
    // Clearing drops the old items and the header labels but keeps the table's size, so the counts
    // are set anew. The columns must exist before their labels can be set.
    m_table->clear();
    m_table->setColumnCount(static_cast<int>(header().size()));
    m_table->setHorizontalHeaderLabels(header());
    m_table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const AreaRow& row = rows[static_cast<std::size_t>(r)];
        // The two rows beside the classes, in the user's language.
        QString label = row.label;
        // The class codes are compared as text, since the rows hold strings; other classes keep
        // the label from the file.
        if (row.classValue == QLatin1String("254")) {
            label = QCoreApplication::translate("tavimo::app::AreaTableWindow", "excluded");
        } else if (row.classValue == QLatin1String("255")) {
            label = QCoreApplication::translate("tavimo::app::AreaTableWindow", "no data");
        }
        // Class and cell count go in as the file has them, while bounds, hectares and shares pass
        // through regional.
        const QStringList cells = {row.classValue,
                                   label,
                                   regional(row.lower),
                                   regional(row.upper),
                                   row.cells,
                                   regional(row.hectares),
                                   regional(row.percentOfStudied),
                                   regional(row.percentOfGrid)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Column 1 is the label and keeps the default alignment; the other columns line up on
            // the right.
            if (c != 1) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The table takes ownership of the item, and of its deletion at the next clear.
            m_table->setItem(r, c, item);
        }
    }
    // Widths are fitted after the rows are in, as they depend on the contents.
    m_table->resizeColumnsToContents();
}

QString AreaTableWindow::copiedText() const
{
    std::vector<AreaRow> shown;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        AreaRow row;
        // Pointers to the fields in column order let the column number choose the target: c = 5
        // fills hectares. They point into this round's row, so the array is built again for each
        // one.
        QString* fields[] = {
            &row.classValue,       &row.label,        &row.lower, &row.upper, &row.cells, &row.hectares,
            &row.percentOfStudied, &row.percentOfGrid};
        // The 8 is the length of the pointer array above. A cell without an item becomes an empty
        // field, so the later columns keep their places.
        for (int c = 0; c < m_table->columnCount() && c < 8; ++c) {
            *fields[c] = m_table->item(r, c) ? m_table->item(r, c)->text() : QString();
        }
        shown.push_back(row);
    }
    return areaTableText(header(), shown);
}

} // namespace tavimo::app
