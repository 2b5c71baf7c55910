#pragma once
// Run files for tests, built byte by byte from the documented ".zvr" layout (never through the
// reader or writer under test), plus a temporary folder and a fixed locale.
#include "framework/Formats.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <ostream>
#include <vector>

namespace RunBytes {

void PutI32(QByteArray& bytes, int offset, int32_t value);
void PutI16(QByteArray& bytes, int offset, int16_t value);
void PutF64(QByteArray& bytes, int offset, double value);
// Raw bytes at the offset, no terminator added.
void PutRaw(QByteArray& bytes, int offset, const QByteArray& raw);
int32_t GetI32(const QByteArray& bytes, int offset);
double GetF64(const QByteArray& bytes, int offset);

// Field offsets of the 1024-byte header.
namespace Off {
constexpr int FormatId = 0, Version = 4, SampleCount = 8, SampleBytes = 12, MarkerCount = 16, MarkerBytes = 20,
              MakerName = 24, YearText = 49, Name = 54, DateTime = 79, Duration = 87, Track = 95, Driver = 120,
              Car = 145, Motor = 170, Accu = 195, Comment = 220, Reserved = 271, HeaderSize = 1024;
}

struct Sample {
    int16_t Temperature, Voltage, Current, Throttle;
    bool operator==(const Sample&) const = default;
};
void PrintTo(const Sample& s, std::ostream* os);
struct Marker {
    int32_t Position;
    QByteArray Name;
    uint8_t Kind;
};

// A header with the given numbers, "Dravelmont"/"2005" and everything else zero.
QByteArray Header(int32_t formatId, int32_t version, int32_t sampleCount, int32_t sampleBytes,
                  int32_t markerCount, int32_t markerBytes);
QByteArray SampleBytes(const Sample& s);
// 30 bytes, or the 29 of a version-1 file.
QByteArray MarkerBytes(const Marker& m, bool withKind = true);
// A consistent file: header with matching counts and sizes, then the records.
QByteArray Zvr(const std::vector<Sample>& samples, const std::vector<Marker>& markers, int32_t version = 2);

} // namespace RunBytes

class TestFolder {
public:
    TestFolder();
    QString Path(const QString& name) const;
    QString Write(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;
    bool Exists(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// Fixed separators and formats for the lifetime of the object.
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const TFormatSettings& settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    TFormatSettings m_saved;
};

// Day-first dates with dots, 24-hour times with colons, decimal comma.
TFormatSettings GermanFormats();
