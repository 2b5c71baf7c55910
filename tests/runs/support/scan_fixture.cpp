#include "scan_fixture.h"

#include "framework/Application.h"

#include <QDir>
#include <QFile>
#include <cstring>

namespace ScanFixture {

namespace {

void PutI32(QByteArray& bytes, int offset, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((u >> (8 * i)) & 0xFF);
}

void PutF64(QByteArray& bytes, int offset, double value)
{
    uint64_t u;
    std::memcpy(&u, &value, 8);
    for (int i = 0; i < 8; ++i)
        bytes[offset + i] = char((u >> (8 * i)) & 0xFF);
}

// The text and NUL padding; the field's last byte stays NUL.
void PutField(QByteArray& bytes, int offset, int width, const QByteArray& text)
{
    for (int i = 0; i < width - 1 && i < text.size(); ++i)
        bytes[offset + i] = text[i];
}

const QString kUnwritable = QStringLiteral("blocked/program/");

} // namespace

QByteArray RunHeaderBytes(const RunText& text)
{
    QByteArray h(1024, '\0');
    PutI32(h, 0, 1); // FormatId
    PutI32(h, 4, 2); // Version
    PutField(h, 24, 25, "Dravelmont");
    PutField(h, 49, 5, "2005");
    PutF64(h, 79, text.DateTime);
    PutF64(h, 87, text.Duration);
    PutField(h, 95, 25, text.Track);
    PutField(h, 120, 25, text.Driver);
    PutField(h, 145, 25, text.Car);
    PutField(h, 170, 25, text.Motor);
    PutField(h, 195, 25, text.Accu);
    return h;
}

QByteArray RunFileBytes(const RunText& text, int sampleCount)
{
    QByteArray bytes = RunHeaderBytes(text);
    PutI32(bytes, 8, sampleCount);
    PutI32(bytes, 12, 8 * sampleCount);
    bytes.append(QByteArray(8 * sampleCount, '\0'));
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ProgramFolder::ProgramFolder()
{
    SetProgramFolder(Path());
}

ProgramFolder::~ProgramFolder()
{
    SetProgramFolder(QString());
}

QString ProgramFolder::Path() const
{
    return FDir.path() + QLatin1Char('/');
}

QString ProgramFolder::MakeUnwritable()
{
    // Tests may run as root, for whom permissions are no obstacle; a file in the way is.
    QDir(Path() + QStringLiteral("blocked")).removeRecursively();
    WriteFile(Path() + QStringLiteral("blocked"), "not a folder");
    const QString folder = Path() + kUnwritable;
    SetProgramFolder(folder);
    return folder;
}

void ProgramFolder::MakeWritable()
{
    QFile::remove(Path() + QStringLiteral("blocked"));
    QDir().mkpath(Path() + kUnwritable);
}

ScopedFormats::ScopedFormats(const TFormatSettings& settings) : FSaved(FormatSettings())
{
    FormatSettings() = settings;
}

ScopedFormats::~ScopedFormats()
{
    FormatSettings() = FSaved;
}

TFormatSettings DayFirstFormats()
{
    TFormatSettings s;
    s.DecimalSeparator = ',';
    s.ThousandSeparator = '.';
    s.TimeSeparator = ':';
    s.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    s.LongTimeFormat = QStringLiteral("HH:mm:ss");
    return s;
}

} // namespace ScanFixture
