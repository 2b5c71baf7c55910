#include "tests/support/RunBytes.h"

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

void PutField(QByteArray& bytes, int offset, int width, const QByteArray& text)
{
    PutRaw(bytes, offset, text.left(width - 1));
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

QByteArray FieldAt(const QByteArray& bytes, int offset, int width)
{
    const QByteArray f = bytes.mid(offset, width);
    const auto nul = f.indexOf('\0');
    return nul < 0 ? f : f.left(nul);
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

void PutTexts(QByteArray& header, const Texts& t)
{
    PutField(header, Off::Name, 25, t.name);
    PutF64(header, Off::DateTime, t.dateTime);
    PutF64(header, Off::Duration, t.duration);
    PutField(header, Off::Track, 25, t.track);
    PutField(header, Off::Driver, 25, t.driver);
    PutField(header, Off::Car, 25, t.car);
    PutField(header, Off::Motor, 25, t.motor);
    PutField(header, Off::Accu, 25, t.accu);
    PutField(header, Off::Comment, 51, t.comment);
}

void PrintTo(const Sample& s, std::ostream* os)
{
    *os << "{" << s.temperature << "," << s.voltage << "," << s.current << "," << s.throttle << "}";
}

QByteArray SampleBytes(const Sample& s)
{
    QByteArray b(8, '\0');
    PutI16(b, 0, s.temperature);
    PutI16(b, 2, s.voltage);
    PutI16(b, 4, s.current);
    PutI16(b, 6, s.throttle);
    return b;
}

QByteArray MarkerBytes(const Marker& m, bool withKind)
{
    QByteArray b(withKind ? 30 : 29, '\0');
    PutI32(b, 0, m.position);
    PutRaw(b, 4, m.name.left(24));
    if (withKind)
        b[29] = char(m.kind);
    return b;
}

QByteArray Zvr(const std::vector<Sample>& samples, const std::vector<Marker>& markers, int32_t version,
               int32_t formatId, const Texts& texts)
{
    const bool withKind = version >= 2;
    const int n = int(samples.size()), m = int(markers.size());
    QByteArray file = Header(formatId, version, n, 8 * n, m, (withKind ? 30 : 29) * m);
    PutTexts(file, texts);
    for (const Sample& s : samples)
        file += SampleBytes(s);
    for (const Marker& mk : markers)
        file += MarkerBytes(mk, withKind);
    return file;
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

} // namespace RunBytes

TestFolder::TestFolder() = default;

QString TestFolder::Path(const QString& name) const
{
    return m_dir.filePath(name);
}

QString TestFolder::Write(const QString& name, const QByteArray& bytes) const
{
    RunBytes::Write(Path(name), bytes);
    return Path(name);
}

QByteArray TestFolder::Read(const QString& name) const
{
    return RunBytes::Read(Path(name));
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
