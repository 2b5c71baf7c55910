#pragma once
// The frequency graph's levels: 33 columns, each a level 0..129 standing for a frequency
// between 500 Hz and 8000 Hz, and the curves the graph starts from.
#include <QString>
#include <array>
#include <cstdint>

namespace Levels {

constexpr int Columns = 33;  // columns 0..32
constexpr int Count = 130;   // levels 0..129
constexpr int MaxLevel = Count - 1;
constexpr int MaxColumn = Columns - 1;

using TCurve = std::array<int32_t, Columns>;

// Frequencies in Hz of the levels, level 0 first.
extern const std::array<uint16_t, Count> Frequencies;

// Levels held by files and templates are not checked, so every lookup clamps into 0..129.
constexpr int Clamp(int64_t level) { return level < 0 ? 0 : level > MaxLevel ? MaxLevel : int(level); }
uint16_t Frequency(int64_t level);

// 0, 4, 8, ..., 124 and 129 for the last column.
TCurve DefaultRamp();
// A template value v stands for level trunc(v x 0.5).
TCurve FromTemplateValues(const std::array<int32_t, Columns>& values);

// The y scale's ticks stand at every 20th level; their texts are those levels' frequencies,
// each followed by "|".
constexpr int TickLevelStep = 20;
QString TickText();

} // namespace Levels
