// The whole-file firmware check against ".dfw" files written by the emulator's record writer.
#include "devicelink/Communication.h"
#include "emulator/Firmware.h"
#include "settings/core/FirmwareCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Emu::FirmwareWriter;

TEST(FirmwareCheck, OnlyACompleteFileInTheRecordOrderPasses)
{
    const QByteArray piece("\x01\x02\x03\x04", 4);
    struct Case {
        const char* name;
        QByteArray file;
        TFirmwareFault fault;
        int record;
    };
    const Case cases[] = {
        {"sample update", Emu::SampleFirmwareFile(Emu::SampleFirmwareImage(512)), TFirmwareFault::None, -1},
        {"smallest", FirmwareWriter().Format().Info().End().Bytes, TFirmwareFault::None, -1},
        {"one byte", QByteArray(1, '\x01'), TFirmwareFault::NotLoaded, -1},
        {"empty", QByteArray(), TFirmwareFault::NotLoaded, -1},
        {"truncated payload", FirmwareWriter().Format().Info().End().Bytes.chopped(3), TFirmwareFault::NotLoaded, -1},
        {"unknown type", FirmwareWriter().Format().Raw(499, {}).End().Bytes, TFirmwareFault::NotLoaded, -1},
        {"only type 0", FirmwareWriter().Raw(0, {}).Raw(0, {}).Bytes, TFirmwareFault::NoFormatFirst, 0},
        {"508 first", FirmwareWriter().Info().Format().End().Bytes, TFirmwareFault::NoFormatFirst, 0},
        {"format 2", FirmwareWriter().Format(2).Info().End().Bytes, TFirmwareFault::WrongFormat, 0},
        {"second 500", FirmwareWriter().Format().Info().Format().End().Bytes, TFirmwareFault::FormatRepeated, 2},
        {"no 501", FirmwareWriter().Format().Info().Write(0, piece).Bytes, TFirmwareFault::NoEnd, 2},
        {"501 in the middle", FirmwareWriter().Format().Info().End().Write(0, piece).End().Bytes,
         TFirmwareFault::EndNotLast, 2},
        {"no 508", FirmwareWriter().Format().Value(1).Write(0, piece).End().Bytes, TFirmwareFault::NoInfo, -1},
        {"505 count above its values", FirmwareWriter().Format().Info().WriteCounted(0, 5, piece).End().Bytes,
         TFirmwareFault::CountTooLarge, 2},
        {"507 of 17 bytes", FirmwareWriter().Format().Info().Save(0, 17).End().Bytes, TFirmwareFault::CountTooLarge, 2},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("update.dfw"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        file.close();
        TBootFormat firmware;
        int record = 99;
        const TFirmwareFault fault = CheckFirmwareFile(path, firmware, &record);
        // The loader may refuse an oversized count itself; either way the file is rejected.
        if (c.fault == TFirmwareFault::CountTooLarge && fault == TFirmwareFault::NotLoaded)
            continue;
        EXPECT_EQ(int(fault), int(c.fault)) << qPrintable(FirmwareFaultText(fault));
        EXPECT_EQ(record, c.record);
    }
    TBootFormat firmware;
    EXPECT_EQ(int(CheckFirmwareFile(dir.filePath("missing.dfw"), firmware)), int(TFirmwareFault::NotLoaded));
}

TEST(FirmwareCheck, CountsThatTheLoaderTakesAreCheckedToo)
{
    // Records built in memory, as a loader that accepts more would hand them over.
    TBootFormat firmware;
    const uint8_t format[4] = {1, 0, 0, 0};
    firmware.Records.push_back(TBootFormat::NewRecord(500, 4, format));
    firmware.Records.push_back(TBootFormat::NewRecord(508, 28, nullptr));
    firmware.Records.push_back(TBootFormat::NewRecord(506, 8 + 4 * 2, nullptr));
    firmware.Records.back()->SetLong(1, 3); // three positions, two values
    firmware.Records.push_back(TBootFormat::NewRecord(501, 0, nullptr));
    int record = -1;
    EXPECT_EQ(int(CheckFirmware(firmware, &record)), int(TFirmwareFault::CountTooLarge));
    EXPECT_EQ(record, 2);
    firmware.Records[2]->SetLong(1, 0x10002); // only the low 16 bits count
    EXPECT_EQ(int(CheckFirmware(firmware, &record)), int(TFirmwareFault::None));
}
