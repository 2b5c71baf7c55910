#include "tests/import/support/FakeLogger.h"

std::array<uint8_t, 5> PackLoggerRecord(int t, int u, int i, int r)
{
    return {uint8_t(t & 0xFF), uint8_t(u & 0xFF), uint8_t(i & 0xFF), uint8_t(r & 0xFF),
            uint8_t((((t >> 8) & 3) << 6) | (((u >> 8) & 3) << 4) | (((i >> 8) & 3) << 2) | ((r >> 8) & 3))};
}

QByteArray SerialBlock(int base)
{
    QByteArray block(256, '\x55');
    for (int k = 0; k < 51; ++k) {
        const auto rec = PackLoggerRecord(base + k, 2 * k, 3 * k + 100, k);
        for (int j = 0; j < 5; ++j)
            block[1 + 5 * k + j] = char(rec[size_t(j)]);
    }
    return block;
}

bool FakeLogger::Open(const QString& portName)
{
    if (!Openable)
        return false;
    OpenedName = portName;
    FOpen = true;
    FNextBlock = 0;
    FInput.assign(StrayOnOpen.begin(), StrayOnOpen.end());
    return true;
}

int FakeLogger::Read(uint8_t* buffer, int n)
{
    int got = 0;
    while (got < n && !FInput.empty()) {
        buffer[got++] = FInput.front();
        FInput.pop_front();
    }
    return got;
}

bool FakeLogger::SendByte(uint8_t byte)
{
    if (!FOpen)
        return false;
    Sent.append(char(byte));
    if (byte == 'F')
        FInput.insert(FInput.end(), Header.begin(), Header.end());
    else if (byte == 'D' && FNextBlock < Blocks.size()) {
        const QByteArray& b = Blocks[FNextBlock++];
        FInput.insert(FInput.end(), b.begin(), b.end());
    }
    return true;
}
