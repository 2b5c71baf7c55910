#include "viewer/core/SectionMarkers.h"

#include <algorithm>

namespace SectionMarkers {

TSection AfterAdd(TSection s, int count, int index)
{
    const int number = index + 1;
    // A marker after the left one shifts the right marker's number up by one; one at or before
    // it leaves the left number, which then names the marker now bearing it.
    if (number > s.Left || count > 2)
        ++s.Right;
    if (count < s.Left)
        s.Left = count;
    if (count < s.Right)
        s.Right = count;
    if (s.Left >= s.Right)
        s.Right = s.Left + 1;
    return s;
}

TSection AfterDelete(TSection s, int count)
{
    if (count < s.Right)
        s.Right = count;
    if (s.Right < 1)
        s.Right = 1;
    if (s.Right <= s.Left)
        s.Left = s.Right - 1;
    if (s.Left < 1)
        s.Left = 1;
    return s;
}

TSection AfterDeleteAll(int count)
{
    return AfterDelete(TSection{1, count <= 1 ? 2 : count}, count);
}

TSection Select(TSection s, bool rightBox, int index)
{
    if (rightBox) {
        s.Right = index + 2;
        if (s.Right <= s.Left)
            s.Left = s.Right - 1;
    } else {
        s.Left = index + 1;
        if (s.Left >= s.Right)
            s.Right = s.Left + 1;
    }
    return s;
}

std::vector<int> PopupNumbers(bool rightBox, int count)
{
    std::vector<int> numbers;
    for (int k = rightBox ? 2 : 1; k <= (rightBox ? count : count - 1); ++k)
        numbers.push_back(k);
    return numbers;
}

bool OpensColumn(int index)
{
    return index >= 2 && index % EntriesPerColumn == 0;
}

std::vector<TMenuEntry> DeleteMenu(int count)
{
    std::vector<TMenuEntry> entries;
    if (count <= 0)
        return entries;
    entries.reserve(std::size_t(count) + 1);
    int column = 0, row = 0;
    for (int k = 0; k < count; ++k) {
        if (OpensColumn(k)) {
            ++column;
            row = 0;
        }
        entries.push_back({QString::number(k + 1), column, row++});
    }
    entries.push_back({QStringLiteral("All"), column + 1, 0});
    return entries;
}

int DeleteMenuColumns(int count)
{
    return count <= 0 ? 0 : (count - 1) / EntriesPerColumn + 2;
}

TRange GetSectionRange(const std::vector<int>& positions, int sampleCount, TSection s)
{
    const int c = int(positions.size());
    auto at = [&](int number) { return positions[std::size_t(std::clamp(number, 1, c) - 1)]; };
    TRange r;
    r.First = c >= 1 ? at(s.Left) : 1;
    r.Last = c >= 2 ? at(s.Right) : sampleCount;
    return r;
}

} // namespace SectionMarkers
