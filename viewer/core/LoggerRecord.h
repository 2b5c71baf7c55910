#pragma once
// The logger's memory as both imports receive it: 256-byte blocks of 51 five-byte records,
// each four 10-bit readings, and their conversion into the samples of a run file.
#include "runs/RunRecords.h"

#include <QString>
#include <cstdint>
#include <vector>

constexpr int LoggerBlockSize = 256;
constexpr int LoggerRecordSize = 5;
constexpr int LoggerRecordsPerBlock = 51;
// Where the records start in a block: the USB road leaves byte 255 unused, RS-232 byte 0.
constexpr int UsbRecordOffset = 0;
constexpr int SerialRecordOffset = 1;
constexpr double LoggerSamplePeriodMs = 16.384;

// The raw readings of one record; Throttle is already signed (-511..511).
struct TLoggerRaw {
    int Temperature;
    int Voltage;
    int Current;
    int Throttle;
};

TLoggerRaw UnpackLoggerRecord(const uint8_t* record);

// single(1000 / divisor); the callers rule out a divisor of 0.
float LoggerScale(unsigned divisor);

SampleRecord ConvertLoggerRecord(const uint8_t* record, float scale, int32_t zeroOffset);

// The samples of one import. The very first record is counted but never stored.
class TImportBuffer {
public:
    void AddRecord(const uint8_t* record, float scale, int32_t zeroOffset);
    // The 51 records of a block starting at offset (UsbRecordOffset or SerialRecordOffset).
    void AddBlock(const uint8_t* block, int offset, float scale, int32_t zeroOffset);

    int32_t RecordCount() const { return FRecordCount; }
    const std::vector<SampleRecord>& Samples() const { return FSamples; }

private:
    int32_t FRecordCount = 0;
    std::vector<SampleRecord> FSamples;
};

enum class TImportSave { Nothing, Saved, Failed };

// Writes the samples as the import run ("Last Import", date now, duration in seconds) when
// there are any; Nothing when the buffer holds one record or none.
TImportSave SaveImportedRun(const TImportBuffer& buffer, double durationSeconds, const QString& fileName);

// "Last Import.zvr" in "Data/" of the program folder, or in the program folder itself when the
// data folder could not be made.
QString LastImportPath(const QString& programFolder, bool dataFolderOK);
