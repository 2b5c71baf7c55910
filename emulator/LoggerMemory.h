#pragma once
// The logger's data memory: 256-byte blocks of 51 five-byte records, the conversion the viewer
// applies to each record and its inverse, and the runs the emulator fills it with.
#include "runs/RunRecords.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace Emu {

constexpr int BlockSize = 256;
constexpr int RecordSize = 5;
constexpr int RecordsPerBlock = 51;
constexpr int ChunkSize = 32;
constexpr int ChunksPerBlock = 8;
constexpr int DefaultCapacityBlocks = 2048;

// The memory values that govern the conversion.
struct LoggerValues {
    uint16_t ZeroOffset = 50;
    uint16_t ScaleDivisor = 1000;
};

// Four 10-bit readings; Throttle is the signed reading (-511..511).
struct RawRecord {
    uint16_t T = 0;
    uint16_t U = 0;
    uint16_t I = 0;
    int16_t R = 0;
};

void PackRecord(const RawRecord& raw, uint8_t* out);
RawRecord UnpackRecord(const uint8_t* in);
float ScaleOf(uint16_t divisor); // single(1000 / divisor); divisor 0 is taken as 1
// The viewer's conversion of one record.
SampleRecord ConvertRecord(const RawRecord& raw, float scale, int zeroOffset);
// The readings that convert back to the sample; false when some value cannot be reproduced,
// and then the nearest reading stands in.
bool EncodeSample(const SampleRecord& sample, float scale, int zeroOffset, RawRecord* raw);

class LoggerMemory {
public:
    explicit LoggerMemory(int capacityBlocks = DefaultCapacityBlocks);

    int Capacity() const { return int(FMemory.size() / BlockSize); }
    // Blocks holding the run (what the controller announces).
    int BlockCount() const { return FBlockCount; }
    const LoggerValues& Values() const { return FValues; }
    // Samples of the last stored run that no reading reproduces exactly.
    int InexactSamples() const { return FInexact; }

    void Erase(); // every byte 0xFF, no run
    // Records from block 0 on; the last block is filled up with the last record.
    void StoreRecords(const std::vector<RawRecord>& records, const LoggerValues& values);
    // A run as an import gives it back: one leading record that the import skips, then the
    // samples. Returns how many samples could not be reproduced exactly.
    int StoreSamples(const SampleRecord* samples, int n, const LoggerValues& values);
    // A ".zvr" run (header and samples are read, markers ignored).
    bool LoadRunFile(const QString& path, const LoggerValues& values, QString* error = nullptr);
    // A synthetic run of so many blocks: laps of full throttle, braking and rolling that differ.
    void Generate(int blocks, const LoggerValues& values, uint32_t seed = 1);

    // Block in the USB layout: records at 0, 5, ..., 250, byte 255 without a sample.
    const uint8_t* Block(int index) const;
    // The same block as the RS-232 logger sends it: byte 0 without a sample, records at 1..255.
    void SerialBlock(int index, uint8_t* out) const;
    uint8_t* MutableBlock(int index);

private:
    std::vector<uint8_t> FMemory;
    int FBlockCount = 0;
    int FInexact = 0;
    LoggerValues FValues;
};

// Samples of a plausible run: several laps over the given number of samples, each of its own
// length and effort, one of them slowed by a spin.
std::vector<SampleRecord> SyntheticRun(int samples, uint32_t seed = 1);

} // namespace Emu
