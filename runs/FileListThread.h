#pragma once
// The background scan of a folder's runs for the load and save tables: reads the run
// information of each file and reports every step to a window, which stays responsive.
#include "runs/KalvoFileInfo.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <optional>

// The progress messages with their old values (WM_USER and on); each signal below carries
// the message's wParam.
constexpr int WM_SCANSTART = 0x400; // files in the list, before the first is read
constexpr int WM_SCANITEM = 0x401;  // files read so far, after each file
constexpr int WM_SCANEND = 0x402;   // files of the list left unread

class TFileListThread : public QThread {
    Q_OBJECT
public:
    // Without createSuspended the thread starts at once (and, having no file list, ends).
    explicit TFileListThread(bool createSuspended = true);
    // Stops a running scan (without delivering its last messages) and frees the items.
    ~TFileListThread() override;

    // The window that handles the progress messages; none (nullptr) sends nothing. A window
    // handles a message with a slot of its own named WMScanStart(int), WMScanItem(int) or
    // WMScanEnd(int), connected when Wnd is set; the signals below carry the same values.
    void SetWnd(QObject* wnd);
    QObject* Wnd() const { return FWnd; }

    // The runs to read: names of files in folder, or absolute paths. Taken as absolute paths
    // once, so neither the current folder nor a list that changes later affects the scan.
    void SetFileList(const QString& folder, const QStringList& fileNames);
    const std::optional<QStringList>& FileList() const { return FFileList; }

    // Sorts the items for a LoadSaveSort key: |key| 1 Track, 2 Driver, 3 Car, 4 Motor, 5 Accu,
    // 6 date and time text, 7 duration text, anything else the file name; key > 0 descending.
    // The file name breaks ties.
    void Sort(int loadSaveSort);
    // The same order on any list of items (the table's comparator, with every text and its
    // collation key made once per item, not once per comparison).
    static void SortItems(QList<TKalvoFileInfo*>& items, int loadSaveSort);
    // The text an item is sorted by for |key| (the texts the table shows in its columns).
    static QString ColumnText(const TKalvoFileInfo& info, int key);
    // None when the index is outside 0..count-1. The item lives as long as the scan.
    TKalvoFileInfo* Item(int index) const;
    int IndexOf(const TKalvoFileInfo* item) const;
    int Count() const;

    // Sets the terminated flag and waits for the end while delivering the scan's messages
    // (so a handler may run inside), also when called from inside one of them.
    void Stop();
    // True while a message handler runs; the scan must then not be deleted at once.
    bool Delivering() const { return FDelivering > 0; }

signals:
    void ScanStart(int fileCount);
    void ScanItem(int filesRead);
    void ScanEnd(int filesLeft);

protected:
    void run() override { Execute(); }
    void Execute();

private:
    struct Message {
        int Msg;
        int Value;
    };
    // Worker: Post queues the message for the GUI thread (0: nothing to wait for);
    // WaitDelivered waits until the window has handled it (true) or a stop released the
    // worker first (false). Send is both.
    void Send(int msg, int value);
    quint64 Post(int msg, int value);
    bool WaitDelivered(quint64 seq);
    // GUI thread: handles the oldest queued message, or all of them in order. One a posted
    // call, so the window's other events get their turn between two messages.
    void DeliverPending(bool all);
    void ClearItems();

    mutable QMutex Lock; // guards Items
    QList<TKalvoFileInfo*> Items;
    QObject* FWnd = nullptr;
    std::optional<QStringList> FFileList;

    QMutex FSendLock; // guards the four fields below
    QWaitCondition FSendChanged;
    QList<Message> FQueue;
    quint64 FSent = 0;      // messages queued by the worker
    quint64 FDelivered = 0; // messages handled on the GUI thread
    bool FReleased = false; // a stop lets the worker go on without waiting
    std::atomic<quint64> FDeliveredFast{0}; // FDelivered, for the worker's short spin
    int FDelivering = 0;    // GUI thread only: depth of running handlers
};
