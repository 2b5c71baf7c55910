#include "viewer/core/RunTable.h"

#include "runs/FileListThread.h"
#include "runs/KalvoFileInfo.h"

#include <algorithm>
#include <climits>

namespace RunTable {

QString CellText(const TKalvoFileInfo& info, int column)
{
    return TFileListThread::ColumnText(info, TagOfColumn(column));
}

int ColumnOfKey(int loadSaveSort)
{
    const int key = loadSaveSort == INT_MIN ? 0 : (loadSaveSort < 0 ? -loadSaveSort : loadSaveSort);
    return key >= 1 && key <= 7 ? key - 1 : Columns - 1;
}

int HeaderClick(int loadSaveSort, int tag)
{
    const int key = loadSaveSort == INT_MIN ? 0 : (loadSaveSort < 0 ? -loadSaveSort : loadSaveSort);
    if (tag == key)
        return -loadSaveSort;
    return loadSaveSort >= 0 ? tag : -tag;
}

TLayout Layout(int clientWidth, int margin, int textHeight)
{
    TLayout l;
    l.TableWidth = clientWidth - 2 * margin - 2;
    l.ColWidth = l.TableWidth / Columns;
    l.RowHeight = textHeight + 6;
    return l;
}

int PageRows(int scrollBoxHeight, int rowHeight)
{
    return rowHeight > 0 ? scrollBoxHeight / rowHeight - 1 : 0;
}

int RowAt(int y, int rowHeight)
{
    return rowHeight > 0 ? (y - rowHeight / 5) / rowHeight : -1;
}

int MoveTarget(const TSelection& sel, Move move, int pageRows)
{
    switch (move) {
    case Move::Up: return sel.SelRow - 1;
    case Move::Down: return sel.SelRow + 1;
    case Move::Home: return 0;
    case Move::End: return sel.RowCount - 1;
    case Move::PageDown: {
        const int page = sel.SelRow + pageRows;
        return sel.CanSelect(page) ? page : sel.RowCount - 1;
    }
    case Move::PageUp: {
        const int page = sel.SelRow - pageRows;
        return sel.CanSelect(page) ? page : 0;
    }
    }
    return -1;
}

int ScrollFor(int row, int rowHeight, int scrollPos, int viewHeight)
{
    const int y = rowHeight / 5 + row * rowHeight;
    if (y < scrollPos)
        return y - rowHeight / 5;
    if (y > scrollPos + viewHeight - rowHeight)
        return y - viewHeight + rowHeight;
    return scrollPos;
}

TRowRange RowsIn(int top, int bottom, int rowHeight, int rowCount)
{
    TRowRange r;
    if (rowHeight <= 0 || rowCount <= 0 || bottom < top)
        return r;
    // Row k fills k*h .. (k+1)*h inclusive, so a band's last line is shared with the next row.
    top = std::max(top, 0);
    r.First = std::max(0, (top + rowHeight - 1) / rowHeight - 1);
    r.Last = std::min(rowCount - 1, bottom / rowHeight);
    return r;
}

} // namespace RunTable
