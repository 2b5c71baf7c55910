#include "emulator/ControllerModel.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace Emu {

namespace {

void PutU16At(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v & 0xFF);
    p[1] = uint8_t(v >> 8);
}

bool IsStatusCommand(uint8_t code)
{
    return code == 'f' || code == 'g' || code == 'h' || code == 'i' || code == 'l' || code == 'n' || code == 'o';
}

const char* const LogMarks[] = {">", "=", "<", "?", "F>", "F<"};

} // namespace

QByteArray FrameLogLine(const FrameLogEntry& entry)
{
    QByteArray line = LogMarks[entry.Kind];
    if (!entry.Bytes.isEmpty())
        line += ' ' + entry.Bytes.toHex(' ').toUpper();
    return line;
}

bool ParseFrameLogLine(const QByteArray& line, FrameLogEntry* entry)
{
    const QByteArray text = line.trimmed();
    const int space = int(text.indexOf(' '));
    const QByteArray mark = space < 0 ? text : text.left(space);
    for (int k = 0; k < int(std::size(LogMarks)); ++k) {
        if (mark == LogMarks[k]) {
            entry->Kind = FrameLogEntry::Direction(k);
            entry->Bytes = space < 0 ? QByteArray() : QByteArray::fromHex(text.mid(space + 1));
            entry->TimeUs = 0;
            return true;
        }
    }
    return false;
}

std::vector<FrameLogEntry> ReadFrameLogFile(const QString& path)
{
    std::vector<FrameLogEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray& line : file.readAll().split('\n')) {
        FrameLogEntry e;
        if (ParseFrameLogLine(line, &e))
            entries.push_back(e);
    }
    return entries;
}

ControllerModel::ControllerModel()
    : Flash(size_t(FlashSize), 0xFF)
{
    // Bytes nobody interprets carry a pattern, so a host that misplaces a block shows it.
    for (int i = 0; i < EepromSize; ++i)
        Eeprom[size_t(i)] = uint8_t(i * 7 + 3);
    uint8_t* e = Eeprom.data();
    PutU16At(e + 3, 1000);    // factors
    PutU16At(e + 5, 1000);
    PutU16At(e + 7, 12000);   // upper signal range, 1/8 us
    PutU16At(e + 9, 16000);
    PutU16At(e + 11, 12000);  // lower signal range
    PutU16At(e + 13, 8000);
    e[15] = 0;                // not inverted
    e[16] = 4;                // deadband
    PutU16At(e + 17, 42);     // user counter
    e[19] = 1; e[20] = 2; e[21] = 0; e[22] = 1; e[23] = 3; e[24] = 2;
    PutU16At(e + 27, 800);    // temperature maximum
    PutU16At(e + 29, 0);
    PutU16At(e + 60, 800);    // no current limit (800 / k with k = 1)
    e[68] = 50;               // brake force 50 %
    e[75] = 0;                // no auto brake
    e[82] = 0;                // no auto roll
    PutU16At(e + 137, 8000);  // brake PWM 1000 Hz

    uint8_t* d = DeviceInfo.data();
    const uint32_t serial = 20050417;
    std::memcpy(d, &serial, 4);
    PutU16At(d + 4, 0x1401);  // AtMega16
    PutU16At(d + 6, 0xB001);  // the boot loader's mark
    d[8] = 1;                 // boot loader 1.2
    d[9] = 2;
    PutU16At(d + 10, 0x2005); // application magic
    d[12] = 4;                // application 2.4 (byte 13 first)
    d[13] = 2;
    PutU16At(d + 14, 7);
    std::memcpy(d + 16, "Dravelmont SC", 13);

    UseSyntheticRun();
}

void ControllerModel::UseSyntheticRun(int blocks, const LoggerValues& values)
{
    FLogger.Generate(blocks, values);
    SetEepromU16(ZeroOffsetAddress, values.ZeroOffset);
    SetEepromU16(ScaleDivisorAddress, values.ScaleDivisor);
    SetEepromU16(BlockCountAddress, uint16_t(FLogger.BlockCount()));
}

bool ControllerModel::UseRunFile(const QString& path, const LoggerValues& values, QString* error)
{
    if (!FLogger.LoadRunFile(path, values, error))
        return false;
    SetEepromU16(ZeroOffsetAddress, values.ZeroOffset);
    SetEepromU16(ScaleDivisorAddress, values.ScaleDivisor);
    SetEepromU16(BlockCountAddress, uint16_t(FLogger.BlockCount()));
    return true;
}

void ControllerModel::UseRecords(const std::vector<RawRecord>& records, const LoggerValues& values)
{
    FLogger.StoreRecords(records, values);
    SetEepromU16(ZeroOffsetAddress, values.ZeroOffset);
    SetEepromU16(ScaleDivisorAddress, values.ScaleDivisor);
    SetEepromU16(BlockCountAddress, uint16_t(FLogger.BlockCount()));
}

uint16_t ControllerModel::EepromU16(int address) const
{
    return GetU16(Eeprom.data() + address);
}

void ControllerModel::SetEepromU16(int address, uint16_t value)
{
    PutU16At(Eeprom.data() + address, value);
}

bool ControllerModel::AddFaults(const QString& text, QString* error)
{
    return ParseFaultRules(text, &FFaults, error);
}

void ControllerModel::ClearFaults()
{
    FFaults.clear();
    FStalled = false;
}

int ControllerModel::Calls(char letter) const
{
    return FCalls[size_t(uint8_t(letter))];
}

std::vector<QByteArray> ControllerModel::Frames(FrameLogEntry::Direction kind) const
{
    std::vector<QByteArray> frames;
    for (const FrameLogEntry& e : FLog)
        if (e.Kind == kind)
            frames.push_back(e.Bytes);
    return frames;
}

void ControllerModel::Reset()
{
    FPending.clear();
    FPendingTimes.clear();
    FBitRate = BaseBitRate;
    FBootLoader = false;
    FUnplugged = false;
    FStalled = false;
    FSelectedBlock = -1;
    FNextChunk = 0;
    FChunksSent = 0;
    FBlocksDelivered = 0;
}

void ControllerModel::Log(FrameLogEntry::Direction kind, const QByteArray& bytes, int64_t timeUs)
{
    FrameLogEntry entry{kind, bytes, timeUs};
    if (FrameObserver)
        FrameObserver(entry);
    FLog.push_back(std::move(entry));
}

const FaultRule* ControllerModel::ActiveFault(uint8_t code) const
{
    for (const FaultRule& rule : FFaults) {
        if (rule.Kind == FaultKind::Stall || rule.Kind == FaultKind::SerialStall)
            continue;
        if (rule.Letter != 0 && uint8_t(rule.Letter) != code)
            continue;
        const int call = rule.Letter != 0 ? FCalls[code] : FTotalCalls;
        if (rule.Nth != 0 && call != rule.Nth)
            continue;
        if (rule.Every != 0 && call % rule.Every != 0)
            continue;
        return &rule;
    }
    return nullptr;
}

void ControllerModel::Receive(uint8_t byte, int64_t nowUs, std::vector<OutByte>& out)
{
    if (FUnplugged || FStalled)
        return;
    if (!FPending.isEmpty() && nowUs - FLastByteUs > FrameGapUs) {
        FPending.clear();
        FPendingTimes.clear();
    }
    FLastByteUs = nowUs;
    if (FPending.isEmpty() && (byte < FrameHeaderSize || byte > MaxFrameSize)) {
        out.push_back({byte, nowUs});
        Log(FrameLogEntry::Noise, QByteArray(1, char(byte)), nowUs);
        return;
    }
    FPending.append(char(byte));
    FPendingTimes.push_back(nowUs);
    if (FPending.size() == uint8_t(FPending[0]))
        ProcessFrame(out);
}

void ControllerModel::ProcessFrame(std::vector<OutByte>& out)
{
    const QByteArray frame = FPending;
    const std::vector<int64_t> times = FPendingTimes;
    FPending.clear();
    FPendingTimes.clear();
    const int64_t arrived = times.back();
    Log(FrameLogEntry::Request, frame, arrived);

    const uint8_t len = uint8_t(frame[0]);
    const uint8_t crc = uint8_t(frame[1]);
    const uint8_t cmd = uint8_t(frame[2]);
    const QByteArray data = frame.mid(FrameHeaderSize);
    const bool wellFormed = (cmd & ReplyBit) == 0 && FrameCrc(len, cmd, data) == crc;

    const FaultRule* fault = nullptr;
    if (wellFormed) {
        ++FCalls[cmd];
        ++FTotalCalls;
        fault = ActiveFault(cmd);
    }
    const FaultKind kind = fault ? fault->Kind : FaultKind::Silence;
    if (fault && kind == FaultKind::Unplug) {
        FUnplugged = true;
        return;
    }
    if (fault && kind == FaultKind::Silence)
        return;

    QByteArray echo = frame;
    if (fault && kind == FaultKind::BadEcho)
        echo[echo.size() - 1] = char(uint8_t(echo[echo.size() - 1]) ^ 0x01);
    for (qsizetype i = 0; i < echo.size(); ++i)
        out.push_back({uint8_t(echo[i]), times[size_t(i)]});
    Log(FrameLogEntry::Echo, echo, arrived);

    if (!wellFormed || (fault && kind == FaultKind::EchoOnly))
        return;

    // A refused write leaves the memory as it was and says nothing after its echo.
    if (fault && kind == FaultKind::Refuse && cmd == 'j')
        return;
    QByteArray replyData;
    const bool refuse = fault && kind == FaultKind::Refuse && IsStatusCommand(cmd);
    const int32_t rateAfter = cmd == 'o' && !refuse && data.size() == 2 && uint8_t(data[0]) == 1
                                  ? BitRateOfDivisor(uint8_t(data[1]))
                                  : FBitRate;
    if (!Answer(cmd, data, &replyData, refuse, fault && kind == FaultKind::KeepOld))
        return;

    uint8_t replyCmd = uint8_t(cmd | ReplyBit);
    if (fault && kind == FaultKind::Short)
        replyData.truncate(replyData.size() / 2);
    if (fault && kind == FaultKind::Long)
        replyData.append(QByteArray(8, char(0xEE)));
    if (fault && kind == FaultKind::WrongCode)
        replyCmd = uint8_t((cmd == LastCode ? FirstCode : cmd + 1) | ReplyBit);
    if (fault && kind == FaultKind::CmdBit7Clear)
        replyCmd = cmd;
    if (fault && kind == FaultKind::BadMagic && cmd == 'e')
        PutU16(replyData, 6, 0xB002);
    if (fault && kind == FaultKind::WrongAddress && (cmd == 'j' || cmd == 'k') && replyData.size() >= 2)
        PutU16(replyData, 0, uint16_t(GetU16(reinterpret_cast<const uint8_t*>(replyData.constData())) + 16));
    QByteArray reply = BuildFrame(replyCmd, replyData);
    if (fault && kind == FaultKind::BadCrc)
        reply[1] = char(uint8_t(reply[1]) ^ 0x5A);
    if (fault && kind == FaultKind::LenBit7)
        reply[0] = char(uint8_t(reply[0]) | 0x80);
    if (fault && kind == FaultKind::Truncated)
        reply.chop(1);

    const int64_t ready = arrived + ReplyDelayUs;
    for (const char c : reply)
        out.push_back({uint8_t(c), ready});
    Log(FrameLogEntry::Reply, reply, ready);
    FBitRate = rateAfter;

    for (const FaultRule& rule : FFaults)
        if (rule.Kind == FaultKind::Stall && FBlocksDelivered >= rule.Count)
            FStalled = true;
}

bool ControllerModel::Answer(uint8_t code, const QByteArray& data, QByteArray* reply, bool refuse, bool keepOld)
{
    const auto* req = reinterpret_cast<const uint8_t*>(data.constData());
    const qsizetype n = data.size();
    auto status = [&](bool ok) {
        *reply = QByteArray(1, char(ok && !refuse ? 0 : 1));
        return true;
    };
    switch (code) {
    case 'd':
        // End of the exchange: no reply; the link falls back to the boot-loader speed.
        if (n != 0)
            return false;
        FBitRate = BaseBitRate;
        FBootLoader = false;
        FSelectedBlock = -1;
        return false;
    case 'e':
        if (n != 0)
            return false;
        *reply = QByteArray(reinterpret_cast<const char*>(DeviceInfo.data()), DeviceInfoSize);
        return true;
    case 'f':
        if (n != 2)
            return false;
        if (!refuse) {
            BootValue = GetU16(req);
            FBootLoader = true;
        }
        return status(true);
    case 'g':
        if (n != 17)
            return false;
        if (FBootLoader && !refuse)
            FlashSetup = data;
        return status(FBootLoader);
    case 'h':
        if (n != 0)
            return false;
        if (FBootLoader && !refuse)
            std::fill(Flash.begin(), Flash.end(), uint8_t(0xFF));
        return status(FBootLoader);
    case 'i':
        if (n != 0)
            return false;
        return status(true);
    case 'j': {
        if (n != 20)
            return false;
        const int address = GetU16(req);
        const int size = FBootLoader ? FlashSize : EepromSize;
        const int count = std::clamp(std::min<int>(GetU16(req + 2), MaxMemoryCount), 0, std::max(0, size - address));
        uint8_t* memory = FBootLoader ? Flash.data() : Eeprom.data();
        if (count > 0 && !keepOld)
            std::memcpy(memory + address, req + 4, size_t(count));
        QByteArray r(4, 0);
        PutU16(r, 0, uint16_t(address));
        PutU16(r, 2, uint16_t(count));
        *reply = r;
        return true;
    }
    case 'k': {
        if (n != 4)
            return false;
        const int address = GetU16(req);
        const int size = FBootLoader ? FlashSize : EepromSize;
        const int count = std::clamp(std::min<int>(GetU16(req + 2), MaxMemoryCount), 0, std::max(0, size - address));
        const uint8_t* memory = FBootLoader ? Flash.data() : Eeprom.data();
        QByteArray r(4, 0);
        PutU16(r, 0, uint16_t(address));
        PutU16(r, 2, uint16_t(count));
        if (count > 0)
            r.append(reinterpret_cast<const char*>(memory + address), count);
        *reply = r;
        return true;
    }
    case 'l': {
        if (n != 2)
            return false;
        const int block = GetU16(req);
        const bool ok = block < FLogger.Capacity() && !refuse;
        FSelectedBlock = ok ? block : -1;
        FNextChunk = 0;
        FChunksSent = 0;
        return status(ok);
    }
    case 'm': {
        if (n != 0 || FSelectedBlock < 0)
            return false;
        QByteArray r(1, char(FNextChunk));
        r.append(reinterpret_cast<const char*>(FLogger.Block(FSelectedBlock) + FNextChunk * ChunkSize), ChunkSize);
        *reply = r;
        FNextChunk = (FNextChunk + 1) % ChunksPerBlock;
        ++FChunksSent;
        return true;
    }
    case 'n': {
        if (n != 0)
            return false;
        const bool done = FSelectedBlock >= 0 && FChunksSent >= ChunksPerBlock && !refuse;
        if (done)
            ++FBlocksDelivered;
        FSelectedBlock = -1;
        return status(done);
    }
    case 'o':
        if (n != 2)
            return false;
        return status(uint8_t(req[0]) == 1);
    default:
        return false; // code 0 and unknown codes: nothing to say
    }
}

} // namespace Emu
