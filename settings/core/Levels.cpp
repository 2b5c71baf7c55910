#include "settings/core/Levels.h"

#include <cmath>

namespace Levels {

// Every second pair of the controller's frequency table (the odd pairs lie between levels).
const std::array<uint16_t, Count> Frequencies = {
    500,  510,  520,  535,  550,  565,  580,  595,  610,  630,  650,  670,  690,  710,  730,  750,  770,  790,
    810,  830,  850,  870,  890,  910,  930,  950,  970,  985,  1000, 1015, 1030, 1050, 1070, 1085, 1100, 1130,
    1160, 1180, 1200, 1225, 1250, 1280, 1310, 1340, 1370, 1410, 1450, 1485, 1520, 1565, 1610, 1655, 1700, 1750,
    1800, 1825, 1850, 1885, 1920, 1950, 1980, 2005, 2030, 2065, 2100, 2145, 2190, 2235, 2280, 2325, 2370, 2420,
    2470, 2525, 2580, 2640, 2700, 2755, 2810, 2885, 2960, 3040, 3120, 3205, 3290, 3370, 3450, 3535, 3620, 3675,
    3730, 3795, 3860, 3920, 3980, 4060, 4140, 4205, 4270, 4345, 4420, 4495, 4570, 4685, 4800, 4885, 4970, 5085,
    5200, 5305, 5410, 5560, 5710, 5835, 5960, 6130, 6300, 6465, 6630, 6780, 6930, 7035, 7140, 7210, 7280, 7395,
    7510, 7680, 7850, 8000,
};

uint16_t Frequency(int64_t level)
{
    return Frequencies[std::size_t(Clamp(level))];
}

TCurve DefaultRamp()
{
    TCurve curve{};
    for (int i = 0; i < Columns; ++i)
        curve[std::size_t(i)] = int32_t(std::trunc(i * 4.03125));
    return curve;
}

TCurve FromTemplateValues(const std::array<int32_t, Columns>& values)
{
    TCurve curve{};
    for (int i = 0; i < Columns; ++i)
        curve[std::size_t(i)] = int32_t(std::trunc(values[std::size_t(i)] * 0.5));
    return curve;
}

QString TickText()
{
    QString text;
    for (int level = 0; level <= MaxLevel; level += TickLevelStep)
        text += QString::number(Frequency(level)) + QLatin1Char('|');
    return text;
}

} // namespace Levels
