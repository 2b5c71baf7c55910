#include "viewer/core/LoggerRecord.h"

#include "framework/Ansi.h"
#include "framework/DateTime.h"
#include "runs/KalvoFile.h"

#include <cmath>
#include <cstring>

namespace {

// The logger's arithmetic ran in x87 extended precision; long double is that type on x86.
using Extended = long double;

// Results are stored as int16: the low 16 bits of the value truncated into 32 bits.
int16_t Low16(Extended value)
{
    const Extended t = std::trunc(value);
    // The products stay far inside int32 for 10-bit readings and a divisor of 1 or more.
    const auto wide = static_cast<int64_t>(t);
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(wide) & 0xFFFFu));
}

constexpr Extended TenthExtended = 0.1L;
constexpr double ThrottleFactor = 0.19569471624266144; // 100 / 511 in double precision

} // namespace

TLoggerRaw UnpackLoggerRecord(const uint8_t* b)
{
    TLoggerRaw raw;
    raw.Temperature = b[0] | ((b[4] & 0xC0) << 2);
    raw.Voltage = b[1] | ((b[4] & 0x30) << 4);
    raw.Current = b[2] | ((b[4] & 0x0C) << 6);
    const int r = b[3] | ((b[4] & 0x03) << 8);
    raw.Throttle = (r & 0x200) ? -(r & 0x1FF) : r;
    return raw;
}

float LoggerScale(unsigned divisor)
{
    return static_cast<float>(1000.0L / static_cast<Extended>(divisor));
}

SampleRecord ConvertLoggerRecord(const uint8_t* record, float scale, int32_t zeroOffset)
{
    const TLoggerRaw raw = UnpackLoggerRecord(record);
    const Extended s = scale;
    SampleRecord out;
    out.Temperature = Low16(Extended(raw.Temperature) * s);
    out.Voltage = Low16(Extended(raw.Voltage) * s);
    const float current = static_cast<float>(
        (Extended(static_cast<float>(raw.Current)) - Extended(zeroOffset)) * 4 * TenthExtended * s);
    out.Current = Low16(current);
    const float throttle = static_cast<float>(Extended(raw.Throttle) * Extended(ThrottleFactor));
    out.Throttle = Low16(throttle);
    return out;
}

void TImportBuffer::AddRecord(const uint8_t* record, float scale, int32_t zeroOffset)
{
    const SampleRecord sample = ConvertLoggerRecord(record, scale, zeroOffset);
    if (++FRecordCount > 1)
        FSamples.push_back(sample);
}

void TImportBuffer::AddBlock(const uint8_t* block, int offset, float scale, int32_t zeroOffset)
{
    for (int i = 0; i < LoggerRecordsPerBlock; ++i)
        AddRecord(block + offset + i * LoggerRecordSize, scale, zeroOffset);
}

TImportSave SaveImportedRun(const TImportBuffer& buffer, double durationSeconds, const QString& fileName)
{
    if (buffer.RecordCount() <= 1)
        return TImportSave::Nothing;
    const auto& samples = buffer.Samples();
    const int n = int(samples.size());
    TKalvoFile run;
    if (!run.New(buffer.RecordCount() - 1, 0))
        return TImportSave::Failed;
    if (n > 0)
        std::memcpy(run.Samples.get(), samples.data(), std::size_t(n) * sizeof(SampleRecord));
    run.Header->SampleBytes = int32_t(n * int(sizeof(SampleRecord)));
    run.Header->SampleCount = run.Header->SampleBytes / int32_t(sizeof(SampleRecord));
    Ansi::WriteField(run.Header->Name, QStringLiteral("Last Import"));
    run.Header->Duration = durationSeconds;
    run.Header->DateTime = DateTimeNow();
    return run.Save(fileName) ? TImportSave::Saved : TImportSave::Failed;
}

QString LastImportPath(const QString& programFolder, bool dataFolderOK)
{
    return programFolder + (dataFolderOK ? QStringLiteral("Data/") : QString()) + QStringLiteral("Last Import.zvr");
}
