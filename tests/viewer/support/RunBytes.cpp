#include "RunBytes.h"

#include <QFile>
#include <cstring>

namespace RunBytes {
namespace {

void PutInt32(QByteArray& b, int offset, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
}

void PutInt16(QByteArray& b, int offset, int16_t v)
{
    b[offset] = char(uint16_t(v) & 0xFF);
    b[offset + 1] = char((uint16_t(v) >> 8) & 0xFF);
}

void PutDouble(QByteArray& b, int offset, double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        b[offset + i] = char((bits >> (8 * i)) & 0xFF);
}

void PutText(QByteArray& b, int offset, int width, const char* text)
{
    const int n = std::min(int(std::strlen(text)), width - 1);
    for (int i = 0; i < n; ++i)
        b[offset + i] = text[i];
}

} // namespace

QByteArray Zvr(const std::vector<Sample>& samples, const std::vector<Marker>& markers, int32_t version,
               int32_t formatId, const Texts& t)
{
    const int n = int(samples.size()), m = int(markers.size());
    const int markerSize = version < 2 ? 29 : 30;
    QByteArray b(1024 + 8 * n + markerSize * m, '\0');
    PutInt32(b, 0, formatId);
    PutInt32(b, 4, version);
    PutInt32(b, 8, n);
    PutInt32(b, 12, 8 * n);
    PutInt32(b, 16, m);
    PutInt32(b, 20, 30 * m);
    PutText(b, 24, 25, "Dravelmont");
    PutText(b, 49, 5, "2005");
    PutText(b, 54, 25, t.name);
    PutDouble(b, 79, t.dateTime);
    PutDouble(b, 87, t.duration);
    PutText(b, 95, 25, t.track);
    PutText(b, 120, 25, t.driver);
    PutText(b, 145, 25, t.car);
    PutText(b, 170, 25, t.motor);
    PutText(b, 195, 25, t.accu);
    PutText(b, 220, 51, t.comment);
    for (int s = 0; s < n; ++s) {
        const int o = 1024 + 8 * s;
        PutInt16(b, o, samples[std::size_t(s)].temperature);
        PutInt16(b, o + 2, samples[std::size_t(s)].voltage);
        PutInt16(b, o + 4, samples[std::size_t(s)].current);
        PutInt16(b, o + 6, samples[std::size_t(s)].throttle);
    }
    for (int i = 0; i < m; ++i) {
        const int o = 1024 + 8 * n + markerSize * i;
        PutInt32(b, o, markers[std::size_t(i)].position);
        PutText(b, o + 4, 25, markers[std::size_t(i)].name);
        if (markerSize == 30)
            b[o + 29] = char(markers[std::size_t(i)].kind);
    }
    return b;
}

std::vector<Sample> Ramp(int n)
{
    static const int16_t throttles[4] = {-20, 0, 50, 100};
    std::vector<Sample> out(static_cast<std::size_t>(n));
    for (int s = 0; s < n; ++s)
        out[std::size_t(s)] = {int16_t(20 + s % 30000), int16_t(700 + s % 100), int16_t(s % 50), throttles[s % 4]};
    return out;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int32_t Int32At(const QByteArray& b, int offset)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(b[offset + i])) << (8 * i);
    return int32_t(v);
}

QByteArray FieldAt(const QByteArray& b, int offset, int width)
{
    QByteArray f = b.mid(offset, width);
    const int nul = f.indexOf('\0');
    return nul < 0 ? f : f.left(nul);
}

} // namespace RunBytes
