#pragma once
// The run table of the load and save dialogs without its windows: the texts of a row, the sort
// key a header click makes, the layout numbers, which row a key, a click or a page move selects,
// where the table scrolls to and which rows an exposed area needs.
#include <QString>

class TKalvoFileInfo;

namespace RunTable {

constexpr int Columns = 8;

// Column 0..7: Track, Driver, Car, Motor, Accu, date and time, duration, file name.
QString CellText(const TKalvoFileInfo& info, int column);
// The sort key (LoadSaveSort) that a header column stands for, 1..8.
inline int TagOfColumn(int column) { return column + 1; }
// The column whose header is bold for a key: |key| 1..7, anything else the file name.
int ColumnOfKey(int loadSaveSort);
// The key after a click on the header with that tag: the same column reverses the direction,
// another keeps it (a zero key counts as ascending).
int HeaderClick(int loadSaveSort, int tag);
// The triangle points down for a descending (positive) key.
inline bool Descending(int loadSaveSort) { return loadSaveSort > 0; }

struct TLayout {
    int TableWidth = 0;
    int ColWidth = 0;
    int RowHeight = 0;
};
// From the client width, the margin and the height of "A" in the table's font.
TLayout Layout(int clientWidth, int margin, int textHeight);
// Rows a page key moves for a scroll box of that height.
int PageRows(int scrollBoxHeight, int rowHeight);

// The row under a paint-box y: the rows' texts start a fifth of a row down.
int RowAt(int y, int rowHeight);

// Selection of the table: SelRow -1 when none, RowCount the rows received (-1 for a folder
// listed empty). Select refuses a row outside the received ones and the selected one.
struct TSelection {
    int SelRow = -1;
    int RowCount = 0;
    bool CanSelect(int row) const { return row >= 0 && row + 1 <= RowCount && row != SelRow; }
};

enum class Move { Up, Down, Home, End, PageUp, PageDown };
// The row a key asks for; the caller selects it when CanSelect allows (the page moves fall
// back to the first or last row when the page itself is refused).
int MoveTarget(const TSelection& sel, Move move, int pageRows);

// The scroll position that shows a selected row: unchanged when the row is in view.
int ScrollFor(int row, int rowHeight, int scrollPos, int viewHeight);

// Rows whose band (row top to the next row's top, plus the one-pixel overlap) meets the y range
// top..bottom (inclusive), limited to 0..rowCount-1; first > last when none.
struct TRowRange {
    int First = 0;
    int Last = -1;
};
TRowRange RowsIn(int top, int bottom, int rowHeight, int rowCount);

} // namespace RunTable
