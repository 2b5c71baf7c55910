#include "settings/core/Coding.h"

#include "framework/Formats.h"

#include <cmath>

namespace {

// Rounded half to even; the values here come from u16 fields and always fit.
int64_t Round(double v)
{
    return RoundToInt(v).value_or(0);
}

// Toward zero, kept inside 0..max: the field a result goes into is that narrow.
int64_t TruncInto(double v, int64_t max)
{
    const int64_t t = TruncToInt(v).value_or(v > 0 ? max : 0);
    return t < 0 ? 0 : t > max ? max : t;
}

} // namespace

QString BreakFreqItem(int index)
{
    if (index < 0 || index >= BreakFreqCount)
        return {};
    return QStringLiteral("%1").arg(BreakFreqTable[index].Hz, 4);
}

bool CurrentFactor(const TEEPromImage& image, float* k)
{
    const uint16_t adc = image.ADCFactor;
    if (adc == 0)
        return false;
    *k = float(1000.0 / double(adc));
    return true;
}

int BreakFreqIndexOfPeriod(uint16_t period)
{
    for (int i = 0; i < BreakFreqCount; ++i)
        if (BreakFreqTable[i].Period <= period)
            return i;
    return -1;
}

int BreakPercentOfCode(uint8_t code)
{
    for (const TBreakForceRow& row : BreakForceTable)
        if (row.Code >= code)
            return row.Percent;
    return -1;
}

uint8_t BreakCodeOfPercent(int percent)
{
    for (const TBreakForceRow& row : BreakForceTable)
        if (int(row.Percent) <= percent)
            return row.Code;
    // Below 10 % (outside the spin edit's range) the weakest brake is the nearest.
    return BreakForceTable[BreakForceCount - 1].Code;
}

int NeutralMicros(const TEEPromImage& image)
{
    const int upper = image.SignalUpperMin;
    const int lower = image.SignalLowerMin;
    return int(Round((lower + (upper - lower) * 0.5) * 0.125));
}

int FullMicros(uint16_t pulse, int neutral)
{
    const int w = pulse;
    return int(Round((w + (w - 8 * neutral) * 0.03125) * 0.125));
}

bool ImageToControls(const TEEPromImage& image, TSettingsControls& controls, TSettingsReadouts& readouts)
{
    float k = 0;
    if (!CurrentFactor(image, &k))
        return false;
    TSettingsControls c = controls;

    const int freq = BreakFreqIndexOfPeriod(image.BreakPeriod);
    if (freq >= 0)
        c.BreakFreqIndex = freq;

    const uint16_t raw = image.CurrentLimit;
    c.CLimitOn = double(raw) * double(k) < 780.0;
    if (c.CLimitOn)
        c.CLimit = CLimitRange.Clamp(Round(double(4 * int(raw)) * double(k) * 0.1));

    const int percent = BreakPercentOfCode(image.BreakForce);
    if (percent >= 0)
        c.Break = BreakRange.Clamp(percent);

    // Setting a box checked clears the other one; auto brake is set first.
    c.AutoBreakOn = image.AutoBreak != 0;
    c.AutoBreak = AutoRange.Clamp(image.AutoBreak / 5);
    c.AutoRollOn = image.AutoRoll != 0;
    c.AutoRoll = AutoRange.Clamp(image.AutoRoll / 5);
    if (c.AutoRollOn)
        c.AutoBreakOn = false;

    TSettingsReadouts r;
    const int neutral = NeutralMicros(image);
    r.Neutral = QString::number(neutral);
    const bool inverse = image.SignalInverse != 0;
    const uint16_t throttle = inverse ? image.SignalLowerMax : image.SignalUpperMax;
    const uint16_t brake = inverse ? image.SignalUpperMax : image.SignalLowerMax;
    r.FullThrottle = QString::number(FullMicros(throttle, neutral));
    r.FullBreak = QString::number(FullMicros(brake, neutral));
    r.UserCounter = QString::number(image.UserCounter);

    controls = c;
    readouts = r;
    return true;
}

bool ControlsToImage(const TSettingsControls& controls, TEEPromImage& image)
{
    float k = 0;
    if (!CurrentFactor(image, &k))
        return false;
    const int freq = controls.BreakFreqIndex >= 0 && controls.BreakFreqIndex < BreakFreqCount ? controls.BreakFreqIndex : 2;
    image.BreakPeriod = BreakFreqTable[freq].Period;

    if (controls.CLimitOn)
        image.CurrentLimit = uint16_t(TruncInto(double(controls.CLimit * 10) * 0.25 / double(k), 0xFFFF));
    else
        image.CurrentLimit = uint16_t(TruncInto(800.0 / double(k), 0xFFFF));

    image.BreakForce = BreakCodeOfPercent(controls.Break);
    image.AutoBreak = controls.AutoBreakOn ? uint8_t(TruncInto(controls.AutoBreak * 0.01 * 1000 * 0.5, 0xFF)) : 0;
    image.AutoRoll = controls.AutoRollOn ? uint8_t(TruncInto(controls.AutoRoll * 0.01 * 1000 * 0.5, 0xFF)) : 0;
    image.MenueProgramm = 3;
    return true;
}
