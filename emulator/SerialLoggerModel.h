#pragma once
// The logger as an RS-232 device: 'F' asks for the 6-byte header, each 'D' for the next
// 256-byte block (byte 0 without a sample), past the memory's end again from its start. It
// shares the memory of a controller model.
#include "emulator/ControllerModel.h"

#include <QByteArray>
#include <functional>
#include <vector>

namespace Emu {

class SerialLoggerModel {
public:
    static constexpr int32_t BitRate = 115200;

    explicit SerialLoggerModel(const ControllerModel& source) : FSource(source) {}

    // One byte from the computer; the answer is appended to out.
    void Receive(uint8_t byte, QByteArray& out);
    // 'F', Z, D high, D low, N high, N low, from the controller's memory values.
    QByteArray Header() const;
    int NextBlock() const { return FNextBlock; }

    // Blocks answered before the logger falls silent (-1: never); set from "rs232-stall@k".
    int StallAfter = -1;
    void ApplyFaults(const std::vector<FaultRule>& rules);

    std::function<void(const FrameLogEntry&)> FrameObserver;
    const std::vector<FrameLogEntry>& FrameLog() const { return FLog; }

private:
    void Log(FrameLogEntry::Direction kind, const QByteArray& bytes);

    const ControllerModel& FSource;
    int FNextBlock = 0;
    std::vector<FrameLogEntry> FLog;
};

} // namespace Emu
