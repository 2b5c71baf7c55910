// The settings program's device roads through the real serial bridge from the emulator program,
// paced at 38400 bit/s, against the time their frames need on the wire (10 bits a byte; the
// echo comes back while the request goes out): an export (silent import, write, final import)
// and a firmware update of a 16 KB image (silent import, programming, user import).
// Target: at most 1.15 x the wire time.
#include "bench/support/EmulatorBench.h"
#include "devicelink/SerialBridgeLibrary.h"
#include "devicelink/Usbsupport.h"
#include "emulator/ControllerModel.h"
#include "emulator/Firmware.h"
#include "settings/core/DeviceRoads.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

struct Figure {
    double Seconds = 0;
    double Wire = 0;
    int Frames = 0;
};
std::map<std::string, Figure> Figures;

// Yes to every question, the firmware file given, everything else quiet.
class QuietHost : public TRoadHost {
public:
    QString Firmware;
    int Errors = 0;
    TSettingsControls Settings;
    bool Confirm(const QString&) override { return true; }
    void Error(const QString&) override { ++Errors; }
    bool SaveSettings() override { return true; }
    TSettingsControls Controls() const override { return Settings; }
    bool ShowImage(const TEEPromImage& image) override
    {
        TSettingsReadouts readouts;
        return ImageToControls(image, Settings, readouts);
    }
    void ShowStatus(const TConnectionStatus&) override {}
    bool WaitForDevice(TUSBDevices&, int) override { return false; }
    bool ChooseFirmware(QString* path) override
    {
        *path = Firmware;
        return true;
    }
    void ProgressShow(const QString&) override {}
    void Progress(int, int) override {}
    void ProgressHide() override {}
    void BeginBusy() override {}
    void EndBusy() override {}
};

double WireSeconds(const QString& log, int* frames)
{
    double bytes = 0;
    *frames = 0;
    for (const Emu::FrameLogEntry& e : Emu::ReadFrameLogFile(log)) {
        if (e.Kind == Emu::FrameLogEntry::Request || e.Kind == Emu::FrameLogEntry::Reply)
            bytes += double(e.Bytes.size());
        *frames += e.Kind == Emu::FrameLogEntry::Request ? 1 : 0;
    }
    return bytes * 10.0 / 38400.0;
}

void Road(benchmark::State& state, bool update)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("frames.log"));
        QuietHost host;
        host.Firmware = dir.filePath(QStringLiteral("update.dfw"));
        QFile file(host.Firmware);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(Emu::SampleFirmwareFile(Emu::SampleFirmwareImage(16384))) < 0) {
            state.SkipWithError("cannot write the firmware file");
            return;
        }
        file.close();
        QProcess emulator;
        QString path;
        if (!EmulatorBench::Start(emulator, QStringLiteral(CONTROLLER_EMULATOR), log, &path)) {
            state.SkipWithError("emulator did not start");
            return;
        }
        SerialBridgeLibrary bridge;
        TUSBDevices devices(&bridge);
        std::unique_ptr<TEEPromImage> image;
        bool complete = false;
        int32_t connect = 0;
        bool modified = false;
        const int32_t speed = 8;
        TDeviceRoads roads(host, TRoadState{devices, image, complete, connect, modified, speed});
        if (SerialBridgeLibrary::ListPorts().front().Location != path) {
            state.SkipWithError("a USB bridge is attached");
            return;
        }
        host.Settings.CLimitOn = true;
        host.Settings.CLimit = 85;

        QElapsedTimer timer;
        timer.start();
        const TRoadCause cause = update ? roads.Update() : roads.Export();
        const double seconds = double(timer.nsecsElapsed()) * 1e-9;
        devices.CloseAll();
        EmulatorBench::Stop(emulator);
        if (cause != TRoadCause::Done || host.Errors != 0) {
            state.SkipWithError(RoadCauseText(cause).toStdString().c_str());
            return;
        }
        Figure f;
        f.Seconds = seconds;
        f.Wire = WireSeconds(log, &f.Frames);
        EmulatorBench::SetTimes(state, seconds, f.Wire);
        Figures[update ? "firmware update (16 KB)" : "export"] = f;
    }
}

void Export(benchmark::State& state) { Road(state, false); }
void Update(benchmark::State& state) { Road(state, true); }

BENCHMARK(Export)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Update)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [name, f] : Figures)
        std::printf("%s at 38400 bit/s: %d frames, road %.3f s, wire time %.3f s, ratio %.3f (target <= 1.15)\n",
                    name.c_str(), f.Frames, f.Seconds, f.Wire, f.Wire > 0 ? f.Seconds / f.Wire : 0.0);
    benchmark::Shutdown();
    return 0;
}
