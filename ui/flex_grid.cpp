/*
 * A table whose built-in headers are hidden and whose row 0 and column 0 are drawn as headers
 * instead. Both resizing calls end in prepareCells, which gives the fixed cells disabled items
 * through setTextMatrix and sees to a current cell. The delegate asks the grid for its focus
 * setting while painting, whereas the selection colour reaches it through the palette. Double
 * clicks and keys go out as signals beside the table's own handling, except that Enter stops here.
 */
#include "ui/flex_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace tavimo::ui {

namespace {

// Draws the fixed cells as header sections and leaves the current cell's focus frame out
// when the grid says so.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (index.row() >= 1 && index.column() >= 1) {
            QStyleOptionViewItem cell = option;
            if (m_grid.focusRect() == 0) {
                cell.state &= ~QStyle::State_HasFocus;
            }
            QStyledItemDelegate::paint(painter, cell, index);
            return;
        }
        QStyleOptionHeader header;
        header.initFrom(&m_grid);
        header.rect = option.rect;
        header.text = index.data(Qt::DisplayRole).toString();
        header.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        // The corner cell (0, 0) counts as part of the header row.
        header.orientation = index.row() == 0 ? Qt::Horizontal : Qt::Vertical;
        header.position = QStyleOptionHeader::Middle;
        header.state = QStyle::State_Enabled | QStyle::State_Raised;
        QWidget* widget = m_grid.viewport();
        widget->style()->drawControl(QStyle::CE_Header, &header, painter, widget);
    }

private:
    FlexGrid& m_grid;
};

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setItemDelegate(new FlexGridDelegate(*this));
    // Puts the initial white into the palette; without this call the style's own highlight colour
    // would show until a caller set one.
    setBackColorSel(m_backColorSel);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void FlexGrid::setRows(int rows)
{
    setRowCount(rows);
    prepareCells();
}

void FlexGrid::setCols(int cols)
{
    setColumnCount(cols);
    prepareCells();
}

// Called after either dimension changes. On an empty grid setRows(3) returns early, as there are
// no columns yet; setCols(2) then makes items for (0, 0), (0, 1), (1, 0) and (2, 0), and (1, 1)
// becomes current.
void FlexGrid::prepareCells()
{
    // A cell without an item would count as enabled: give every header cell its item.
    // Only cells that exist: the table does not take an item outside it, which would leak.
    if (rowCount() == 0 || columnCount() == 0) {
        return;
    }
    for (int col = 0; col < columnCount(); ++col) {
        if (!item(0, col)) {
            setTextMatrix(0, col, QString());
        }
    }
    for (int row = 1; row < rowCount(); ++row) {
        if (!item(row, 0)) {
            setTextMatrix(row, 0, QString());
        }
    }
    if ((currentRow() < 1 || currentColumn() < 1) && rowCount() > 1 && columnCount() > 1) {
        setCurrentCell(1, 1);
    }
}

QString FlexGrid::textMatrix(int row, int col) const
{
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    QTableWidgetItem* cell = item(row, col);
    // The flags are chosen only when the item is made; later calls change just its text.
    if (!cell) {
        cell = new QTableWidgetItem;
        // Header cells are not enabled, so neither a click nor the arrow keys make them
        // current.
        cell->setFlags(isFixed(row, col) ? Qt::NoItemFlags
                                         : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, col, cell);
    }
    cell->setText(text);
}

void FlexGrid::setFocusRect(int setting)
{
    m_focusRect = setting;
    viewport()->update();
}

void FlexGrid::setBackColorSel(const QColor& colour)
{
    m_backColorSel = colour;
    QPalette colours = palette();
    // Keeps marked text readable: lightness runs from 0 to 255, so 128 and above gets black text,
    // 127 and below white.
    const QColor text = colour.lightness() > 127 ? QColor(Qt::black) : QColor(Qt::white);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, colour);
        colours.setColor(group, QPalette::HighlightedText, text);
    }
    setPalette(colours);
    viewport()->update();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The table finishes its own handling before slots run. A double click on a header cell sends
    // the signal too.
    QTableWidget::mouseDoubleClickEvent(event);
    emit dblClick();
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Taken here, so that Enter never reaches the dialog's default button.
        event->accept();
        emit keyPress(13);
        return;
    }
    const QString text = event->text();
    // Sent before the table acts on the key, so a directly connected slot still sees the old
    // current cell when an arrow key (code 0) is about to move it. The letter a gives 97.
    emit keyPress(text.isEmpty() ? 0 : text.at(0).unicode());
    QTableWidget::keyPressEvent(event);
}

} // namespace tavimo::ui
