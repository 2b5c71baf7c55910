#pragma once
// The lap table: one row per lap from one marker to the next in position order, with time,
// capacity and the brake, roll, throttle and full-throttle shares, a totals line from the first
// to the last marker, and the texts of each column's smallest and largest value.
#include "framework/Matrix.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace LapTable {

// Columns in computing order.
enum Column { Time, Cap, Brake, Roll, Throttle, Full, Columns };
// Screen slot (1..6; slot 0 is the lap number) of each column in drawing order Time, Cap,
// Roll, Throttle, Full, Brake.
constexpr std::array<Column, Columns> DrawingOrder = {Time, Cap, Roll, Throttle, Full, Brake};
constexpr std::array<int, Columns> DrawingSlot = {1, 2, 4, 5, 6, 3};

// Charge in mAh over rows first..last (the data module's Capacity with the mean computed).
using TCapacity = std::function<long double(int first, int last)>;

struct TResult {
    int Count = 0;                          // lap rows
    std::array<QStringList, Columns> Texts; // one text per row and column
    std::vector<bool> Empty;                // a lap of no samples: no shares, no part in min and max
    std::array<QString, Columns> MinText, MaxText;
    bool ShowTotals = false;                // the totals labels are visible
    std::array<QString, Columns> Totals;    // empty when the first and the last marker coincide
};

// `throttle` is column 4 of the run's matrix; `positions` the markers' positions in position
// order (as stored: they may lie outside the run, every sample read is clamped to 1..N).
TResult Build(const TIntMatrix& data, const std::vector<int>& positions, const TCapacity& capacity);

// Tracks a column's (min, max): 0, 1 (new minimum), 10 (new maximum) or 11. Only a strictly
// smaller or larger value replaces a bound.
int TrackMinMax(double value, double& minimum, double& maximum);

// Colour of a cell, 0x00BBGGRR: green for the column's min text, red for its max text (green
// when both are equal), black otherwise and in an empty lap.
uint32_t CellColour(const TResult& table, Column column, int row);
constexpr uint32_t Green = 0x008000, Red = 0x0000FF, Black = 0x000000;

} // namespace LapTable
