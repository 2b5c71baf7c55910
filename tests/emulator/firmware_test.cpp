// The emulator's sample firmware update and hand-written ".dfw" files, programmed through the
// real firmware walk and device table into the emulated boot loader, then read back by 'k'.
#include "devicelink/Communication.h"
#include "devicelink/Usbsupport.h"
#include "emulator/EmulatedBridgeLibrary.h"
#include "emulator/Firmware.h"
#include "support/EmulatedLink.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

bool Load(TBootFormat& firmware, QByteArray bytes)
{
    QBuffer stream(&bytes);
    return stream.open(QIODevice::ReadOnly) && firmware.LoadFromStream(stream);
}

struct Link : EmulatedLink {
    // The flash as the host reads it back through the boot loader.
    QByteArray ReadBack(int size)
    {
        const uint8_t enter[ValueRequestSize] = {0, 0};
        uint8_t status = 1;
        if (!Devices.RunCommand(0, 'f', &status, enter) || status != 0)
            return {};
        QByteArray flash;
        for (int at = 0; at < size; at += 16) {
            const int n = std::min(16, size - at);
            uint8_t buffer[MemoryReadReplySize] = {uint8_t(at), uint8_t(at >> 8), uint8_t(n), 0};
            if (!Devices.RunCommand(0, 'k', buffer, buffer))
                return {};
            flash.append(reinterpret_cast<const char*>(buffer + 4), n);
        }
        Devices.RunCommand(0, 'd', nullptr, nullptr);
        return flash;
    }
};

} // namespace

TEST(SampleFirmware, ProgramsTheImageAndKeepsTheDevicesCalibrationBytes)
{
    const QByteArray image = Emu::SampleFirmwareImage();
    ASSERT_EQ(image.size(), 16384);
    TBootFormat firmware;
    ASSERT_TRUE(Load(firmware, Emu::SampleFirmwareFile(image)));
    EXPECT_EQ(firmware.Count(), 7 + 1024 + 1);

    Link link;
    const uint8_t calibration[4] = {0x11, 0x22, 0x33, 0x44};
    std::copy(calibration, calibration + 4, link.Controller().Flash.begin() + Emu::FirmwareSample::KeepAddress);
    link.Controller().Flash[20000] = 0x5A; // past the image: the erase clears it
    const auto eeprom = link.Controller().Eeprom;
    ASSERT_TRUE(link.Connect());
    ASSERT_TRUE(firmware.Program(&link.Devices, 0));
    EXPECT_FALSE(link.Controller().BootLoaderMode()) << "501 ends with 'd'";
    EXPECT_EQ(link.Controller().BootValue, Emu::FirmwareSample::BootValue);

    QByteArray expected = image;
    for (int i = 0; i < 4; ++i)
        expected[int(Emu::FirmwareSample::KeepAddress) + i] = char(calibration[i]);
    const QByteArray back = link.ReadBack(image.size());
    EXPECT_TRUE(back == expected) << "flash read back differs from the file's bytes";
    EXPECT_EQ(link.Controller().Flash[20000], 0xFF);
    EXPECT_EQ(link.Controller().Eeprom, eeprom) << "the settings are another memory";
}

TEST(SampleFirmware, AFaultAtAChosenRecordStopsProgrammingThere)
{
    struct Case {
        const char* name;
        const char* rules;
        int writes; // 'j' requests the controller saw
    };
    // Records: 500, 508, 502 'f', 507 'k', 503 'g', 504 'h', 506, 505 x 32, 501.
    const Case cases[] = {
        {"status of 'f'", "refuse:f", 0},
        {"status of 'g'", "refuse:g", 0},
        {"status of 'h'", "refuse:h", 0},
        {"magic", "bad-magic:e", 0},
        {"write refused at the third piece", "refuse:j@3", 3},
        {"silent at the second piece", "silence:j@2", 2},
        {"save read short", "short:k@1", 0},
    };
    const QByteArray file = Emu::SampleFirmwareFile(Emu::SampleFirmwareImage(512));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBootFormat firmware;
        ASSERT_TRUE(Load(firmware, file));
        Link link;
        ASSERT_TRUE(link.Controller().AddFaults(QString::fromLatin1(c.rules)));
        ASSERT_TRUE(link.Connect());
        EXPECT_FALSE(firmware.Program(&link.Devices, 0));
        EXPECT_EQ(link.Controller().Calls('j'), c.writes);
        EXPECT_EQ(link.Controller().Calls('d'), 0) << "501 was never reached";
    }
}

TEST(FirmwareWriter, RecordsCarryTheirBigEndianLayout)
{
    Emu::FirmwareWriter w;
    w.Format(1).Write(0x0102, QByteArray("\xAA\xBB", 2)).End();
    const QByteArray expected = QByteArray::fromHex("01F4000400010000"
                                                    "01F90010" "00000102" "00000002" "000000AA" "000000BB"
                                                    "01F50000");
    EXPECT_EQ(w.Bytes.toHex(), expected.toHex());
    TBootFormat firmware;
    ASSERT_TRUE(Load(firmware, w.Bytes));
    ASSERT_EQ(firmware.Count(), 3);
    EXPECT_EQ(firmware.Item(1).Long(0), 0x0102u);
    EXPECT_EQ(firmware.Item(1).Long(3), 0xBBu);
}
