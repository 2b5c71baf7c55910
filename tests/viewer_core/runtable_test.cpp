// The run table's model and the save dialog's decisions against tables of cases: row texts, the
// sort on every column in both directions, header clicks, keys, paging, hit tests, scrolling,
// exposed rows, proposed texts and paths, the overwrite rule and the export number.
#include "viewer/core/RunTable.h"
#include "viewer/core/SavePath.h"

#include "runs/FileListThread.h"
#include "runs/KalvoFileInfo.h"

#include <QList>
#include <QSet>
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "tests/support/RunBytes.h"

namespace {

struct Item {
    const char* file;
    const char* track = "";
    const char* driver = "";
    const char* car = "";
    const char* motor = "";
    const char* accu = "";
    double dateTime = 0.0;
    double duration = 0.0;
};

class Items {
public:
    explicit Items(std::initializer_list<Item> items)
    {
        for (const Item& i : items) {
            auto info = std::make_unique<TKalvoFileInfo>();
            info->FileName = QStringLiteral("/runs/") + i.file;
            info->Track = i.track;
            info->Driver = i.driver;
            info->Car = i.car;
            info->Motor = i.motor;
            info->Accu = i.accu;
            info->DateTime = i.dateTime;
            info->Duration = i.duration;
            info->Valid = true;
            list << info.get();
            owned.push_back(std::move(info));
        }
    }
    std::vector<std::string> SortedBy(int key)
    {
        QList<TKalvoFileInfo*> sorted = list;
        TFileListThread::SortItems(sorted, key);
        std::vector<std::string> names;
        for (const TKalvoFileInfo* info : sorted)
            names.push_back(RunTable::CellText(*info, 7).toStdString());
        return names;
    }

    QList<TKalvoFileInfo*> list;
    std::vector<std::unique_ptr<TKalvoFileInfo>> owned;
};

TEST(RunTableRows, CellTextsOfEveryColumn)
{
    ScopedFormatSettings formats(GermanFormats());
    Items items{{"heat 3.zvr", "Oval", "Anna", "TC4", "13.5T", "LiPo", 38719.5, 125}};
    const char* const expected[] = {"Oval", "Anna", "TC4", "13.5T", "LiPo", "02.01.2006 12:00:00", "02:05", "heat 3.zvr"};
    for (int column = 0; column < RunTable::Columns; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(RunTable::CellText(*items.list[0], column), expected[column]);
    }
}

TEST(RunTableSort, EveryColumnWithEqualKeysInBothDirections)
{
    ScopedFormatSettings formats(GermanFormats());
    // On each column b and c share their text, a's is smaller: ties go by file name, in the
    // direction of the key.
    Items items{
        {"c.zvr", "T2", "D2", "C2", "M2", "A2", 38750.0, 600},
        {"a.zvr", "T1", "D1", "C1", "M1", "A1", 38749.0, 300},
        {"b.zvr", "T2", "D2", "C2", "M2", "A2", 38750.0, 600},
    };
    const std::vector<std::string> ascending{"a.zvr", "b.zvr", "c.zvr"};
    const std::vector<std::string> descending{"c.zvr", "b.zvr", "a.zvr"};
    for (int key = 1; key <= 8; ++key) {
        SCOPED_TRACE(key);
        EXPECT_EQ(items.SortedBy(-key), ascending);
        EXPECT_EQ(items.SortedBy(key), descending);
    }
    // Keys outside 1..8 sort by file name, ascending for zero and negatives.
    const struct {
        const char* name;
        int key;
        std::vector<std::string> order;
    } others[] = {{"zero", 0, ascending}, {"nine", 9, descending}, {"minus nine", -9, ascending},
                  {"INT_MIN", INT_MIN, ascending}, {"INT_MAX", INT_MAX, descending}};
    for (const auto& c : others) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(items.SortedBy(c.key), c.order);
    }
}

TEST(RunTableSort, TextOrderIsCaseSensitiveAndUnreadableRunsComeFirstAscending)
{
    Items items{{"x.zvr", "oval"}, {"y.zvr", "Oval"}, {"z.zvr", "Hall"}};
    items.owned[0]->Valid = false;
    items.owned[0]->Track.clear();
    const std::vector<std::string> order = items.SortedBy(-1);
    EXPECT_EQ(order.front(), "x.zvr");
    EXPECT_EQ(order.back(), "y.zvr") << "case decides between oval and Oval";
}

TEST(RunTableHeader, ClickSignRuleAndBoldColumn)
{
    const struct {
        const char* name;
        int key, tag, after, boldBefore;
    } cases[] = {
        {"same column reverses descending", 2, 2, -2, 1},
        {"same column reverses ascending", -2, 2, 2, 1},
        {"another column keeps ascending", -8, 2, -2, 7},
        {"another column keeps descending", 8, 3, 3, 7},
        {"zero counts as ascending but keeps the sign rule", 0, 1, 1, 7},
        {"zero and the file column", 0, 8, 8, 7},
        {"nine is the file column's bold label yet another key", 9, 8, 8, 7},
        {"minus nine", -9, 6, -6, 7},
        {"duration", 7, 7, -7, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunTable::HeaderClick(c.key, c.tag), c.after);
        EXPECT_EQ(RunTable::ColumnOfKey(c.key), c.boldBefore);
    }
    EXPECT_EQ(RunTable::ColumnOfKey(INT_MIN), 7);
    EXPECT_EQ(RunTable::HeaderClick(INT_MIN, 8), -8); // no overflow: another column, ascending
}

TEST(RunTableSelection, KeysAndPagesAtTheEnds)
{
    using RunTable::Move;
    const struct {
        const char* name;
        int selRow, rowCount, pageRows;
        Move move;
        int selected; // -1: refused
    } cases[] = {
        {"page down from 8 of 10 falls back to the last", 8, 10, 4, Move::PageDown, 9},
        {"page down from 2", 2, 10, 4, Move::PageDown, 6},
        {"page down on the last row", 9, 10, 4, Move::PageDown, -1},
        {"page up from 2 falls back to the first", 2, 10, 4, Move::PageUp, 0},
        {"page up from 7", 7, 10, 4, Move::PageUp, 3},
        {"page up on the first row", 0, 10, 4, Move::PageUp, -1},
        {"end without rows", -1, 0, 4, Move::End, -1},
        {"end in an empty folder", -1, -1, 4, Move::End, -1},
        {"end", 3, 10, 4, Move::End, 9},
        {"home on row 0", 0, 10, 4, Move::Home, -1},
        {"home", 5, 10, 4, Move::Home, 0},
        {"up on row 0", 0, 10, 4, Move::Up, -1},
        {"down on the last row", 9, 10, 4, Move::Down, -1},
        {"down before the first row arrived", 0, 0, 4, Move::Down, -1},
        {"down", 0, 2, 4, Move::Down, 1},
        {"page of zero rows", 3, 10, 0, Move::PageDown, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunTable::TSelection sel{c.selRow, c.rowCount};
        const int target = RunTable::MoveTarget(sel, c.move, c.pageRows);
        EXPECT_EQ(sel.CanSelect(target) ? target : -1, c.selected);
    }
}

TEST(RunTableMouse, HitTestAtRowBorders)
{
    const int h = 20; // texts start 4 pixels down
    const struct {
        const char* name;
        int y, row;
    } cases[] = {
        {"top fifth of row 3 belongs to row 2", 63, 2},
        {"row 3 below its top fifth", 64, 3},
        {"top fifth of row 0", 0, 0},
        {"just above the paint box rounds toward zero", -3, 0},
        {"well above", -30, -1},
        {"last pixel of row 0's text band", 23, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunTable::RowAt(c.y, h), c.row);
    }
}

TEST(RunTableScroll, SelectedRowComesIntoView)
{
    const int h = 20, view = 100;
    const struct {
        const char* name;
        int row, pos, expected;
    } cases[] = {
        {"in view", 2, 0, 0},
        {"last row fully in view", 3, 0, 0},
        {"below the view: scrolled so it ends at the bottom", 4, 0, 4},
        {"far below", 50, 0, 924},
        {"above the view: its top at the top", 1, 40, 20},
        {"row 0 from far down", 0, 900, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunTable::ScrollFor(c.row, h, c.pos, view), c.expected);
    }
}

TEST(RunTablePaint, OnlyTheRowsOfTheExposedArea)
{
    const struct {
        const char* name;
        int top, bottom, rowCount, first, last;
    } cases[] = {
        {"first screen", 0, 99, 10000, 0, 4},
        {"a band's shared last line repaints the row above too", 100, 100, 10000, 4, 5},
        {"middle of a long table", 200000, 200599, 10000, 9999, 9999},
        {"middle", 4010, 4390, 10000, 200, 219},
        {"below the last row", 500, 600, 3, 0, -1},
        {"no rows", 0, 100, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunTable::TRowRange r = RunTable::RowsIn(c.top, c.bottom, 20, c.rowCount);
        if (c.last < c.first) {
            EXPECT_LT(r.Last, r.First);
            continue;
        }
        EXPECT_EQ(r.First, c.first);
        EXPECT_EQ(r.Last, c.last);
    }
}

TEST(RunTableLayout, ColumnsRowsAndPages)
{
    const RunTable::TLayout l = RunTable::Layout(717, 11, 14);
    EXPECT_EQ(l.TableWidth, 717 - 22 - 2);
    EXPECT_EQ(l.ColWidth, 693 / 8); // truncated
    EXPECT_EQ(l.RowHeight, 20);
    EXPECT_EQ(RunTable::PageRows(330, 20), 15);
    EXPECT_EQ(RunTable::PageRows(10, 20), -1);
}

TKalvoFileInfo Info(const char* name, const char* track)
{
    TKalvoFileInfo info;
    info.Valid = true;
    info.Name = name;
    info.Track = track;
    info.Driver = "Anna";
    info.Car = "n/a";
    info.Motor = "13.5T";
    info.Accu = "LiPo";
    info.Comment = "n/a";
    info.DateTime = 38719.5;
    info.Duration = 65;
    return info;
}

TEST(SavePathProposal, ImportZvrTextAndUnreadableRuns)
{
    ScopedFormatSettings formats(GermanFormats());
    const TKalvoFileInfo import = Info("n/a", "n/a");
    const TKalvoFileInfo heat = Info("Heat 3 final", "Oval");
    int exportAsked = 0;
    const auto exportBase = [&] {
        ++exportAsked;
        return QStringLiteral("Data000007");
    };

    SavePath::TFields f = SavePath::Propose(&import, "/d/Last Import.zvr", exportBase);
    EXPECT_EQ(f.File, "Data000007");
    EXPECT_EQ(f.Name, "Data000007");
    EXPECT_EQ(f.Track, "");
    EXPECT_EQ(f.Car, "");
    EXPECT_EQ(f.Comment, "");
    EXPECT_EQ(f.Driver, "Anna");
    EXPECT_EQ(f.Date, "02.01.2006");
    EXPECT_EQ(f.Duration, "01:05");
    EXPECT_EQ(exportAsked, 1);

    f = SavePath::Propose(&heat, "/d/heat3.zvr", exportBase);
    EXPECT_EQ(f.File, "heat3");
    EXPECT_EQ(f.Name, "Heat 3 final");
    EXPECT_EQ(f.Track, "Oval");
    f = SavePath::Propose(&heat, "/d/old.TXT", exportBase);
    EXPECT_EQ(f.File, "old");
    EXPECT_EQ(exportAsked, 1) << "only an import uses up an export number";

    // Unreadable: the file name only, and no export number used even for an import.
    f = SavePath::Propose(nullptr, "/d/Last Import.zvr", exportBase);
    EXPECT_EQ(f.File, "Last Import");
    EXPECT_EQ(f.Name, "Last Import");
    EXPECT_EQ(f.Track, "");
    EXPECT_EQ(f.Date, "");
    EXPECT_EQ(exportAsked, 1);
}

TEST(SavePathDecision, WhenSavingAsksBeforeReplacing)
{
    const struct {
        const char* name;
        const char* run;
        const char* proposed;
        const char* chosen;
        bool exists, asks;
    } cases[] = {
        {"import under the proposed new name", "/d/Last Import.zvr", "/d/Data000007.zvr", "/d/Data000007.zvr", false, false},
        {"import under a name taken since", "/d/Last Import.zvr", "/d/Data000007.zvr", "/d/Data000007.zvr", true, true},
        {"import under another run's name", "/d/Last Import.zvr", "/d/Data000007.zvr", "/d/heat3.zvr", true, true},
        {"import over the import file", "/d/Last Import.zvr", "/d/Data000007.zvr", "/d/Last Import.zvr", true, true},
        {"zvr run in place", "/d/heat3.zvr", "/d/heat3.zvr", "/d/heat3.zvr", true, false},
        {"zvr run in place, path spelt twice", "/d//heat3.zvr", "/d/heat3.zvr", "/d/./heat3.zvr", true, false},
        {"zvr run over a name differing in case", "/d/heat3.zvr", "/d/heat3.zvr", "/d/HEAT3.zvr", true, true},
        {"zvr run under a new name", "/d/heat3.zvr", "/d/heat3.zvr", "/d/heat4.zvr", false, false},
        {"zvr run into another folder with that name", "/d/heat3.zvr", "/d/heat3.zvr", "/e/heat3.zvr", true, true},
        {"text run beside a zvr of its name", "/d/old.txt", "/d/old.zvr", "/d/old.zvr", true, true},
        {"text run with no zvr of its name", "/d/old.txt", "/d/old.zvr", "/d/old.zvr", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SavePath::AskBeforeReplacing(c.chosen, c.proposed, c.run, c.exists), c.asks);
    }
}

TEST(SavePathNames, JoinValidityAndNotAvailable)
{
    EXPECT_EQ(SavePath::Join("/", "run"), "/run.zvr");
    EXPECT_EQ(SavePath::Join("/home/u/Data/", "run"), "/home/u/Data/run.zvr");
    EXPECT_EQ(SavePath::Join("/home/u/Data", "run"), "/home/u/Data/run.zvr");
    EXPECT_EQ(SavePath::Join("/d", ""), "/d/.zvr");
    EXPECT_TRUE(SavePath::ValidFileBase(""));
    EXPECT_TRUE(SavePath::ValidFileBase("a\\b"));
    EXPECT_FALSE(SavePath::ValidFileBase("a/b"));
    EXPECT_FALSE(SavePath::ValidFileBase(QString("a") + QChar(0)));
    EXPECT_EQ(SavePath::OrNotAvailable(""), "n/a");
    EXPECT_EQ(SavePath::OrNotAvailable(" "), " ");
}

TEST(SavePathExport, NextNumberSkipsFilesOfTheFolder)
{
    const QSet<QString> files{"Data000007.zvr", "Data000008.zvr", "Data000010.zvr"};
    const auto taken = [&](const QString& name) { return files.contains(name); };
    EXPECT_EQ(SavePath::FreeExportNumber(7, taken), 9);
    EXPECT_EQ(SavePath::FreeExportNumber(9, taken), 9);
    EXPECT_EQ(SavePath::FreeExportNumber(10, taken), 11);
    EXPECT_EQ(SavePath::FreeExportNumber(7, [](const QString&) { return true; }, 50), 7);
}

} // namespace
