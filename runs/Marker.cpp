#include "runs/Marker.h"

#include <stdexcept>

TMarkerList::~TMarkerList()
{
    TMarkerList::Clear();
}

void TMarkerList::CheckIndex(int index, int limit) const
{
    if (index < 0 || index > limit)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

TMarker* TMarkerList::Items(int index) const
{
    CheckIndex(index, Count() - 1);
    return FItems[index];
}

int TMarkerList::Add(int position, const QString& name, char kind)
{
    FItems.append(new TMarker(position, name, kind));
    return Count() - 1;
}

void TMarkerList::Insert(int index, int position, const QString& name, char kind)
{
    CheckIndex(index, Count());
    FItems.insert(index, new TMarker(position, name, kind));
}

int TMarkerList::AddAutoNamed(int position, QString& name, char kind)
{
    if (name.isEmpty()) {
        int n = Count();
        QString candidate;
        do {
            ++n;
            candidate = QStringLiteral("M ") + QString::number(n);
        } while (IndexOfName(candidate) >= 0);
        name = candidate;
    }
    return Add(position, name, kind);
}

void TMarkerList::DeleteByName(const QString& name)
{
    const int index = IndexOfName(name);
    if (index >= 0)
        Delete(index);
}

int TMarkerList::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const TMarker* marker = FItems[i];
        if (marker && QString::compare(marker->Name, name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TMarkerList::Clear()
{
    for (TMarker* marker : FItems)
        delete marker;
    FItems.clear();
}

void TMarkerList::Delete(int index)
{
    CheckIndex(index, Count() - 1);
    delete FItems[index];
    FItems.removeAt(index);
}

void TMarkerList::Exchange(int index1, int index2)
{
    CheckIndex(index1, Count() - 1);
    CheckIndex(index2, Count() - 1);
    FItems.swapItemsAt(index1, index2);
}
