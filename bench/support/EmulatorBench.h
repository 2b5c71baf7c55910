#pragma once
// The paced emulator program for the link benches: header only, since bench/support goes into
// every bench and only the link benches link the device link.
#include "devicelink/Usbsupport.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace EmulatorBench {

// Starts the program paced, without its RS-232 side, logging its frames to log, and names its
// port (the line it prints first) in DRAVELMONT_PORTS for the bridge; false when it did not start.
inline bool Start(QProcess& emulator, const QString& program, const QString& log, QString* port,
                  const QStringList& more = {})
{
    emulator.start(program, QStringList{QStringLiteral("--pace"), QStringLiteral("--no-rs232")} + more
                                + QStringList{QStringLiteral("--log"), log});
    if (!emulator.waitForStarted(10000) || !emulator.waitForReadyRead(10000))
        return false;
    *port = QString::fromLocal8Bit(emulator.readLine().trimmed());
    qputenv("DRAVELMONT_PORTS", port->toLocal8Bit());
    return true;
}

// Ends it, so that its frame log is complete before it is read.
inline void Stop(QProcess& emulator)
{
    emulator.terminate();
    emulator.waitForFinished(10000);
}

// The device of the bridge on that port; -1 when the list does not hold it.
inline int IndexOf(TUSBDevices& devices, const QString& port)
{
    int index = -1;
    for (int i = 0, n = devices.Enumerate(); i < n; ++i)
        if (devices.GetDescription(i) == port)
            index = i;
    return index;
}

// The transfer's own time, with its wire time and the ratio beside it.
inline void SetTimes(benchmark::State& state, double seconds, double wire)
{
    state.SetIterationTime(seconds);
    state.counters["wire_s"] = wire;
    state.counters["ratio"] = wire > 0 ? seconds / wire : 0;
}

} // namespace EmulatorBench
