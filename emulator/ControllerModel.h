#pragma once
// The speed controller as the programs see it over the link: every request byte comes back as
// an echo before the reply; commands 'd'..'o'; the EEPROM image, the device record, the
// logger's blocks, the boot loader's flash; faults on demand; a log of every frame.
#include "emulator/Faults.h"
#include "emulator/LoggerMemory.h"
#include "emulator/Protocol.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Emu {

struct FrameLogEntry {
    enum Direction {
        Request, // a complete request frame as received
        Echo,    // what went back of it before the reply
        Reply,   // the reply frame as sent (faults included)
        Noise,   // a byte that starts no frame (bad LEN), echoed and dropped
        SerialRequest, // RS-232 logger: a request byte
        SerialReply,   // RS-232 logger: its answer
    };
    Direction Kind = Request;
    QByteArray Bytes;
    int64_t TimeUs = 0;
};

// A log entry as one text line ("> 03 85 64"), and back; false for a line that is none.
QByteArray FrameLogLine(const FrameLogEntry& entry);
bool ParseFrameLogLine(const QByteArray& line, FrameLogEntry* entry);
// Every entry of a log file the program wrote.
std::vector<FrameLogEntry> ReadFrameLogFile(const QString& path);

// One byte the controller puts on the line, and the earliest time it may go.
struct OutByte {
    uint8_t Byte = 0;
    int64_t ReadyUs = 0;
};

class ControllerModel {
public:
    static constexpr int32_t DefaultBitRate = 38400; // speed code 8, the boot-loader speed
    static constexpr int DefaultSyntheticBlocks = 220; // about three minutes

    // Filled with the default image, device record and the synthetic run.
    ControllerModel();

    std::array<uint8_t, EepromSize> Eeprom{};
    std::array<uint8_t, DeviceInfoSize> DeviceInfo{};
    std::vector<uint8_t> Flash;       // the boot loader's memory, 0xFF when erased
    QByteArray FlashSetup;            // the last 'g' request
    uint16_t BootValue = 0;           // the last 'f' value
    int32_t BaseBitRate = DefaultBitRate;
    int64_t FrameGapUs = 100000;      // a partial frame is dropped after this silence
    int64_t ReplyDelayUs = 0;         // the controller's thinking time before a reply
    // Called for every entry as it is logged (the program writes its log file from here).
    std::function<void(const FrameLogEntry&)> FrameObserver;

    LoggerMemory& Logger() { return FLogger; }
    const LoggerMemory& Logger() const { return FLogger; }
    // Fill the logger and put its memory values (0x19, 0x1F, 0x21) into the EEPROM image.
    void UseSyntheticRun(int blocks = DefaultSyntheticBlocks, const LoggerValues& values = {});
    bool UseRunFile(const QString& path, const LoggerValues& values = {}, QString* error = nullptr);
    void UseRecords(const std::vector<RawRecord>& records, const LoggerValues& values = {});
    uint16_t EepromU16(int address) const;
    void SetEepromU16(int address, uint16_t value);

    bool AddFaults(const QString& text, QString* error = nullptr);
    void AddFault(const FaultRule& rule) { FFaults.push_back(rule); }
    void ClearFaults();
    const std::vector<FaultRule>& Faults() const { return FFaults; }

    // One byte from the host, arriving at nowUs; what the controller sends in answer is
    // appended to out.
    void Receive(uint8_t byte, int64_t nowUs, std::vector<OutByte>& out);
    // Power cycle: line speed, boot loader, a pending frame, block state, stall and unplug end;
    // memories, faults, call counts and the log stay.
    void Reset();

    // The controller sits in its boot loader, as after an update that did not finish.
    void EnterBootLoader() { FBootLoader = true; }
    int32_t BitRate() const { return FBitRate; }
    bool BootLoaderMode() const { return FBootLoader; }
    bool Unplugged() const { return FUnplugged; }
    bool Stalled() const { return FStalled; }
    int BlocksDelivered() const { return FBlocksDelivered; }
    // Complete, well-formed requests seen, of one command or of all.
    int Calls(char letter) const;
    int Calls() const { return FTotalCalls; }

    const std::vector<FrameLogEntry>& FrameLog() const { return FLog; }
    void ClearFrameLog() { FLog.clear(); }
    // The log's frames of one direction, in order.
    std::vector<QByteArray> Frames(FrameLogEntry::Direction kind) const;

private:
    const FaultRule* ActiveFault(uint8_t code) const;
    void ProcessFrame(std::vector<OutByte>& out);
    // The reply's data, or false when the controller does not answer the request.
    // keepOld: a 'j' is answered but writes nothing.
    bool Answer(uint8_t code, const QByteArray& data, QByteArray* reply, bool refuse, bool keepOld);
    void Log(FrameLogEntry::Direction kind, const QByteArray& bytes, int64_t timeUs);

    LoggerMemory FLogger;
    std::vector<FaultRule> FFaults;
    std::vector<FrameLogEntry> FLog;
    QByteArray FPending;
    std::vector<int64_t> FPendingTimes;
    int64_t FLastByteUs = 0;
    int32_t FBitRate = DefaultBitRate;
    bool FBootLoader = false;
    bool FUnplugged = false;
    bool FStalled = false;
    int FSelectedBlock = -1;
    int FNextChunk = 0;
    int FChunksSent = 0;
    int FBlocksDelivered = 0;
    std::array<int, 256> FCalls{};
    int FTotalCalls = 0;
};

} // namespace Emu
