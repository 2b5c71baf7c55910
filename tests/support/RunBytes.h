#pragma once
// Run files for tests, built byte by byte from the documented ".zvr" layout (never through the
// reader or writer under test), plus temporary folders and fixed locales.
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
// The text and NUL padding; the field's last byte stays NUL.
void PutField(QByteArray& bytes, int offset, int width, const QByteArray& text);
int32_t GetI32(const QByteArray& bytes, int offset);
double GetF64(const QByteArray& bytes, int offset);
// The field's bytes up to the first NUL.
QByteArray FieldAt(const QByteArray& bytes, int offset, int width);
// GetI32 under the name the window tests read it by.
inline int32_t Int32At(const QByteArray& bytes, int offset) { return GetI32(bytes, offset); }

// Field offsets of the 1024-byte header.
namespace Off {
constexpr int FormatId = 0, Version = 4, SampleCount = 8, SampleBytes = 12, MarkerCount = 16, MarkerBytes = 20,
              MakerName = 24, YearText = 49, Name = 54, DateTime = 79, Duration = 87, Track = 95, Driver = 120,
              Car = 145, Motor = 170, Accu = 195, Comment = 220, Reserved = 271, HeaderSize = 1024;
}

struct Sample {
    int16_t temperature, voltage, current, throttle;
    bool operator==(const Sample&) const = default;
};
void PrintTo(const Sample& s, std::ostream* os);
struct Marker {
    int32_t position;
    QByteArray name;
    uint8_t kind;
};
// The descriptive fields of a header; the defaults make a plausible run.
struct Texts {
    QByteArray name = "Heat 3", track = "Oval", driver = "Mira", car = "Falcon", motor = "19T", accu = "NiMH 6",
               comment = "dry";
    double dateTime = 38718.5; // 2006-01-01 12:00
    double duration = 180.0;   // seconds
};

// A header with the given numbers, "Dravelmont"/"2005" and everything else zero.
QByteArray Header(int32_t formatId, int32_t version, int32_t sampleCount, int32_t sampleBytes,
                  int32_t markerCount, int32_t markerBytes);
// Writes the texts into a header.
void PutTexts(QByteArray& header, const Texts& texts);
QByteArray SampleBytes(const Sample& s);
// 30 bytes, or the 29 of a version-1 file.
QByteArray MarkerBytes(const Marker& m, bool withKind = true);
// A consistent file: header with matching counts and sizes and the texts, then the records.
QByteArray Zvr(const std::vector<Sample>& samples, const std::vector<Marker>& markers, int32_t version = 2,
               int32_t formatId = 1, const Texts& texts = Texts{});
// n samples with temperature 20 + s, voltage 700 + s % 100, current s % 50, throttle cycling
// through -20, 0, 50, 100 (s counted from 0).
std::vector<Sample> Ramp(int n);

bool Write(const QString& path, const QByteArray& bytes);
QByteArray Read(const QString& path);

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
