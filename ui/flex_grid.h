#pragma once

// A grid of text cells with one fixed header row and one fixed header column, addressed as
// (row, column) with the fixed ones at index 0. The header cells look like a table's
// headers, never become the current cell and never scroll away: they are drawn by views
// over the same model laid on top of the grid's edges, as Qt's frozen-column example does,
// that follow the grid's scrolling along their own direction only. Cells are never edited
// in place: a program writes them with setTextMatrix.

#include <QColor>
#include <QTableWidget>

namespace tavimo::ui {

class FrozenHeaders;

class FlexGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Counts include the fixed row and column. Cells inside the new size keep their text.
    // Once there is a cell beyond the headers, there is always a current cell: (1, 1) unless
    // another was made current.
    int rows() const { return rowCount(); }
    void setRows(int rows);
    int cols() const { return columnCount(); }
    void setCols(int cols);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    int colWidth(int col) const { return columnWidth(col); } // pixels
    void setColWidth(int col, int width) { setColumnWidth(col, width); }

    // The size that shows every cell without scrolling (frame included).
    QSize fullSize() const;
    QSize sizeHint() const override { return fullSize().expandedTo(minimumSize()); }

    // Keeps the cell clear of the frozen header row and column.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // The current cell; -1 when there is none.
    int row() const { return currentRow(); }
    int col() const { return currentColumn(); }

    // How the current cell is outlined: 0 not at all, 1 with a light focus frame.
    int focusRect() const { return m_focusRect; }
    void setFocusRect(int setting);

    // The background of the current cell (the marking colour). White leaves it unmarked.
    QColor backColorSel() const { return m_backColorSel; }
    void setBackColorSel(const QColor& colour);

signals:
    void dblClick();
    // The character code of a key pressed in the grid (13 for Enter), 0 for keys without one.
    void keyPress(int keyAscii);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    bool isFixed(int row, int col) const { return row < 1 || col < 1; }
    void prepareCells();

    FrozenHeaders* m_frozen = nullptr;
    int m_focusRect = 1;
    QColor m_backColorSel = Qt::white;
};

} // namespace tavimo::ui
