#include "settings/core/DevFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

void Put(QByteArray& b, int at, uint32_t v, int width)
{
    for (int i = 0; i < width; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

uint32_t Get(const QByteArray& b, int at, int width)
{
    uint32_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
    return v;
}

// The drop-down item the stored frequency names, exactly or with one leading blank.
int ItemOfFrequency(uint16_t hz)
{
    const QString text = QString::number(hz);
    for (int i = 0; i < BreakFreqCount; ++i) {
        const QString item = BreakFreqItem(i);
        if (item == text || item == QLatin1Char(' ') + text)
            return i;
    }
    return -1;
}

} // namespace

QByteArray DevFileBytes(const TDevSettings& s)
{
    QByteArray b(DevFileSize, 0);
    const TSettingsControls& c = s.Controls;
    Put(b, DevField::Version, DevFileVersion, 2);
    for (int i = 0; i < LevelCount; ++i)
        Put(b, DevField::Levels + 4 * i, uint32_t(s.Levels[size_t(i)]), 4);
    const int freq = c.BreakFreqIndex >= 0 && c.BreakFreqIndex < BreakFreqCount ? c.BreakFreqIndex : 2;
    Put(b, DevField::BreakFreq, BreakFreqItem(freq).trimmed().toUInt(), 2);
    Put(b, DevField::CLimitOn, c.CLimitOn ? 1 : 0, 1);
    Put(b, DevField::CLimit, uint32_t(c.CLimit), 2);
    Put(b, DevField::Break, uint32_t(c.Break), 2);
    Put(b, DevField::AutoBreakOn, c.AutoBreakOn ? 1 : 0, 1);
    Put(b, DevField::AutoBreak, uint32_t(c.AutoBreak), 2);
    Put(b, DevField::AutoRollOn, c.AutoRollOn ? 1 : 0, 1);
    Put(b, DevField::AutoRoll, uint32_t(c.AutoRoll), 2);
    return b;
}

TDevFileError ParseDevFile(const QByteArray& b, TDevSettings& settings)
{
    if (b.size() < DevFileSize)
        return TDevFileError::TooShort;
    if (int16_t(Get(b, DevField::Version, 2)) != DevFileVersion)
        return TDevFileError::Version;
    // The field is signed; its text is that of the unsigned 16-bit value.
    const int freq = ItemOfFrequency(uint16_t(Get(b, DevField::BreakFreq, 2)));
    if (freq < 0)
        return TDevFileError::BreakFreq;
    const int cLimit = int(Get(b, DevField::CLimit, 2));
    const int brk = int(Get(b, DevField::Break, 2));
    const int autoBreak = int(Get(b, DevField::AutoBreak, 2));
    const int autoRoll = int(Get(b, DevField::AutoRoll, 2));
    if (!CLimitRange.Holds(cLimit) || !BreakRange.Holds(brk) || !AutoRange.Holds(autoBreak) || !AutoRange.Holds(autoRoll))
        return TDevFileError::OutOfRange;

    TDevSettings s;
    for (int i = 0; i < LevelCount; ++i)
        s.Levels[size_t(i)] = int32_t(Get(b, DevField::Levels + 4 * i, 4));
    TSettingsControls& c = s.Controls;
    c.CLimitOn = Get(b, DevField::CLimitOn, 1) != 0;
    c.CLimit = cLimit;
    c.BreakFreqIndex = freq;
    c.Break = brk;
    c.AutoBreakOn = Get(b, DevField::AutoBreakOn, 1) != 0;
    c.AutoBreak = autoBreak;
    c.AutoRollOn = Get(b, DevField::AutoRollOn, 1) != 0;
    c.AutoRoll = autoRoll;
    // Setting auto roll after auto brake clears auto brake.
    if (c.AutoRollOn)
        c.AutoBreakOn = false;
    settings = s;
    return TDevFileError::None;
}

TDevFileError LoadDevFile(const QString& fileName, TDevSettings& settings)
{
    // A pipe would wait for a writer and stop the program; no device or folder holds a record.
    if (!QFileInfo(fileName).isFile())
        return TDevFileError::CannotOpen;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return TDevFileError::CannotOpen;
    return ParseDevFile(file.read(DevFileSize), settings);
}

bool SaveDevFile(const QString& fileName, const TDevSettings& settings, QString* why)
{
    QSaveFile file(fileName);
    const QByteArray bytes = DevFileBytes(settings);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok && why)
        *why = file.errorString();
    return ok;
}
