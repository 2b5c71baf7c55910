#pragma once
// Run files for the benchmarks, written as bytes in the ".zvr" layout so that timing a load does
// not lean on the writer.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace BenchRuns {

// A version-2 header with the counts and sizes for the records that follow, the date-time, the
// duration and the driver; the other texts stay empty.
QByteArray Header(int32_t sampleCount, int32_t markerCount, double dateTime = 0.0, double duration = 0.0,
                  const QByteArray& driver = {});
// One 8-byte sample record.
QByteArray Sample(int16_t temperature, int16_t voltage, int16_t current, int16_t throttle);
// One 30-byte marker record without a name.
QByteArray Marker(int32_t position, uint8_t kind = 0);
// Writes the file; a benchmark cannot go on without it, so a failure aborts.
void WriteOrAbort(const QString& path, const QByteArray& bytes);

} // namespace BenchRuns
