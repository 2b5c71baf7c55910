#pragma once
// Section-marker numbers, the "Delete marker" menu layout and the section range, as pure
// functions of the marker count: the main window keeps them in step with the marker lists.
#include <QString>
#include <vector>

namespace SectionMarkers {

// 1-based numbers, in position order, of the markers that open and close the section.
struct TSection {
    int Left = 1;
    int Right = 2;
    bool operator==(const TSection&) const = default;
};

// A marker was added at 0-based index `index` of the position order; `count` is the marker
// count after adding.
TSection AfterAdd(TSection s, int count, int index);
// A marker was deleted; `count` is the marker count left. The numbers keep their values and
// are only clamped into the markers that remain.
TSection AfterDelete(TSection s, int count);
// Every marker (or every normal one) was deleted; `count` markers are left.
TSection AfterDeleteAll(int count);
// Entry `index` (0-based) of a section box's popup was chosen.
TSection Select(TSection s, bool rightBox, int index);

// The numbers a section box's popup offers: 1..count-1 for the left box, 2..count for the
// right one; none with fewer than two markers.
std::vector<int> PopupNumbers(bool rightBox, int count);

// One entry of the "Delete marker" menu: the numbered entries 1..count, then "All".
struct TMenuEntry {
    QString Caption;
    int Column = 0; // 0-based menu column
    int Row = 0;    // 0-based row within the column
    bool operator==(const TMenuEntry&) const = default;
};
constexpr int EntriesPerColumn = 25;
// Entry k (0-based) opens a new column when k >= 2 and k mod 25 = 0.
bool OpensColumn(int index);
// The entries of `count` markers; empty without markers. "All" always stands in a column of its own.
std::vector<TMenuEntry> DeleteMenu(int count);
int DeleteMenuColumns(int count);

// First and last sample of the section: the left marker's position (1 without markers) and the
// right marker's position (the sample count with fewer than two markers). `positions` are the
// markers' positions in position order.
struct TRange {
    int First = 1;
    int Last = 1;
    bool operator==(const TRange&) const = default;
};
TRange GetSectionRange(const std::vector<int>& positions, int sampleCount, TSection s);

} // namespace SectionMarkers
