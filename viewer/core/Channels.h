#pragma once
// The viewer's channel table and the read-out texts: every window that draws, reads out or
// prints a channel takes names, units, colours and ranges from here.
#include <QString>
#include <array>
#include <cstdint>

namespace Channels {

constexpr int Count = 7;  // Temperature, Voltage, Current, Throttle, Power, Time, Impedance
constexpr int Graphs = 6; // the ranges: Temperature, Voltage, Current, Throttle, Power, Impedance

enum Index { Temperature = 0, Voltage, Current, Throttle, Power, Time, Impedance };

// 0x00BBGGRR, 1-based channel numbers in the table are these 0-based indexes plus one.
constexpr std::array<uint32_t, Count> Colour{0xFF00FF, 0xFF0000, 0x0000FF, 0x008000, 0x000080, 0x000000, 0x800080};
inline const std::array<const char*, Count> Name{"Temperature", "Voltage", "Current", "Throttle", "Power", "Time", "Impedance"};
inline const std::array<const char*, Count> Unit{"", "V", "A", "%", "", "", ""};
constexpr std::array<int, Graphs> RangeLow{-36, 232, -8, -110, -36, -2};
constexpr std::array<int, Graphs> RangeHigh{936, 875, 208, 110, 936, 42};

// Grid column of a channel (0-based index), -1 when it has none.
int ReadoutColumn(int channel);

} // namespace Channels

// Rows of the read-out grid below its header.
enum ReadoutRow { RowCursor = 0, RowMin, RowMax, RowMean, RowTotal, ReadoutRows };

using TReadoutTexts = std::array<std::array<QString, Channels::Count>, ReadoutRows>;

// Every text "n/a", except the cells the grid never fills (Mean of Time, Total of all but
// Throttle and Time).
void InitReadoutTexts(TReadoutTexts& texts);
