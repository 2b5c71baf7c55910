#include "RunBytes.h"

#include <QFile>
#include <cstring>

namespace RunBytes {

void PutI32(QByteArray& bytes, int offset, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((u >> (8 * i)) & 0xFF);
}

void PutI16(QByteArray& bytes, int offset, int16_t value)
{
    const auto u = static_cast<uint16_t>(value);
    bytes[offset] = char(u & 0xFF);
    bytes[offset + 1] = char(u >> 8);
}

void PutF64(QByteArray& bytes, int offset, double value)
{
    uint64_t u;
    std::memcpy(&u, &value, 8);
    for (int i = 0; i < 8; ++i)
        bytes[offset + i] = char((u >> (8 * i)) & 0xFF);
}

void PutRaw(QByteArray& bytes, int offset, const QByteArray& raw)
{
    for (qsizetype i = 0; i < raw.size(); ++i)
        bytes[offset + i] = raw[i];
}

int32_t GetI32(const QByteArray& bytes, int offset)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(uint8_t(bytes[offset + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

double GetF64(const QByteArray& bytes, int offset)
{
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= uint64_t(uint8_t(bytes[offset + i])) << (8 * i);
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

QByteArray Header(int32_t formatId, int32_t version, int32_t sampleCount, int32_t sampleBytes,
                  int32_t markerCount, int32_t markerBytes)
{
    QByteArray h(Off::HeaderSize, '\0');
    PutI32(h, Off::FormatId, formatId);
    PutI32(h, Off::Version, version);
    PutI32(h, Off::SampleCount, sampleCount);
    PutI32(h, Off::SampleBytes, sampleBytes);
    PutI32(h, Off::MarkerCount, markerCount);
    PutI32(h, Off::MarkerBytes, markerBytes);
    PutRaw(h, Off::MakerName, "Dravelmont");
    PutRaw(h, Off::YearText, "2005");
    return h;
}

void PrintTo(const Sample& s, std::ostream* os)
{
    *os << "{" << s.Temperature << "," << s.Voltage << "," << s.Current << "," << s.Throttle << "}";
}

QByteArray SampleBytes(const Sample& s)
{
    QByteArray b(8, '\0');
    PutI16(b, 0, s.Temperature);
    PutI16(b, 2, s.Voltage);
    PutI16(b, 4, s.Current);
    PutI16(b, 6, s.Throttle);
    return b;
}

QByteArray MarkerBytes(const Marker& m, bool withKind)
{
    QByteArray b(withKind ? 30 : 29, '\0');
    PutI32(b, 0, m.Position);
    PutRaw(b, 4, m.Name.left(24));
    if (withKind)
        b[29] = char(m.Kind);
    return b;
}

QByteArray Zvr(const std::vector<Sample>& samples, const std::vector<Marker>& markers, int32_t version)
{
    const bool withKind = version >= 2;
    const int n = int(samples.size()), m = int(markers.size());
    QByteArray file = Header(1, version, n, 8 * n, m, (withKind ? 30 : 29) * m);
    for (const Sample& s : samples)
        file += SampleBytes(s);
    for (const Marker& mk : markers)
        file += MarkerBytes(mk, withKind);
    return file;
}

} // namespace RunBytes

TestFolder::TestFolder() = default;

QString TestFolder::Path(const QString& name) const
{
    return m_dir.filePath(name);
}

QString TestFolder::Write(const QString& name, const QByteArray& bytes) const
{
    QFile f(Path(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return Path(name);
}

QByteArray TestFolder::Read(const QString& name) const
{
    QFile f(Path(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TestFolder::Exists(const QString& name) const
{
    return QFile::exists(Path(name));
}

ScopedFormatSettings::ScopedFormatSettings(const TFormatSettings& settings)
    : m_saved(FormatSettings())
{
    FormatSettings() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings()
{
    FormatSettings() = m_saved;
}

TFormatSettings GermanFormats()
{
    TFormatSettings s;
    s.DecimalSeparator = ',';
    s.ThousandSeparator = '.';
    s.TimeSeparator = ':';
    s.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    s.LongTimeFormat = QStringLiteral("HH:mm:ss");
    return s;
}
