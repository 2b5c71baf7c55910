// A logger import through the real serial bridge from the emulator, paced at the line speed,
// against the time its frames need on the wire (10 bits a byte). Target: at most 1.05 x at each
// speed.
// The emulator holds 1024 blocks; by default the first 96 are imported so a run stays short,
// --import-blocks=1024 imports them all (about two minutes).
#include "bench/support/EmulatorBench.h"
#include "bench/support/Target.h"
#include "devicelink/SerialBridgeLibrary.h"
#include "devicelink/Usbsupport.h"
#include "emulator/ControllerModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

int ImportBlocks = 96;
std::map<int, std::pair<double, double>> Figures; // bit/s -> import s, wire s

int SpeedCodeOf(int bitRate)
{
    return bitRate == 115200 ? 10 : 8;
}

// Wire time of the logged frames: the request and the reply of each exchange; the echo comes
// back while the request goes out. The line speed changes after the reply to 'o'.
double WireSeconds(const QString& log, int bitRate)
{
    double bytesAt[2] = {0, 0};
    int phase = 0;
    for (const Emu::FrameLogEntry& e : Emu::ReadFrameLogFile(log)) {
        if (e.Kind == Emu::FrameLogEntry::Request || e.Kind == Emu::FrameLogEntry::Reply)
            bytesAt[phase] += double(e.Bytes.size());
        if (e.Kind == Emu::FrameLogEntry::Reply && e.Bytes.size() > 2 && uint8_t(e.Bytes[2]) == 0xEF)
            phase = 1;
    }
    return bytesAt[0] * 10.0 / 38400.0 + bytesAt[1] * 10.0 / double(bitRate);
}

void Import(benchmark::State& state)
{
    const int bitRate = int(state.range(0));
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("frames.log"));
        QProcess emulator;
        QString path;
        if (!EmulatorBench::Start(emulator, QStringLiteral(CONTROLLER_EMULATOR), log, &path, {QStringLiteral("--blocks"), QStringLiteral("1024")})) {
            state.SkipWithError("emulator did not start");
            return;
        }
        SerialBridgeLibrary bridge;
        TUSBDevices devices(&bridge);
        const int index = EmulatorBench::IndexOf(devices, path);

        QElapsedTimer timer;
        timer.start();
        bool ok = index >= 0 && devices.Open(index, 8) && devices.RunCommand(index, 'e', nullptr, nullptr);
        uint8_t code = uint8_t(SpeedCodeOf(bitRate)), status = 1;
        if (ok && devices.RunCommand(index, 'o', &status, &code)) {
            TUSBPortSettings settings;
            devices.GetSettings(index, &settings);
            settings.SpeedCode = code;
            ok = devices.Configure(index, &settings);
        }
        for (const uint8_t address : {uint8_t(0x1F), uint8_t(0x21), uint8_t(0x19)}) {
            const uint8_t request[4] = {address, 0, 2, 0};
            uint8_t reply[20];
            ok = ok && devices.RunCommand(index, 'k', reply, request);
        }
        for (int block = 0; ok && block < ImportBlocks; ++block) {
            const uint8_t number[2] = {uint8_t(block), uint8_t(block >> 8)};
            ok = devices.RunCommand(index, 'l', &status, number) && status == 0;
            for (int i = 0; ok && i < 8; ++i) {
                uint8_t chunk[33];
                ok = devices.RunCommand(index, 'm', chunk, nullptr) && chunk[0] == i;
            }
            ok = ok && devices.RunCommand(index, 'n', &status, nullptr) && status == 0;
        }
        ok = ok && devices.RunCommand(index, 'd', nullptr, nullptr);
        const double seconds = double(timer.nsecsElapsed()) * 1e-9;
        devices.CloseAll();
        EmulatorBench::Stop(emulator);
        if (!ok) {
            state.SkipWithError("import failed");
            return;
        }
        const double wire = WireSeconds(log, bitRate);
        EmulatorBench::SetTimes(state, seconds, wire);
        Figures[bitRate] = {seconds, wire};
    }
}

BENCHMARK(Import)->Arg(38400)->Arg(115200)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--import-blocks=", 16) == 0)
            ImportBlocks = std::max(1, std::min(1024, std::atoi(argv[i] + 16)));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [rate, f] : Figures) {
        std::printf("%d bit/s, %d blocks: import %.3f s, wire time %.3f s (per block %.2f ms against %.2f ms)\n", rate,
                    ImportBlocks, f.first, f.second, f.first * 1000.0 / ImportBlocks, f.second * 1000.0 / ImportBlocks);
        const std::string what = "link_import: import over wire time at " + std::to_string(rate) + " bit/s";
        BenchTarget::Print(what.c_str(), f.second > 0 ? f.first / f.second : 0.0, 1.05, " x", 3);
    }
    benchmark::Shutdown();
    return 0;
}
