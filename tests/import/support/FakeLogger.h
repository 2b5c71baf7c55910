#pragma once
// A scripted RS-232 logger behind the import's port interface: 'F' answers the header, each 'D'
// the next of its blocks, and nothing once they are used up.
#include "viewer/core/LoggerPort.h"

#include <QByteArray>
#include <array>
#include <deque>
#include <vector>

// The logger's packing of four raw readings into five bytes.
std::array<uint8_t, 5> PackLoggerRecord(int t, int u, int i, int r);
// A 256-byte block of the RS-232 road (records from byte 1) whose record k has the readings
// (base + k, 2k, 3k + 100, k).
QByteArray SerialBlock(int base);

class FakeLogger : public TLoggerPort {
public:
    bool Open(const QString& portName) override;
    void Close() override { FOpen = false; }
    bool IsOpen() const override { return FOpen; }
    int BytesWaiting() override { return int(FInput.size()); }
    int Read(uint8_t* buffer, int n) override;
    bool SendByte(uint8_t byte) override;
    void ClearInput() override { FInput.clear(); }

    QByteArray Header;
    std::vector<QByteArray> Blocks;
    QByteArray StrayOnOpen; // arrives as the port opens
    bool Openable = true;
    QString OpenedName;
    QByteArray Sent;

private:
    bool FOpen = false;
    size_t FNextBlock = 0;
    std::deque<uint8_t> FInput;
};
