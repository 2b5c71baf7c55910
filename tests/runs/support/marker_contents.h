#pragma once
// A marker list as plain values, so whole lists compare at once and print on failure.
#include "runs/Marker.h"

#include <QString>
#include <tuple>
#include <vector>

using MarkerTuple = std::tuple<int, QString, char>; // position, name, kind

inline std::vector<MarkerTuple> Contents(const TMarkerList& list)
{
    std::vector<MarkerTuple> out;
    for (int i = 0; i < list.Count(); ++i)
        out.emplace_back(list[i]->Position, list[i]->Name, list[i]->Kind);
    return out;
}
