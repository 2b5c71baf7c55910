#include "runs/KalvoFile.h"

#include "framework/Ansi.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {

struct Failure {};

bool ReadFully(QIODevice& device, void* target, qint64 size)
{
    char* p = static_cast<char*>(target);
    while (size > 0) {
        qint64 got = device.read(p, size);
        if (got <= 0)
            return false;
        p += got;
        size -= got;
    }
    return true;
}

bool WriteFully(QIODevice& device, const void* source, qint64 size)
{
    const char* p = static_cast<const char*>(source);
    while (size > 0) {
        qint64 put = device.write(p, size);
        if (put <= 0)
            return false;
        p += put;
        size -= put;
    }
    return true;
}

// Widens version-1 records (29 bytes each, packed from the array's start) in place: record i
// moves from 29 x i to 30 x i, so walking from the last one never overwrites unread bytes.
void WidenMarkers(MarkerRecord* markers, int count)
{
    auto* bytes = reinterpret_cast<unsigned char*>(markers);
    for (int i = count - 1; i >= 0; --i) {
        std::memmove(bytes + std::size_t(i) * sizeof(MarkerRecord), bytes + std::size_t(i) * kMarkerRecordV1Size,
                     kMarkerRecordV1Size);
        markers[i].Kind = 0;
    }
}

} // namespace

TKalvoFile::TKalvoFile()
    : FileInfo(std::make_unique<TKalvoFileInfo>())
{
}

TKalvoFile::~TKalvoFile()
{
    Close();
}

bool TKalvoFile::New(int n, int m)
{
    Close();
    if (n < 0 || m < 0)
        return false;
    try {
        auto header = std::make_unique<RunHeader>();
        auto samples = std::make_unique<SampleRecord[]>(std::size_t(n));
        auto markers = std::make_unique<MarkerRecord[]>(std::size_t(m));
        header->FormatId = 1;
        header->Version = 2;
        Ansi::WriteField(header->MakerName, QStringLiteral("Dravelmont"));
        Ansi::WriteField(header->YearText, QStringLiteral("2005"));
        header->DateTime = DateTimeNow();
        header->Duration = 0.0;
        Header = std::move(header);
        Samples = std::move(samples);
        Markers = std::move(markers);
        FSampleCapacity = n;
        FMarkerCapacity = m;
        return true;
    } catch (...) {
        return false;
    }
}

void TKalvoFile::SetSampleCount(int n)
{
    if (!Header)
        return;
    n = std::max(n, 0);
    if (n > std::numeric_limits<int32_t>::max() / int(sizeof(SampleRecord)))
        throw std::length_error("sample count");
    Samples = std::make_unique<SampleRecord[]>(std::size_t(n));
    FSampleCapacity = n;
    Header->SampleCount = n;
    Header->SampleBytes = n * int(sizeof(SampleRecord));
}

void TKalvoFile::SetMarkerCount(int m)
{
    if (!Header)
        return;
    m = std::max(m, 0);
    if (m > std::numeric_limits<int32_t>::max() / int(sizeof(MarkerRecord)))
        throw std::length_error("marker count");
    Markers = std::make_unique<MarkerRecord[]>(std::size_t(m));
    FMarkerCapacity = m;
    Header->MarkerCount = m;
    Header->MarkerBytes = m * int(sizeof(MarkerRecord));
}

bool TKalvoFile::Load(const QString& FileName)
{
    if (!QFileInfo(FileName).isFile())
        return false;
    bool ok = false;
    try {
        const QString ext = RunFileExtension(FileName).toLower();
        if (ext == QLatin1String(".txt")) {
            if (!New(1, 1))
                throw Failure();
            QFile file(FileName);
            if (!file.open(QIODevice::ReadOnly))
                throw Failure();
            QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError)
                throw Failure();
            Lines = std::make_unique<QStringList>(SplitLines(bytes));
            Kind = 0;
        } else if (ext == QLatin1String(".zvr")) {
            Close();
            Kind = 1;
        } else {
            throw Failure();
        }
        FileInfo = std::make_unique<TKalvoFileInfo>();
        FileInfo->FileName = FileName;
        ok = Kind == 0 ? ParseText() : ReadBinary();
    } catch (...) {
        ok = false;
    }
    FileInfo.reset();
    return ok;
}

bool TKalvoFile::ReadBinary()
{
    if (!FileInfo || !QFileInfo(FileInfo->FileName).isFile())
        return false;
    QFile file(FileInfo->FileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ReadBinary(file);
}

bool TKalvoFile::ReadBinary(QIODevice& device)
{
    bool ok = false;
    Stream = &device;
    try {
        if (!device.isReadable() || device.isSequential())
            throw Failure();
        qint64 available = device.size() - device.pos();
        auto header = std::make_unique<RunHeader>();
        if (available < qint64(sizeof(RunHeader)) || !ReadFully(device, header.get(), sizeof(RunHeader)))
            throw Failure();
        available -= qint64(sizeof(RunHeader));

        // Sizes are checked against the counts and against the bytes present before any
        // allocation, so a corrupt header can neither exhaust memory nor leave records unread.
        const int32_t n = header->SampleCount;
        const int32_t m = header->MarkerCount;
        const bool oldMarkers = header->Version < 2;
        if (n < 0 || m < 0)
            throw Failure();
        const qint64 sampleBytes = qint64(n) * qint64(sizeof(SampleRecord));
        const qint64 markerBytes = qint64(m) * (oldMarkers ? kMarkerRecordV1Size : qint64(sizeof(MarkerRecord)));
        if (header->SampleBytes != sampleBytes || (!oldMarkers && header->MarkerBytes != markerBytes))
            throw Failure();
        if (sampleBytes + markerBytes > available)
            throw Failure();

        auto samples = std::make_unique_for_overwrite<SampleRecord[]>(std::size_t(n));
        if (!ReadFully(device, samples.get(), sampleBytes))
            throw Failure();
        auto markers = std::make_unique_for_overwrite<MarkerRecord[]>(std::size_t(m));
        if (!ReadFully(device, markers.get(), markerBytes))
            throw Failure();
        if (oldMarkers)
            WidenMarkers(markers.get(), m);

        Header = std::move(header);
        Samples = std::move(samples);
        Markers = std::move(markers);
        FSampleCapacity = n;
        FMarkerCapacity = m;
        ok = true;
    } catch (...) {
        ok = false;
    }
    Stream = nullptr;
    return ok;
}

bool TKalvoFile::Save(const QString& FileName)
{
    const QString ext = RunFileExtension(FileName).toLower();
    int32_t formatId;
    if (ext == QLatin1String(".txt"))
        formatId = 0;
    else if (ext == QLatin1String(".zvr"))
        formatId = 1;
    else
        return false;
    if (!Header)
        return false;
    bool ok = false;
    try {
        Header->FormatId = formatId;
        Header->Version = 2;
        const qint64 sampleBytes = Header->SampleBytes;
        const qint64 markerBytes = Header->MarkerBytes;
        // Sizes beyond the arrays would write whatever memory follows them.
        if (sampleBytes < 0 || markerBytes < 0 || sampleBytes > qint64(FSampleCapacity) * qint64(sizeof(SampleRecord))
            || markerBytes > qint64(FMarkerCapacity) * qint64(sizeof(MarkerRecord)))
            throw Failure();
        // Always through a temporary file beside the run, renamed over it at the end: a run
        // written in place is lost, old and new, when the program dies during the write. A
        // folder that allows no new file therefore refuses the save, even of a writable run.
        QSaveFile file(FileName);
        file.setDirectWriteFallback(false);
        if (!file.open(QIODevice::WriteOnly))
            throw Failure();
        Stream = &file;
        ok = WriteFully(file, Header.get(), sizeof(RunHeader)) && WriteFully(file, Samples.get(), sampleBytes)
             && WriteFully(file, Markers.get(), markerBytes);
        if (ok)
            ok = file.commit();
        else
            file.cancelWriting();
    } catch (...) {
        ok = false;
    }
    Stream = nullptr;
    return ok;
}

void TKalvoFile::Close()
{
    Stream = nullptr;
    FileInfo.reset();
    Lines.reset();
    Samples.reset();
    Markers.reset();
    Header.reset();
    FSampleCapacity = 0;
    FMarkerCapacity = 0;
    Kind = -1;
}
