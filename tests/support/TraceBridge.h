#pragma once
// A bridge library that passes every call to another one and writes down what the device
// roads did: "E" for each device count asked (enumerating, presence checks), "O" for each open,
// and the letter of each request frame written. Header-only, like the frames.
#include "devicelink/BridgeLibrary.h"

#include <QString>
#include <QStringList>

class TraceBridge : public BridgeLibrary {
public:
    explicit TraceBridge(BridgeLibrary& inner) : FInner(inner) {}

    QStringList Steps;
    void Clear() { Steps.clear(); }
    // Runs of one command letter folded to letter + count: "E O e k25 d".
    QString Trace() const
    {
        QStringList out;
        for (qsizetype i = 0; i < Steps.size();) {
            qsizetype j = i;
            while (j < Steps.size() && Steps[j] == Steps[i])
                ++j;
            const bool command = Steps[i].size() == 1 && Steps[i][0].isLower();
            if (command && j - i > 1) {
                out << Steps[i] + QString::number(j - i);
            } else {
                for (qsizetype k = i; k < j; ++k)
                    out << Steps[k];
            }
            i = j;
        }
        return out.join(QLatin1Char(' '));
    }

    int GetNumDevices(int32_t* count) override
    {
        Steps << QStringLiteral("E");
        return FInner.GetNumDevices(count);
    }
    int GetProductString(int device, char* buffer, int bufferSize, int options) override
    {
        return FInner.GetProductString(device, buffer, bufferSize, options);
    }
    int Open(int device, int32_t* handle) override
    {
        Steps << QStringLiteral("O");
        return FInner.Open(device, handle);
    }
    int Close(int32_t handle) override { return FInner.Close(handle); }
    int Read(int32_t handle, uint8_t* buffer, int n, int32_t* bytesRead) override
    {
        return FInner.Read(handle, buffer, n, bytesRead);
    }
    int Write(int32_t handle, const uint8_t* buffer, int n, int32_t* bytesWritten) override
    {
        if (buffer && n >= 3 && buffer[0] == n)
            Steps << QString(QLatin1Char(char(buffer[2])));
        return FInner.Write(handle, buffer, n, bytesWritten);
    }
    int FlushBuffers(int32_t handle, int tx, int rx) override { return FInner.FlushBuffers(handle, tx, rx); }
    int SetTimeouts(int readTimeoutMs, int writeTimeoutMs) override
    {
        return FInner.SetTimeouts(readTimeoutMs, writeTimeoutMs);
    }
    int SetBaudRate(int32_t handle, int32_t bitRate) override { return FInner.SetBaudRate(handle, bitRate); }
    int SetLineControl(int32_t handle, uint16_t word) override { return FInner.SetLineControl(handle, word); }
    int SetFlowControl(int32_t handle, int cts, int rts, int dtr, int dsr, int dcd, int xonXoff) override
    {
        return FInner.SetFlowControl(handle, cts, rts, dtr, dsr, dcd, xonXoff);
    }
    bool IsAttached(int32_t handle) override { return FInner.IsAttached(handle); }

private:
    BridgeLibrary& FInner;
};
