#pragma once
// Run files for the window tests, written byte by byte from the documented ".zvr" layout.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace RunBytes {

struct Sample {
    int16_t temperature, voltage, current, throttle;
};
struct Marker {
    int32_t position;
    const char* name;
    uint8_t kind;
};
struct Texts {
    const char* name = "Heat 3";
    const char* track = "Oval";
    const char* driver = "Mira";
    const char* car = "Falcon";
    const char* motor = "19T";
    const char* accu = "NiMH 6";
    const char* comment = "dry";
    double dateTime = 38718.5; // 2006-01-01 12:00
    double duration = 180.0;
};

// A ".zvr" image: header, samples, markers (29-byte records when version < 2).
QByteArray Zvr(const std::vector<Sample>& samples, const std::vector<Marker>& markers, int32_t version = 2,
               int32_t formatId = 1, const Texts& texts = Texts{});
// n samples with temperature 20 + s, voltage 700 + s % 100, current s % 50, throttle cycling
// through -20, 0, 50, 100 (s counted from 0).
std::vector<Sample> Ramp(int n);

bool Write(const QString& path, const QByteArray& bytes);
QByteArray Read(const QString& path);

// Field access into an image, for checking what a save wrote.
int32_t Int32At(const QByteArray& bytes, int offset);
QByteArray FieldAt(const QByteArray& bytes, int offset, int width); // up to the first NUL

} // namespace RunBytes
