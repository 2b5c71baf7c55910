#include "runs/FileListThread.h"

#include "runs/RunRecords.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <thread>
#include <climits>
#include <memory>
#include <vector>

TFileListThread::TFileListThread(bool createSuspended)
{
    if (!createSuspended)
        start();
}

TFileListThread::~TFileListThread()
{
    requestInterruption();
    {
        QMutexLocker locker(&FSendLock);
        FReleased = true;
        FSendChanged.wakeAll();
    }
    wait();
    QMutexLocker locker(&Lock);
    ClearItems();
}

void TFileListThread::SetWnd(QObject* wnd)
{
    if (FWnd)
        disconnect(this, nullptr, FWnd, nullptr);
    FWnd = wnd;
    if (!wnd)
        return;
    // Like a window procedure: a window handles the messages it has a handler for.
    const QMetaObject* meta = wnd->metaObject();
    if (meta->indexOfSlot("WMScanStart(int)") >= 0)
        connect(this, SIGNAL(ScanStart(int)), wnd, SLOT(WMScanStart(int)), Qt::DirectConnection);
    if (meta->indexOfSlot("WMScanItem(int)") >= 0)
        connect(this, SIGNAL(ScanItem(int)), wnd, SLOT(WMScanItem(int)), Qt::DirectConnection);
    if (meta->indexOfSlot("WMScanEnd(int)") >= 0)
        connect(this, SIGNAL(ScanEnd(int)), wnd, SLOT(WMScanEnd(int)), Qt::DirectConnection);
}

void TFileListThread::SetFileList(const QString& folder, const QStringList& fileNames)
{
    const QDir dir(QDir(folder).absolutePath());
    QStringList paths;
    paths.reserve(fileNames.size());
    for (const QString& name : fileNames)
        paths << QDir::cleanPath(dir.absoluteFilePath(name));
    FFileList = std::move(paths);
}

void TFileListThread::ClearItems()
{
    qDeleteAll(Items);
    Items.clear();
}

namespace {

std::unique_ptr<TKalvoFileInfo> ReadItem(const QString& path)
{
    auto info = std::make_unique<TKalvoFileInfo>();
    info->FileName = path;
    // The header alone: a buffered file would read ahead into the samples. Only plain files
    // are opened (a pipe of that name would block the scan).
    QFile file(path);
    if (RunFileExtension(path).compare(QLatin1String(".zvr"), Qt::CaseInsensitive) == 0 && QFileInfo(path).isFile()
        && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        info->ReadInfo(1, QString(), file);
        return info;
    }
    // Text runs, other names and files that cannot be opened: an unreadable file still gives
    // an item, not valid, with empty texts.
    info->ReadInfo(-1, QString());
    return info;
}

} // namespace

void TFileListThread::Execute()
{
    if (!FFileList)
        return;
    const QStringList& files = *FFileList;
    const int count = int(files.size());
    Send(WM_SCANSTART, count);
    {
        QMutexLocker locker(&Lock);
        ClearItems();
    }
    int n = 0;
    std::unique_ptr<TKalvoFileInfo> next;
    if (count > 0 && !isInterruptionRequested())
        next = ReadItem(files[0]);
    while (next) {
        {
            QMutexLocker locker(&Lock);
            Items.append(next.release());
        }
        ++n;
        const quint64 seq = Post(WM_SCANITEM, n);
        // The next file is read while the window handles this one; it joins the list only
        // after the window is done.
        if (n < count && !isInterruptionRequested())
            next = ReadItem(files[n]);
        // Stopped while the window still had this message: without the read-ahead no further
        // file would have been begun.
        if (!WaitDelivered(seq))
            next.reset();
    }
    Send(WM_SCANEND, count - n);
}

void TFileListThread::Send(int msg, int value)
{
    WaitDelivered(Post(msg, value));
}

quint64 TFileListThread::Post(int msg, int value)
{
    if (!FWnd)
        return 0;
    QMutexLocker locker(&FSendLock);
    FQueue.append({msg, value});
    const quint64 seq = ++FSent;
    if (FReleased)
        return 0; // a stop delivers what is queued once the thread has ended
    locker.unlock();
    QMetaObject::invokeMethod(this, [this] { DeliverPending(false); }, Qt::QueuedConnection);
    return seq;
}

bool TFileListThread::WaitDelivered(quint64 seq)
{
    if (seq == 0)
        return true;
    // A window answers within microseconds; sleeping at once would add a wake-up to every file.
    const auto spinUntil = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
    while (FDeliveredFast.load(std::memory_order_acquire) < seq && std::chrono::steady_clock::now() < spinUntil)
        std::this_thread::yield();
    QMutexLocker locker(&FSendLock);
    while (FDelivered < seq && !FReleased)
        FSendChanged.wait(&FSendLock);
    return FDelivered >= seq;
}

void TFileListThread::DeliverPending(bool all)
{
    const QPointer<TFileListThread> self(this);
    for (;;) {
        Message message;
        {
            QMutexLocker locker(&FSendLock);
            if (FQueue.isEmpty())
                return;
            message = FQueue.takeFirst();
        }
        ++FDelivering;
        switch (message.Msg) {
        case WM_SCANSTART: emit ScanStart(message.Value); break;
        case WM_SCANITEM: emit ScanItem(message.Value); break;
        case WM_SCANEND: emit ScanEnd(message.Value); break;
        default: break;
        }
        if (!self)
            return;
        --FDelivering;
        QMutexLocker locker(&FSendLock);
        ++FDelivered;
        FDeliveredFast.store(FDelivered, std::memory_order_release);
        FSendChanged.wakeAll();
        if (!all)
            return;
    }
}

void TFileListThread::Stop()
{
    requestInterruption();
    {
        // The worker may be waiting for a handler that is running right now (the stop came
        // from inside it): let it go on, it reads no further file anyway.
        QMutexLocker locker(&FSendLock);
        FReleased = true;
        FSendChanged.wakeAll();
    }
    wait();
    DeliverPending(true);
}

TKalvoFileInfo* TFileListThread::Item(int index) const
{
    QMutexLocker locker(&Lock);
    return index >= 0 && index < Items.size() ? Items[index] : nullptr;
}

int TFileListThread::IndexOf(const TKalvoFileInfo* item) const
{
    QMutexLocker locker(&Lock);
    return int(Items.indexOf(const_cast<TKalvoFileInfo*>(item)));
}

int TFileListThread::Count() const
{
    QMutexLocker locker(&Lock);
    return int(Items.size());
}

namespace {

QString BareName(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString TFileListThread::ColumnText(const TKalvoFileInfo& info, int column)
{
    switch (column) {
    case 1: return info.Track;
    case 2: return info.Driver;
    case 3: return info.Car;
    case 4: return info.Motor;
    case 5: return info.Accu;
    case 6: return info.DateString() + QLatin1Char(' ') + info.TimeString();
    case 7: return info.DurationString();
    default: return BareName(info.FileName);
    }
}

namespace {

struct SortEntry {
    QCollatorSortKey Primary;
    QCollatorSortKey Name;
    TKalvoFileInfo* Item;
};

} // namespace

void TFileListThread::Sort(int loadSaveSort)
{
    QMutexLocker locker(&Lock);
    SortItems(Items, loadSaveSort);
}

void TFileListThread::SortItems(QList<TKalvoFileInfo*>& items, int loadSaveSort)
{
    // INT_MIN has no absolute value; it is a file-name key like any other.
    const int column = loadSaveSort == INT_MIN ? 0 : std::abs(loadSaveSort);
    const bool byName = column < 1 || column > 7;
    const bool descending = loadSaveSort > 0;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);

    // The texts and their collation keys are made once per item, not once per comparison.
    std::vector<SortEntry> entries;
    entries.reserve(std::size_t(items.size()));
    for (TKalvoFileInfo* item : std::as_const(items)) {
        QCollatorSortKey name = collator.sortKey(BareName(item->FileName));
        QCollatorSortKey primary = byName ? name : collator.sortKey(ColumnText(*item, column));
        entries.push_back({std::move(primary), std::move(name), item});
    }
    std::stable_sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
        int result = a.Primary.compare(b.Primary);
        if (result == 0 && !byName)
            result = a.Name.compare(b.Name);
        return descending ? result > 0 : result < 0;
    });
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = entries[std::size_t(i)].Item;
}
