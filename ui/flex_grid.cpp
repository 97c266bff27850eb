#include "ui/flex_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWheelEvent>

#include <array>

namespace tavimo::ui {

namespace {

// Draws the fixed cells as header sections and leaves the current cell's focus frame out
// when the grid says so.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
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
        header.orientation = index.row() == 0 ? Qt::Horizontal : Qt::Vertical;
        header.position = QStyleOptionHeader::Middle;
        header.state = QStyle::State_Enabled | QStyle::State_Raised;
        QWidget* widget = m_grid.viewport();
        widget->style()->drawControl(QStyle::CE_Header, &header, painter, widget);
    }

private:
    FlexGrid& m_grid;
};

// One frozen part: a view of the grid's model without scroll bars or focus, that follows the
// grid's scrolling along the directions it is not frozen in.
class FrozenPart : public QTableView {
public:
    FrozenPart(FlexGrid& grid, bool followsRows, bool followsColumns) : QTableView(&grid), m_grid(grid)
    {
        setObjectName(QStringLiteral("frozenHeader"));
        setModel(grid.model());
        setSelectionModel(grid.selectionModel());
        setItemDelegate(grid.itemDelegate());
        setFocusPolicy(Qt::NoFocus);
        setAutoScroll(false);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::NoSelection);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        verticalHeader()->setMinimumSectionSize(1);
        setWordWrap(false);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        if (followsRows) {
            follow(grid.verticalScrollBar(), verticalScrollBar());
        }
        if (followsColumns) {
            follow(grid.horizontalScrollBar(), horizontalScrollBar());
        }
    }

    // The part scrolls only with the grid, never to the grid's current cell on its own.
    void scrollTo(const QModelIndex&, ScrollHint) override {}

protected:
    // The wheel scrolls the grid underneath, as anywhere else over it.
    void wheelEvent(QWheelEvent* event) override { QApplication::sendEvent(m_grid.viewport(), event); }
    // Header cells never become current: a click on a frozen part does nothing.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }

private:
    void follow(QScrollBar* grids, QScrollBar* own)
    {
        QObject::connect(grids, &QScrollBar::rangeChanged, own, &QScrollBar::setRange);
        QObject::connect(grids, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    }

    FlexGrid& m_grid;
};

} // namespace

// The frozen column (follows the rows), the frozen row (follows the columns) and the corner
// cell above both.
class FrozenHeaders {
public:
    explicit FrozenHeaders(FlexGrid& grid)
        : m_column(new FrozenPart(grid, true, false)),
          m_row(new FrozenPart(grid, false, true)),
          m_corner(new FrozenPart(grid, false, false))
    {
        QObject::connect(grid.horizontalHeader(), &QHeaderView::sectionResized, m_column,
                         [this, &grid](int col, int, int width) {
                             for (FrozenPart* part : parts()) {
                                 part->setColumnWidth(col, width);
                             }
                             place(grid);
                         });
        QObject::connect(grid.verticalHeader(), &QHeaderView::sectionResized, m_column,
                         [this, &grid](int row, int, int height) {
                             for (FrozenPart* part : parts()) {
                                 part->setRowHeight(row, height);
                             }
                             place(grid);
                         });
    }

    std::array<FrozenPart*, 3> parts() const { return {m_column, m_row, m_corner}; }

    // Lays the parts over the grid's viewport edges, with the grid's section sizes.
    void place(const FlexGrid& grid)
    {
        const QRect area = grid.viewport()->geometry();
        const bool any = grid.rowCount() > 0 && grid.columnCount() > 0;
        const int width = any ? std::min(grid.columnWidth(0), area.width()) : 0;
        const int height = any ? std::min(grid.rowHeight(0), area.height()) : 0;
        m_column->setGeometry(area.x(), area.y(), width, area.height());
        m_row->setGeometry(area.x(), area.y(), area.width(), height);
        m_corner->setGeometry(area.x(), area.y(), width, height);
        for (FrozenPart* part : parts()) {
            for (int col = 0; col < grid.columnCount(); ++col) {
                part->setColumnWidth(col, grid.columnWidth(col));
            }
            part->verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
            part->setVisible(any);
            part->raise();
        }
        m_column->verticalScrollBar()->setValue(grid.verticalScrollBar()->value());
        m_row->horizontalScrollBar()->setValue(grid.horizontalScrollBar()->value());
    }

private:
    FrozenPart* m_column;
    FrozenPart* m_row;
    FrozenPart* m_corner;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setItemDelegate(new FlexGridDelegate(*this));
    setBackColorSel(m_backColorSel);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // By pixels, so that a cell scrolled into view stops right beside the frozen headers.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_frozen = new FrozenHeaders(*this);
}

FlexGrid::~FlexGrid()
{
    delete m_frozen;
}

QSize FlexGrid::fullSize() const
{
    int width = 2 * frameWidth();
    for (int col = 0; col < columnCount(); ++col) {
        width += columnWidth(col);
    }
    int height = 2 * frameWidth();
    for (int row = 0; row < rowCount(); ++row) {
        height += rowHeight(row);
    }
    return {width, height};
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid()) {
        return;
    }
    // A frozen header cell is always in view.
    if (index.row() < 1 && index.column() < 1) {
        return;
    }
    QTableWidget::scrollTo(index, hint);
    const QRect cell = visualRect(index);
    const int headerWidth = columnCount() > 0 ? columnWidth(0) : 0;
    const int headerHeight = rowCount() > 0 ? rowHeight(0) : 0;
    if (index.column() >= 1 && cell.left() < headerWidth) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (headerWidth - cell.left()));
    }
    if (index.row() >= 1 && cell.top() < headerHeight) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (headerHeight - cell.top()));
    }
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    m_frozen->place(*this);
}

void FlexGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    if (m_frozen) {
        m_frozen->place(*this);
    }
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
    if (!cell) {
        cell = new QTableWidgetItem;
        // Header cells are not enabled, so neither a click nor the arrow keys make them
        // current.
        cell->setFlags(isFixed(row, col) ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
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
