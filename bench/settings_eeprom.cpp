// The settings program reading the whole EEPROM image (25 'k') and writing it back (25 'j')
// through the real serial bridge from the emulator, paced at 38400 bit/s, against the time
// their frames need on the wire (10 bits a byte, request and reply; the echo comes back while
// the request goes out). Target: at most 1.15 x each.
#include "bench/support/EmulatorBench.h"
#include "devicelink/SerialBridgeLibrary.h"
#include "devicelink/Usbsupport.h"
#include "emulator/ControllerModel.h"
#include "settings/core/EEPromTransfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int BitRate = 38400;
std::map<char, std::pair<double, double>> Figures; // letter -> transfer s, wire s

// Wire time of the logged frames of one command.
double WireSeconds(const QString& log, char letter)
{
    double bytes = 0;
    for (const Emu::FrameLogEntry& e : Emu::ReadFrameLogFile(log)) {
        if (e.Kind != Emu::FrameLogEntry::Request && e.Kind != Emu::FrameLogEntry::Reply)
            continue;
        if (e.Bytes.size() > 2 && (uint8_t(e.Bytes[2]) & 0x7F) == uint8_t(letter))
            bytes += double(e.Bytes.size());
    }
    return bytes * 10.0 / BitRate;
}

void Transfer(benchmark::State& state, char letter)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("frames.log"));
        QProcess emulator;
        QString path;
        if (!EmulatorBench::Start(emulator, QStringLiteral(CONTROLLER_EMULATOR), log, &path)) {
            state.SkipWithError("emulator did not start");
            return;
        }
        SerialBridgeLibrary bridge;
        TUSBDevices devices(&bridge);
        const int index = EmulatorBench::IndexOf(devices, path);
        bool ok = index >= 0 && devices.Open(index, 8);
        TEEPromImage image{};
        // The write sends what was read, so the controller keeps its settings.
        if (ok && letter == 'j')
            ok = ReadEEPromImage(devices, index, image);

        QElapsedTimer timer;
        timer.start();
        if (ok)
            ok = letter == 'k' ? ReadEEPromImage(devices, index, image) : WriteEEPromImage(devices, index, image);
        const double seconds = double(timer.nsecsElapsed()) * 1e-9;
        devices.CloseAll();
        EmulatorBench::Stop(emulator);
        if (!ok) {
            state.SkipWithError("transfer failed");
            return;
        }
        // Only the frames of the timed transfer: the write's read before it is not counted.
        const double wire = WireSeconds(log, letter);
        EmulatorBench::SetTimes(state, seconds, wire);
        Figures[letter] = {seconds, wire};
    }
}

void ReadImage(benchmark::State& state) { Transfer(state, 'k'); }
void WriteImage(benchmark::State& state) { Transfer(state, 'j'); }

BENCHMARK(ReadImage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WriteImage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const char letter : {'k', 'j'}) {
        if (!Figures.count(letter))
            continue;
        const auto& f = Figures[letter];
        std::printf("%s at %d bit/s, 25 '%c' blocks: %.1f ms, wire time %.1f ms, ratio %.3f (target <= 1.15)\n",
            letter == 'k' ? "read" : "write", BitRate, letter, f.first * 1000.0, f.second * 1000.0,
            f.second > 0 ? f.first / f.second : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
