#include "ProgramEnd.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QThread>
#include <QThreadPool>

#if defined(Q_OS_LINUX)
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace ProgramEnd {

QStringList OtherThreadIds()
{
    QStringList ids;
#if defined(Q_OS_LINUX)
    const QString self = QString::number(long(syscall(SYS_gettid)));
    for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (tid != self)
            ids << tid;
#endif
    return ids;
}

QStringList OtherThreads(const QStringList& besides)
{
    QStringList names;
    for (const QString& tid : OtherThreadIds()) {
        if (besides.contains(tid))
            continue;
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(tid));
        // A thread that ends between the listing and the read leaves nothing to read.
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

void StopQtWork()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThreadPool::globalInstance()->waitForDone();
}

QStringList WaitForOtherThreads(int patienceMs, const QStringList& besides)
{
    const QDeadlineTimer patience(patienceMs);
    QStringList left = OtherThreads(besides);
    while (!left.isEmpty() && !patience.hasExpired()) {
        QThread::msleep(1);
        left = OtherThreads(besides);
    }
    return left;
}

} // namespace ProgramEnd
