#include "bench/support/RunFiles.h"

#include <QFile>
#include <cstdlib>
#include <cstring>

namespace BenchRuns {
namespace {

void PutLE(QByteArray& bytes, int offset, uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

void PutF64(QByteArray& bytes, int offset, double value)
{
    uint64_t u;
    std::memcpy(&u, &value, 8);
    PutLE(bytes, offset, u, 8);
}

} // namespace

QByteArray Header(int32_t sampleCount, int32_t markerCount, double dateTime, double duration, const QByteArray& driver)
{
    QByteArray h(1024, '\0');
    const int32_t numbers[6] = {1, 2, sampleCount, 8 * sampleCount, markerCount, 30 * markerCount};
    for (int i = 0; i < 6; ++i)
        PutLE(h, 4 * i, uint32_t(numbers[i]), 4);
    h.replace(24, 10, "Dravelmont");
    h.replace(49, 4, "2005");
    PutF64(h, 79, dateTime);
    PutF64(h, 87, duration);
    h.replace(120, int(qMin<qsizetype>(driver.size(), 24)), driver.left(24));
    return h;
}

QByteArray Sample(int16_t temperature, int16_t voltage, int16_t current, int16_t throttle)
{
    QByteArray b(8, '\0');
    const int16_t values[4] = {temperature, voltage, current, throttle};
    for (int i = 0; i < 4; ++i)
        PutLE(b, 2 * i, uint16_t(values[i]), 2);
    return b;
}

QByteArray Marker(int32_t position, uint8_t kind)
{
    QByteArray b(30, '\0');
    PutLE(b, 0, uint32_t(position), 4);
    b[29] = char(kind);
    return b;
}

void WriteOrAbort(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

} // namespace BenchRuns
