#include "viewer/core/Channels.h"

int Channels::ReadoutColumn(int channel)
{
    static constexpr int columns[Count] = {-1, 1, 2, 5, 3, 6, 4};
    return channel >= 0 && channel < Count ? columns[channel] : -1;
}

void InitReadoutTexts(TReadoutTexts& texts)
{
    for (auto& row : texts)
        row.fill(QStringLiteral("n/a"));
    texts[RowMean][Channels::Time].clear();
    for (int c : {Channels::Temperature, Channels::Voltage, Channels::Current, Channels::Power, Channels::Impedance})
        texts[RowTotal][c].clear();
}
