#pragma once
// The end of a test program: what Qt still runs in other threads is ended before the process
// exits, since the leak checker of the sanitizer build stops and reads every thread at exit.
#include <QStringList>

namespace ProgramEnd {

// The ids of the process's threads other than the calling one (empty where the system does
// not list them).
QStringList OtherThreadIds();
// Their names, leaving out the threads of the ids given (those that ran before main, such as
// the sanitizer's memory-limit watch, which ends only with the process).
QStringList OtherThreads(const QStringList& besides = {});

// Deletes the objects whose deletion was posted (a closed file dialog takes its folder
// reader thread with it) and ends the workers of Qt's global thread pool, idle ones too.
void StopQtWork();

// Waits until no other thread is left, as a thread that has said it is finished still runs
// its last steps; the names of those left after patienceMs.
QStringList WaitForOtherThreads(int patienceMs, const QStringList& besides = {});

} // namespace ProgramEnd
