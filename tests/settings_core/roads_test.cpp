// The device roads against the in-process emulator behind a tracing bridge: the commands each
// road sends, what it asks and says, and what the controller holds afterwards.
#include "emulator/Firmware.h"
#include "settings/core/EEPromTransfer.h"
#include "tests/settings_core/support/RoadHost.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

enum class Road { UserImport, SilentImport, Export, Update, Close };

TRoadCause RunRoad(TRoadBench& b, Road road)
{
    switch (road) {
    case Road::UserImport: return b.Roads.Import(true);
    case Road::SilentImport: return b.Roads.Import(false);
    case Road::Export: return b.Roads.Export();
    case Road::Update: return b.Roads.Update();
    case Road::Close: b.Roads.Close(); return TRoadCause::Done;
    }
    return TRoadCause::Done;
}

// The controls a user set before writing: each of the coded fields away from the emulator's.
TSettingsControls Edited()
{
    TSettingsControls c;
    c.BreakFreqIndex = 4;
    c.CLimitOn = true;
    c.CLimit = 50;
    c.Break = 80;
    c.AutoBreakOn = true;
    c.AutoBreak = 10;
    return c;
}

// The image bytes a write may change: "Menue Programm", the current limit, brake force, auto
// brake, auto roll and the brake period.
bool CodedByte(int offset)
{
    return offset == 23 || offset == 60 || offset == 61 || offset == 68 || offset == 75 || offset == 82
        || offset == 137 || offset == 138;
}

QString WriteFile(QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

const QString Connected = QStringLiteral("Connected");
const QString NoConnection = QStringLiteral("No connection");

} // namespace

TEST(DeviceRoads, EachScenarioSendsItsCommandsAndEndsInItsMessage)
{
    QTemporaryDir dir;
    const QString invalid = WriteFile(dir, "notes.dfw", "not a firmware file");
    // 500, 503, 508, 505, 501 of the firmware walk's own example.
    const QString example = WriteFile(dir, "example.dfw",
        Emu::FirmwareWriter().Format().FlashSetup({1}).Info().Write(0x40, "\x01\x02").End().Bytes);
    const QString sample = WriteFile(dir, "sample.dfw", Emu::SampleFirmwareFile(Emu::SampleFirmwareImage(1024)));

    struct Case {
        const char* name;
        Road road;
        std::function<void(TRoadBench&)> setUp;
        TRoadCause cause;
        const char* trace;
        QStringList errors;
        QString lamp;                                // panel 0 afterwards
        std::function<void(TRoadBench&)> check;      // anything else the row shows
    };
    const Case cases[] = {
        {"user import, no device", Road::UserImport, [](TRoadBench& b) { b.Bridge.Unplug(0); },
         TRoadCause::NoDevice, "E", {RoadText::CouldNotConnect}, NoConnection,
         [](TRoadBench& b) {
             EXPECT_EQ(b.Host.Status.Panels[1], "No device.");
             EXPECT_EQ(b.Host.Status.Panels[2], "Serial number:");
             EXPECT_EQ(b.Host.Status.Panels[3], "Version:");
             EXPECT_EQ(b.ConnectState, 0);
         }},
        {"silent import, no device", Road::SilentImport, [](TRoadBench& b) { b.Bridge.Unplug(0); },
         TRoadCause::NoDevice, "E", {}, NoConnection, {}},
        {"user import, silent 'e'", Road::UserImport,
         [](TRoadBench& b) { b.Controller().AddFaults("silence:e"); },
         TRoadCause::NoDevice, "E O e5", {RoadText::CouldNotConnect}, NoConnection,
         [](TRoadBench& b) { EXPECT_TRUE(b.Devices.IsOpen(0)) << "the slot stays open"; }},
        {"user import", Road::UserImport, {}, TRoadCause::Done, "E O e k25 d", {}, Connected,
         [](TRoadBench& b) {
             EXPECT_EQ(b.Host.Status.Panels[1], "Dravelmont SC");
             EXPECT_EQ(b.Host.Status.Panels[2], "Serial number: 20050417");
             EXPECT_EQ(b.Host.Status.Panels[3], "Version: 2.4");
             EXPECT_EQ(b.Host.Readouts.UserCounter, "42");
             EXPECT_EQ(b.ConnectState, 2);
         }},
        {"user import, incomplete read", Road::UserImport,
         [](TRoadBench& b) {
             b.Controller().AddFaults("short:k@4");
             b.Host.Settings = Edited();
             b.Modified = true;
             b.Host.Answers = {false}; // do not save
         },
         TRoadCause::ReadIncomplete, "E O e k4 d", {RoadText::ReadError}, Connected,
         [](TRoadBench& b) {
             EXPECT_TRUE(b.Host.Settings == Edited()) << "the controls keep their values";
             EXPECT_TRUE(b.Modified);
             EXPECT_EQ(b.Host.Decodes, 0);
         }},
        {"user import, ADC factor 0", Road::UserImport,
         [](TRoadBench& b) {
             b.Controller().SetEepromU16(33, 0);
             b.Host.Settings = Edited();
         },
         TRoadCause::Undecodable, "E O e k25 d", {RoadText::InvalidSettings}, Connected,
         [](TRoadBench& b) { EXPECT_TRUE(b.Host.Settings == Edited()) << "nothing decoded"; }},
        {"user import, save cancelled", Road::UserImport,
         [](TRoadBench& b) {
             b.Host.Settings = Edited();
             b.Modified = true;
             b.Host.SaveSucceeds = false;
         },
         TRoadCause::SaveCancelled, "E O e k25 d", {}, Connected,
         [](TRoadBench& b) {
             EXPECT_EQ(b.Host.Questions, QStringList{RoadText::SaveQuestion});
             EXPECT_TRUE(b.Host.Settings == Edited());
             EXPECT_TRUE(b.Modified);
         }},
        {"export", Road::Export,
         [](TRoadBench& b) { b.Host.Settings = Edited(); b.Modified = true; b.Host.Answers = {true, false}; },
         TRoadCause::Done, "E O e k25 e j25 d E O e k25 d", {}, Connected,
         [](TRoadBench& b) {
             EXPECT_EQ(b.Host.Questions, (QStringList{RoadText::ExportQuestion, RoadText::SaveQuestion}));
             EXPECT_FALSE(b.Modified);
             EXPECT_TRUE(b.Host.Settings == Edited()) << "decoded back from the controller";
             EXPECT_EQ(b.Controller().EepromU16(60), 125);
         }},
        {"export declined", Road::Export, [](TRoadBench& b) { b.Host.Answers = {false}; },
         TRoadCause::Declined, "", {}, NoConnection, {}},
        {"export, write refused at block 3", Road::Export,
         [](TRoadBench& b) { b.Controller().AddFaults("refuse:j@3"); b.Host.Settings = Edited(); b.Modified = true; b.Host.Answers = {true, false}; },
         TRoadCause::BlockFailed, "E O e k25 e j3 d E O e k25", {RoadText::WriteError}, Connected,
         [](TRoadBench& b) {
             EXPECT_TRUE(b.Modified) << "the edits exist nowhere else";
             EXPECT_EQ(b.Controller().EepromU16(60), 800) << "block 3 (offsets 48..63) was not written";
         }},
        {"export, controller keeps its old values", Road::Export,
         [](TRoadBench& b) { b.Controller().AddFaults("keep-old:j"); b.Host.Settings = Edited(); },
         TRoadCause::Mismatch, "E O e k25 e j25 d E O e k25 d", {RoadText::WriteError}, Connected,
         [](TRoadBench& b) {
             EXPECT_TRUE(b.Modified);
             EXPECT_TRUE(b.Host.Settings == Edited()) << "not overwritten by what the controller holds";
         }},
        {"export, incomplete read before writing", Road::Export,
         [](TRoadBench& b) { b.Controller().AddFaults("silence:k@7"); },
         TRoadCause::ReadIncomplete, "E O e k7 E O e k25", {RoadText::WriteError}, Connected,
         [](TRoadBench& b) { EXPECT_EQ(b.Controller().Calls('j'), 0); }},
        {"export, detection dialog cancelled", Road::Export, [](TRoadBench& b) { b.Bridge.Unplug(0); },
         TRoadCause::Declined, "E", {}, NoConnection,
         [](TRoadBench& b) { EXPECT_EQ(b.Host.Detections, 1); }},
        {"export after the detection dialog", Road::Export,
         [](TRoadBench& b) {
             b.Bridge.Unplug(0);
             b.Host.Detect = [&b](TUSBDevices& devices, int speed) {
                 b.Bridge.Replug(0);
                 return devices.Enumerate() > 0 && devices.Open(0, speed);
             };
         },
         TRoadCause::Done, "E E O E O e k25 e j25 d E O e k25 d", {}, Connected, {}},
        {"update, invalid file", Road::Update, [&](TRoadBench& b) { b.Host.FirmwarePath = invalid; },
         TRoadCause::FirmwareInvalid, "", {RoadText::InvalidFirmware(invalid)}, NoConnection,
         [](TRoadBench& b) { EXPECT_EQ(b.Host.ProgressShows, 0); }},
        {"update, file dialog cancelled", Road::Update, {}, TRoadCause::Declined, "", {}, NoConnection, {}},
        {"update, the walk's example", Road::Update,
         [&](TRoadBench& b) { b.Host.FirmwarePath = example; b.Controller().EnterBootLoader(); },
         TRoadCause::Done, "E O e k25 e g j d E O e k25 d", {}, Connected,
         [](TRoadBench& b) {
             EXPECT_EQ(b.Host.ProgressIndexes, (std::vector<int>{0, 1, 2, 1, 2, 3, 4}));
             EXPECT_EQ(b.Host.ProgressCount, 5);
             EXPECT_EQ(b.Host.ProgressText, RoadText::Programming);
             EXPECT_FALSE(b.Host.ProgressVisible);
         }},
        {"update, magic 0xB002", Road::Update,
         [&](TRoadBench& b) { b.Host.FirmwarePath = sample; b.Controller().AddFaults("bad-magic:e"); },
         TRoadCause::FirmwareFailed, "E O e k25 e E O e k25 d", {RoadText::UpdateError}, Connected,
         [](TRoadBench& b) { EXPECT_FALSE(b.Host.ProgressVisible); }},
        {"update, no device at the start", Road::Update,
         [&](TRoadBench& b) {
             b.Host.FirmwarePath = sample;
             b.Bridge.Unplug(0);
             b.Host.Detect = [](TUSBDevices&, int) { return true; }; // OK with nothing open
         },
         TRoadCause::FirmwareFailed, "E E", {RoadText::UpdateError, RoadText::CouldNotConnect}, NoConnection, {}},
        {"update", Road::Update, [&](TRoadBench& b) { b.Host.FirmwarePath = sample; },
         TRoadCause::Done, "E O e k25 e f k g h j64 d E O e k25 d", {}, Connected,
         [](TRoadBench& b) {
             EXPECT_EQ(b.Host.ProgressCount, 7 + 64 + 1);
             const auto& flash = b.Controller().Flash;
             const QByteArray image = Emu::SampleFirmwareImage(1024);
             int differing = 0;
             for (int i = 0; i < image.size(); ++i)
                 differing += flash[size_t(i)] != uint8_t(image[i]) ? 1 : 0;
             EXPECT_EQ(differing, 4) << "all but the kept bytes";
             for (int i = 0; i < 4; ++i)
                 EXPECT_EQ(flash[Emu::FirmwareSample::KeepAddress + size_t(i)], 0xFF) << "kept as the device held it";
         }},
        {"close with the slot open", Road::Close, [](TRoadBench& b) { b.Roads.Import(false); b.Trace.Clear(); },
         TRoadCause::Done, "d", {}, Connected, {}},
        {"close with no slot open", Road::Close, {}, TRoadCause::Done, "", {}, NoConnection, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRoadBench b;
        if (c.setUp)
            c.setUp(b);
        const auto before = b.Controller().Eeprom;
        const TRoadCause cause = RunRoad(b, c.road);
        EXPECT_EQ(RoadCauseText(cause), RoadCauseText(c.cause));
        EXPECT_EQ(b.Trace.Trace().toStdString(), c.trace);
        EXPECT_EQ(b.Host.Errors, c.errors);
        EXPECT_EQ(b.Host.Status.Panels[0], c.lamp);
        EXPECT_EQ(b.Host.BusyDepth, 0) << "the hourglass is back";
        EXPECT_FALSE(b.Host.BusyAtMessage);
        EXPECT_FALSE(b.Roads.Running());
        for (int i = 0; i < EEPromImageSize; ++i) {
            if (!CodedByte(i)) {
                EXPECT_EQ(b.Controller().Eeprom[size_t(i)], before[size_t(i)]) << "byte " << i;
            }
        }
        if (c.check)
            c.check(b);
    }
}

TEST(DeviceRoads, ADeviceChangeDuringAnUpdateWaitsUntilTheUpdateEnds)
{
    QTemporaryDir dir;
    const QString sample = WriteFile(dir, "sample.dfw", Emu::SampleFirmwareFile(Emu::SampleFirmwareImage(512)));
    TRoadBench b(2);
    b.Host.FirmwarePath = sample;
    b.Host.OnProgress = [&b](int index) {
        if (index == 5) {
            b.Bridge.Unplug(1); // another controller goes
            b.Roads.DeviceChanged();
        }
    };
    EXPECT_EQ(RoadCauseText(b.Roads.Update()), RoadCauseText(TRoadCause::Done));
    EXPECT_EQ(b.Trace.Trace().toStdString(), "E O e k25 e f k g h j32 d E O e k25 d E")
        << "one presence check, after the road";
    EXPECT_TRUE(b.Devices.IsOpen(0)) << "slot 0's own controller is still there";
    EXPECT_FALSE(b.Roads.ChangePending());
}

TEST(DeviceRoads, UnpluggingClosesTheSlotButLeavesTheLamp)
{
    TRoadBench b;
    ASSERT_EQ(RoadCauseText(b.Roads.Import(true)), RoadCauseText(TRoadCause::Done));
    b.Trace.Clear();
    b.Roads.DeviceChanged();
    EXPECT_TRUE(b.Devices.IsOpen(0)) << "a change elsewhere";
    b.Bridge.Unplug(0);
    b.Roads.DeviceChanged();
    EXPECT_FALSE(b.Devices.IsOpen(0));
    EXPECT_EQ(b.ConnectState, 2) << "the next road finds out";
    EXPECT_EQ(b.Host.Status.Panels[0], Connected);
    b.Trace.Clear();
    b.Roads.DeviceChanged();
    EXPECT_EQ(b.Trace.Trace().toStdString(), "") << "no slot open: nothing to check";
}

TEST(DeviceRoads, UnpluggedMidExportEndsInTheWriteError)
{
    TRoadBench b;
    b.Controller().AddFaults("unplug:j@5");
    b.Host.Settings = Edited();
    b.Modified = true;
    b.Host.Answers = {true, false};
    EXPECT_EQ(RoadCauseText(b.Roads.Export()), RoadCauseText(TRoadCause::BlockFailed));
    EXPECT_EQ(b.Host.Errors, QStringList{RoadText::WriteError});
    EXPECT_EQ(b.Host.Status.Panels[0], NoConnection) << "the silent import after the failure";
    EXPECT_TRUE(b.Modified);
}

TEST(DeviceRoads, InfoPageTalksToTheDeviceInItsOrder)
{
    TRoadBench b;
    EXPECT_FALSE(FetchDeviceInfo(&b.Devices).has_value());
    EXPECT_EQ(FetchEEPromImage(&b.Devices), nullptr);
    EXPECT_EQ(b.Trace.Trace().toStdString(), "") << "slot 0 closed: nothing sent";
    EXPECT_EQ(DeviceInfoRows(nullptr).front().first, "No device detected.");
    ASSERT_EQ(EEPromRows(nullptr).size(), 1u);

    b.Roads.Import(false);
    b.Trace.Clear();
    const auto info = FetchDeviceInfo(&b.Devices);
    const auto image = FetchEEPromImage(&b.Devices);
    EXPECT_EQ(b.Trace.Trace().toStdString(), "e d e k25 d");
    ASSERT_TRUE(info.has_value());
    ASSERT_NE(image, nullptr);
    const TInfoRows device = DeviceInfoRows(&*info);
    ASSERT_EQ(device.size(), 8u);
    EXPECT_EQ(device[2].second, "1.2");
    EXPECT_EQ(device[3].second, "B001");
    EXPECT_EQ(device[4].second, "AtMega16");
    EXPECT_EQ(device[6].second, "2.4");
    EXPECT_EQ(device[7].second, "2005");
    const TInfoRows eeprom = EEPromRows(image.get());
    ASSERT_EQ(eeprom.size(), 19u);
    EXPECT_EQ(eeprom[2], std::make_pair(QStringLiteral("Signal oben min"), QStringLiteral("12000")));
    EXPECT_EQ(eeprom[7], std::make_pair(QStringLiteral("Signal deadband"), QStringLiteral("4")));
    EXPECT_EQ(eeprom[18].first, "Temp Max Count");

    b.Controller().AddFaults("silence:k@52"); // the second block of this third read
    b.Trace.Clear();
    EXPECT_TRUE(FetchDeviceInfo(&b.Devices).has_value());
    EXPECT_EQ(FetchEEPromImage(&b.Devices), nullptr);
    EXPECT_EQ(b.Trace.Trace().toStdString(), "e d e k2 d") << "a failing block ends the read";
}
