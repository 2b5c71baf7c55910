#include "emulator/SerialLoggerModel.h"

namespace Emu {

QByteArray SerialLoggerModel::Header() const
{
    const uint16_t divisor = FSource.EepromU16(ScaleDivisorAddress);
    const uint16_t blocks = FSource.EepromU16(BlockCountAddress);
    QByteArray h(6, 0);
    h[0] = 'F';
    h[1] = char(FSource.EepromU16(ZeroOffsetAddress) & 0xFF);
    h[2] = char(divisor >> 8);
    h[3] = char(divisor & 0xFF);
    h[4] = char(blocks >> 8);
    h[5] = char(blocks & 0xFF);
    return h;
}

void SerialLoggerModel::ApplyFaults(const std::vector<FaultRule>& rules)
{
    for (const FaultRule& r : rules)
        if (r.Kind == FaultKind::SerialStall)
            StallAfter = r.Count;
}

void SerialLoggerModel::Receive(uint8_t byte, QByteArray& out)
{
    Log(FrameLogEntry::SerialRequest, QByteArray(1, char(byte)));
    QByteArray answer;
    if (byte == 'F') {
        FNextBlock = 0;
        answer = Header();
    } else if (byte == 'D') {
        // Every 'D' is answered: the viewer asks for one block past the announced ones to end
        // the transfer, also when the run fills the memory. Past the run the memory goes on;
        // at its end the block address wraps to the first block.
        const bool stalled = StallAfter >= 0 && FNextBlock >= StallAfter;
        if (!stalled) {
            answer.resize(BlockSize);
            FSource.Logger().SerialBlock(FNextBlock % FSource.Logger().Capacity(),
                                         reinterpret_cast<uint8_t*>(answer.data()));
            ++FNextBlock;
        }
    }
    if (!answer.isEmpty()) {
        out += answer;
        Log(FrameLogEntry::SerialReply, answer);
    }
}

void SerialLoggerModel::Log(FrameLogEntry::Direction kind, const QByteArray& bytes)
{
    FrameLogEntry entry{kind, bytes, 0};
    if (FrameObserver)
        FrameObserver(entry);
    FLog.push_back(std::move(entry));
}

} // namespace Emu
