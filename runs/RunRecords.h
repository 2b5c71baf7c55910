#pragma once
// The records of a ".zvr" run file, laid out in memory exactly as on disk: little-endian,
// packed (the two doubles sit at the odd offsets 79 and 87).
#include <QString>
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "run files are read and written in place");

#pragma pack(push, 1)

struct RunHeader {
    int32_t FormatId;    // 1 in a ".zvr" file, 0 when saved under ".txt"
    int32_t Version;     // 2 when written; below 2 the marker records lack the kind byte
    int32_t SampleCount;
    int32_t SampleBytes; // 8 x SampleCount
    int32_t MarkerCount;
    int32_t MarkerBytes; // 30 x MarkerCount; not read for versions below 2
    char MakerName[25];
    char YearText[5];
    char Name[25];
    double DateTime;     // days since 30 December 1899
    double Duration;     // seconds
    char Track[25];
    char Driver[25];
    char Car[25];
    char Motor[25];
    char Accu[25];
    char Comment[51];
    uint8_t Reserved[753];
};

struct SampleRecord {
    int16_t Temperature;
    int16_t Voltage;
    int16_t Current;
    int16_t Throttle;
};

struct MarkerRecord {
    int32_t Position; // 1-based sample number, never checked against the run by the file
    char Name[25];
    uint8_t Kind;     // 0 normal, 1 analysis marker
};

#pragma pack(pop)

static_assert(sizeof(RunHeader) == 1024);
static_assert(offsetof(RunHeader, MakerName) == 24);
static_assert(offsetof(RunHeader, YearText) == 49);
static_assert(offsetof(RunHeader, Name) == 54);
static_assert(offsetof(RunHeader, DateTime) == 79);
static_assert(offsetof(RunHeader, Duration) == 87);
static_assert(offsetof(RunHeader, Track) == 95);
static_assert(offsetof(RunHeader, Driver) == 120);
static_assert(offsetof(RunHeader, Car) == 145);
static_assert(offsetof(RunHeader, Motor) == 170);
static_assert(offsetof(RunHeader, Accu) == 195);
static_assert(offsetof(RunHeader, Comment) == 220);
static_assert(offsetof(RunHeader, Reserved) == 271);
static_assert(sizeof(SampleRecord) == 8);
static_assert(sizeof(MarkerRecord) == 30);
static_assert(offsetof(MarkerRecord, Name) == 4);
static_assert(offsetof(MarkerRecord, Kind) == 29);

// Marker records of files whose Version is below 2 stop before Kind.
constexpr int kMarkerRecordV1Size = 29;

// The text from the last '.', provided no path separator or drive colon follows it; else empty.
QString RunFileExtension(const QString& fileName);
