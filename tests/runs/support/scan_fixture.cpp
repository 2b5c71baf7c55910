#include "scan_fixture.h"

#include "framework/ui/Application.h"

#include <QDir>
#include <QFile>

namespace ScanFixture {

namespace {

using namespace RunBytes;

const QString kUnwritable = QStringLiteral("blocked/program/");

} // namespace

QByteArray RunHeaderBytes(const RunText& text)
{
    QByteArray h = Header(1, 2, 0, 0, 0, 0);
    PutTexts(h, {"", text.Track, text.Driver, text.Car, text.Motor, text.Accu, "", text.DateTime, text.Duration});
    return h;
}

QByteArray RunFileBytes(const RunText& text, int sampleCount)
{
    QByteArray bytes = RunHeaderBytes(text);
    PutI32(bytes, Off::SampleCount, sampleCount);
    PutI32(bytes, Off::SampleBytes, 8 * sampleCount);
    bytes.append(QByteArray(8 * sampleCount, '\0'));
    return bytes;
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

} // namespace ScanFixture
