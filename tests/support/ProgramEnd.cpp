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

QStringList OtherThreads()
{
    QStringList names;
#if defined(Q_OS_LINUX)
    const QString self = QString::number(long(syscall(SYS_gettid)));
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (tid == self)
            continue;
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        // A thread that ends between the listing and the read leaves nothing to read.
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
#endif
    return names;
}

void StopQtWork()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThreadPool::globalInstance()->waitForDone();
}

QStringList WaitForOtherThreads(int patienceMs)
{
    const QDeadlineTimer patience(patienceMs);
    QStringList left = OtherThreads();
    while (!left.isEmpty() && !patience.hasExpired()) {
        QThread::msleep(1);
        left = OtherThreads();
    }
    return left;
}

} // namespace ProgramEnd
