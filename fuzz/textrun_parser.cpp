// The legacy text-run parser on arbitrary bytes. The lines come from memory; the run
// information only needs its file to exist, so it names an empty file in a temporary folder.
#include "runs/KalvoFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

const QString& ExistingFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QString p = dir.filePath(QStringLiteral("run.txt"));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        return p;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TKalvoFile run;
    if (!run.New(1, 1))
        return 0;
    run.Lines = std::make_unique<QStringList>(TKalvoFile::SplitLines(bytes));
    run.Kind = 0;
    run.FileInfo = std::make_unique<TKalvoFileInfo>();
    run.FileInfo->FileName = ExistingFile();
    if (!run.ParseText())
        return 0;
    const RunHeader& h = *run.Header;
    if (h.SampleCount > run.SampleCapacity() || h.MarkerCount > run.MarkerCapacity()
        || h.SampleBytes != 8 * h.SampleCount || h.MarkerBytes != 30 * h.MarkerCount
        || h.SampleCount > run.Lines->size())
        std::abort();
    for (int i = 0; i < h.MarkerCount; ++i)
        if (run.Markers[i].Name[24] != 0)
            std::abort();
    if (h.Name[24] != 0 || h.Comment[50] != 0)
        std::abort();
    return 0;
}
