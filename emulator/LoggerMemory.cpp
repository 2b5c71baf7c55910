#include "emulator/LoggerMemory.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace Emu {

void PackRecord(const RawRecord& raw, uint8_t* out)
{
    const uint16_t t = raw.T & 0x3FF;
    const uint16_t u = raw.U & 0x3FF;
    const uint16_t i = raw.I & 0x3FF;
    const int magnitude = std::min(511, std::abs(int(raw.R)));
    const uint16_t r = uint16_t(raw.R < 0 ? (0x200 | magnitude) : magnitude);
    out[0] = uint8_t(t & 0xFF);
    out[1] = uint8_t(u & 0xFF);
    out[2] = uint8_t(i & 0xFF);
    out[3] = uint8_t(r & 0xFF);
    out[4] = uint8_t(((t >> 8) << 6) | ((u >> 8) << 4) | ((i >> 8) << 2) | (r >> 8));
}

RawRecord UnpackRecord(const uint8_t* in)
{
    RawRecord raw;
    raw.T = uint16_t(in[0] | ((in[4] & 0xC0) << 2));
    raw.U = uint16_t(in[1] | ((in[4] & 0x30) << 4));
    raw.I = uint16_t(in[2] | ((in[4] & 0x0C) << 6));
    const int r = in[3] | ((in[4] & 0x03) << 8);
    raw.R = int16_t((r & 0x200) ? -(r & 0x1FF) : r);
    return raw;
}

float ScaleOf(uint16_t divisor)
{
    return float(1000.0 / double(divisor == 0 ? 1 : divisor));
}

SampleRecord ConvertRecord(const RawRecord& raw, float scale, int zeroOffset)
{
    SampleRecord s;
    const long double x = scale;
    s.Temperature = int16_t(int32_t(std::trunc(static_cast<long double>(raw.T) * x)));
    s.Voltage = int16_t(int32_t(std::trunc(static_cast<long double>(raw.U) * x)));
    const long double i = static_cast<long double>(float(raw.I)) - zeroOffset;
    s.Current = int16_t(int32_t(std::trunc(float(i * 4 * 0.1L * x))));
    s.Throttle = int16_t(int32_t(std::trunc(float(static_cast<long double>(raw.R) * 0.19569471624266144))));
    return s;
}

namespace {

// The reading in lo..hi near guess whose converted value equals want, else the nearest one.
template <typename Convert>
int Invert(int want, int lo, int hi, double guessValue, Convert convert, bool* exact)
{
    const int guess = std::clamp(int(std::lround(std::clamp(guessValue, -4096.0, 4096.0))), lo, hi);
    int best = guess;
    int bestError = std::abs(convert(best) - want);
    for (int d = 1; d <= 3 && bestError != 0; ++d) {
        for (const int c : {std::clamp(guess + d, lo, hi), std::clamp(guess - d, lo, hi)}) {
            const int e = std::abs(convert(c) - want);
            if (e < bestError) {
                best = c;
                bestError = e;
            }
        }
    }
    if (bestError != 0)
        *exact = false;
    return best;
}

} // namespace

bool EncodeSample(const SampleRecord& sample, float scale, int zeroOffset, RawRecord* raw)
{
    bool exact = true;
    RawRecord r;
    const double x = scale != 0 ? double(scale) : 1.0;
    auto probe = [&](auto set) {
        return [&, set](int v) {
            RawRecord p;
            set(p, v);
            const SampleRecord c = ConvertRecord(p, scale, zeroOffset);
            return std::array<int, 4>{c.Temperature, c.Voltage, c.Current, c.Throttle};
        };
    };
    auto tProbe = probe([](RawRecord& p, int v) { p.T = uint16_t(v); });
    auto uProbe = probe([](RawRecord& p, int v) { p.U = uint16_t(v); });
    auto iProbe = probe([](RawRecord& p, int v) { p.I = uint16_t(v); });
    auto rProbe = probe([](RawRecord& p, int v) { p.R = int16_t(v); });
    r.T = uint16_t(Invert(sample.Temperature, 0, 1023, sample.Temperature / x,
                          [&](int v) { return tProbe(v)[0]; }, &exact));
    r.U = uint16_t(Invert(sample.Voltage, 0, 1023, sample.Voltage / x,
                          [&](int v) { return uProbe(v)[1]; }, &exact));
    r.I = uint16_t(Invert(sample.Current, 0, 1023, zeroOffset + sample.Current / (0.4 * x),
                          [&](int v) { return iProbe(v)[2]; }, &exact));
    r.R = int16_t(Invert(sample.Throttle, -511, 511, sample.Throttle * 5.11,
                         [&](int v) { return rProbe(v)[3]; }, &exact));
    *raw = r;
    return exact;
}

LoggerMemory::LoggerMemory(int capacityBlocks)
    : FMemory(size_t(std::max(1, capacityBlocks)) * BlockSize, 0xFF)
{
}

void LoggerMemory::Erase()
{
    std::fill(FMemory.begin(), FMemory.end(), uint8_t(0xFF));
    FBlockCount = 0;
    FInexact = 0;
}

void LoggerMemory::StoreRecords(const std::vector<RawRecord>& records, const LoggerValues& values)
{
    Erase();
    FValues = values;
    if (records.empty())
        return;
    const int blocks = std::min(Capacity(), int((records.size() + RecordsPerBlock - 1) / RecordsPerBlock));
    for (int b = 0; b < blocks; ++b) {
        uint8_t* block = MutableBlock(b);
        for (int k = 0; k < RecordsPerBlock; ++k) {
            const size_t at = std::min(records.size() - 1, size_t(b) * RecordsPerBlock + size_t(k));
            PackRecord(records[at], block + k * RecordSize);
        }
        // The byte without a sample carries the block number, which no reader looks at.
        block[BlockSize - 1] = uint8_t(b);
    }
    FBlockCount = blocks;
}

int LoggerMemory::StoreSamples(const SampleRecord* samples, int n, const LoggerValues& values)
{
    const float scale = ScaleOf(values.ScaleDivisor);
    std::vector<RawRecord> records;
    records.reserve(size_t(std::max(0, n)) + 1);
    int inexact = 0;
    for (int i = 0; i < n; ++i) {
        RawRecord raw;
        if (!EncodeSample(samples[i], scale, values.ZeroOffset, &raw))
            ++inexact;
        if (i == 0)
            records.push_back(raw); // the record an import skips
        records.push_back(raw);
    }
    StoreRecords(records, values);
    FInexact = inexact;
    return inexact;
}

bool LoggerMemory::LoadRunFile(const QString& path, const LoggerValues& values, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open %1").arg(path));
    RunHeader header;
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header))
        return fail(QStringLiteral("%1 is shorter than a run header").arg(path));
    const qint64 available = (file.size() - qint64(sizeof header)) / qint64(sizeof(SampleRecord));
    const qint64 n = std::min<qint64>({qint64(std::max(0, header.SampleCount)),
                                       qint64(std::max(0, header.SampleBytes)) / 8, available,
                                       qint64(Capacity()) * RecordsPerBlock - 1});
    std::vector<SampleRecord> samples(size_t(std::max<qint64>(0, n)));
    if (n > 0 && file.read(reinterpret_cast<char*>(samples.data()), n * 8) != n * 8)
        return fail(QStringLiteral("cannot read the samples of %1").arg(path));
    StoreSamples(samples.data(), int(samples.size()), values);
    return true;
}

void LoggerMemory::Generate(int blocks, const LoggerValues& values, uint32_t seed)
{
    blocks = std::clamp(blocks, 0, Capacity());
    const int records = blocks * RecordsPerBlock;
    if (records == 0) {
        Erase();
        FValues = values;
        return;
    }
    const std::vector<SampleRecord> run = SyntheticRun(records - 1, seed);
    StoreSamples(run.data(), int(run.size()), values);
}

const uint8_t* LoggerMemory::Block(int index) const
{
    return FMemory.data() + size_t(std::clamp(index, 0, Capacity() - 1)) * BlockSize;
}

uint8_t* LoggerMemory::MutableBlock(int index)
{
    return FMemory.data() + size_t(std::clamp(index, 0, Capacity() - 1)) * BlockSize;
}

void LoggerMemory::SerialBlock(int index, uint8_t* out) const
{
    const uint8_t* block = Block(index);
    out[0] = block[BlockSize - 1];
    std::memcpy(out + 1, block, BlockSize - 1);
}

std::vector<SampleRecord> SyntheticRun(int samples, uint32_t seed)
{
    // A lap of about 18 s: a long straight, braking, a rolling corner, a short straight, a hairpin.
    struct Phase {
        double seconds;
        double throttle; // percent, negative = brake
        bool corner;     // its length and throttle follow the lap's pace; the straights' do not
    };
    static const Phase lap[] = {{0.4, 40, true},   {3.2, 100, false}, {0.6, -70, true}, {1.8, 0, true},
                                {1.4, 55, true},   {2.4, 100, false}, {0.5, -85, true}, {1.2, 15, true},
                                {2.0, 70, true},   {0.8, -40, true},  {1.5, 0, true},   {2.2, 90, false}};
    // Now and then the driver spins in the hairpin: the car stands, then creeps back on. Once
    // in a few minutes' run; in a longer one often enough that the lap detection, which learns
    // the shortest lap from the spread of all laps, still takes the fastest ones for laps.
    constexpr int SpinLap = 3;
    constexpr int SpinEvery = 8;
    constexpr int SpinAfterPhase = 6; // the hairpin's braking
    static const Phase spin[] = {{4.0, 0, false}, {1.0, 25, false}};

    uint32_t noise = seed * 2654435761u + 12345u;
    auto next = [&] {
        noise = noise * 1664525u + 1013904223u;
        return noise >> 16;
    };
    auto jitter = [&](int span) { return int(next() % uint32_t(2 * span + 1)) - span; };
    auto unit = [&] { return double(next() % 10001u) / 10000.0; };

    const double period = 0.016384;
    const double total = std::max(1, samples) * period;
    // The run as phases one after the other: the first seconds stand still on the grid, then
    // laps, each with a pace of its own (the corners take up to a second and a half more or
    // less) and a grip that sets how hard they are driven (and so the capacity drawn). Steps of
    // the golden ratio spread the laps evenly, so no two laps come out alike.
    std::vector<Phase> timeline = {{2.0, 0, false}};
    double planned = 2.0;
    const double paceStart = unit(), gripStart = unit();
    for (int k = 0; planned < total; ++k) {
        const double golden = 0.6180339887498949;
        const double pace = 0.92 + 0.16 * std::fmod(paceStart + k * golden, 1.0);
        const double grip = 0.8 + 0.35 * std::fmod(gripStart + k * golden * golden, 1.0);
        for (int i = 0; i < int(std::size(lap)); ++i) {
            Phase p = lap[i];
            if (p.corner) {
                p.seconds *= pace;
                p.throttle = std::clamp(p.throttle * grip, -100.0, 96.0);
            }
            timeline.push_back(p);
            planned += p.seconds;
            if (k % SpinEvery == SpinLap && i == SpinAfterPhase)
                for (const Phase& q : spin) {
                    timeline.push_back(q);
                    planned += q.seconds;
                }
        }
    }

    std::vector<SampleRecord> out(size_t(std::max(0, samples)));
    size_t phase = 0;
    double phaseEnd = timeline[0].seconds;
    double throttle = 0;
    double charge = 1.0; // of the pack, falls with the energy drawn
    for (int s = 0; s < samples; ++s) {
        const double t = s * period;
        while (t >= phaseEnd && phase + 1 < timeline.size())
            phaseEnd += timeline[++phase].seconds;
        const double want = timeline[phase].throttle;
        throttle += (want - throttle) * 0.25; // the driver's thumb is not a step
        const double load = std::max(0.0, throttle) / 100.0;
        const double current = load * (62 + 18 * load) + (throttle < 0 ? 1.5 : 0.8);
        charge = std::max(0.0, charge - current * period / (3000 * 3.6));
        const double rest = 720 + 110 * charge;
        const double voltage = rest - current * 1.6;
        const double temperature = 260 + 180 * (t / total) + 25 * load;
        SampleRecord& r = out[size_t(s)];
        r.Throttle = int16_t(std::clamp(int(std::lround(throttle)) + (want != 0 ? jitter(1) : 0), -100, 100));
        r.Current = int16_t(std::clamp(int(std::lround(current)) + jitter(1), 0, 380));
        r.Voltage = int16_t(std::clamp(int(std::lround(voltage)) + jitter(2), 0, 1023));
        r.Temperature = int16_t(std::clamp(int(std::lround(temperature)) + jitter(1), 0, 1023));
    }
    return out;
}

} // namespace Emu
