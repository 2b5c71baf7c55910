// The USB import dialog over the in-process controller. Its timers are ticked by hand; the
// bridge's clock is virtual.
#include "devicelink/Usbsupport.h"
#include "emulator/EmulatedBridgeLibrary.h"
#include "framework/ui/MessageBox.h"
#include "tests/import/support/CursorAtMessages.h"
#include "tests/import/support/ViewerFolder.h"
#include "tests/support/ChildTest.h"
#include "tests/support/RunBytes.h"
#include "viewer/USBImport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

std::vector<Emu::RawRecord> Records(int n)
{
    std::vector<Emu::RawRecord> r;
    for (int k = 0; k < n; ++k)
        r.push_back({uint16_t(k % 1024), uint16_t(500 + k % 100), uint16_t(60 + k % 300), int16_t(k % 200 - 100)});
    return r;
}

struct UsbDialog : ::testing::Test {
    ViewerFolder folder;
    Emu::EmulatedBridgeLibrary lib{1};
    Emu::EmulatedBridgeLibrary::ScopedDefault useEmulator{lib};
    Msg::ScopedAnswerer answers;
    TUSBImportDlg dlg;

    void SetUp() override
    {
        lib.Pacing = false;
        lib.Device(0).UseRecords(Records(51 * 3), {50, 1000});
    }
    QString Status() const { return dlg.findChild<QLabel*>("StatusL")->text(); }
    QComboBox* Devices() const { return dlg.findChild<QComboBox*>("DeviceCB"); }
    QToolButton* Retry() const { return dlg.findChild<QToolButton*>("RetrySB"); }
    QTimer* Data() const { return dlg.findChild<QTimer*>("DataTimer"); }
    // Ticks the data timer as long as it runs.
    void Transfer(int limit = 1000)
    {
        for (int i = 0; i < limit && Data()->isActive(); ++i)
            dlg.DataTimerTimer();
    }
};

TEST_F(UsbDialog, CompletedImportIsWrittenAndReported)
{
    dlg.show();
    EXPECT_EQ(Devices()->count(), 1);
    EXPECT_EQ(Status(), "Reading data...");
    EXPECT_EQ(dlg.ImportFailed, 1);
    EXPECT_FALSE(Devices()->isEnabled());
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dlg.findChild<QTimer*>("FlowControl")->isActive());
    EXPECT_EQ(dlg.findChild<QTimer*>("FlowControl")->interval(), 3000);
    EXPECT_EQ(Data()->interval(), 1);
    Transfer();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.ImportFailed, 0);
    EXPECT_EQ(dlg.findChild<QProgressBar*>("ProgressBar")->value(), 100);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(answers.Requests().empty());
    EXPECT_FALSE(lib.IsOpen(0));
    EXPECT_EQ(lib.Device(0).Calls('d'), 1);
    const QByteArray file = folder.ImportBytes();
    EXPECT_EQ(ReadAt<int32_t>(file, 8), 152);
    EXPECT_DOUBLE_EQ(ReadAt<double>(file, 87), 153 * 16.384 * 0.001);
}

TEST_F(UsbDialog, FailedSaveKeepsTheImportFailed)
{
    ASSERT_TRUE(folder.BlockDataFolder());
    CursorAtMessages cursor;
    dlg.show();
    Transfer();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.ImportFailed, 1);
    EXPECT_EQ(answers.LastText(), "Failure saving data!");
    EXPECT_EQ(cursor.HourglassShown, std::vector<bool> {false}) << "the cursor is back before the message";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(UsbDialog, AClosedDataFolderFailsTheSaveAndKeepsTheOlderImportWhole)
{
    if (!ChildTest::RunsHereUnprivileged())
        return;
    // The older import could be written in place; a run never is.
    const QByteArray older = RunBytes::Zvr(RunBytes::Ramp(5), {});
    {
        QFile f(folder.ImportFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(older);
    }
    const QString data = QFileInfo(folder.ImportFile()).absolutePath();
    ASSERT_TRUE(QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner));
    struct Reopen {
        QString path;
        ~Reopen() { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    } reopen {data};
    {
        QFile probe(data + "/probe");
        if (probe.open(QIODevice::WriteOnly))
            GTEST_SKIP() << "this file system ignores folder permissions";
    }
    dlg.show();
    Transfer();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.ImportFailed, 1);
    EXPECT_EQ(answers.LastText(), "Failure saving data!");
    EXPECT_EQ(folder.ImportBytes(), older);
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList {"Last Import.zvr"}) << "no temporary file is left";
}

TEST_F(UsbDialog, NoBridge)
{
    Emu::EmulatedBridgeLibrary none(0);
    Emu::EmulatedBridgeLibrary::ScopedDefault useNone(none);
    dlg.show();
    EXPECT_EQ(Status(), "No devices detected.");
    EXPECT_FALSE(Devices()->isEnabled());
    EXPECT_FALSE(Retry()->isEnabled());
    dlg.hide();
    EXPECT_EQ(dlg.ImportFailed, 1);
    EXPECT_FALSE(QFile::exists(folder.ImportFile()));
}

TEST_F(UsbDialog, ConnectFailuresAreWorded)
{
    struct Case {
        const char* faults;
        uint16_t count;
        const char* message;
        const char* status;
    } cases[] = {
        {"silence:e", 3, "Connection failure!", "Failure! Check connection and/or select alternative device and retry."},
        {"", 0, "Data storage empty!", "Failure! Data storage empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        lib.Device(0).ClearFaults();
        ASSERT_TRUE(lib.Device(0).AddFaults(c.faults));
        lib.Device(0).SetEepromU16(0x1F, c.count);
        answers.Clear();
        dlg.show();
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests()[0].text, c.message);
        EXPECT_EQ(answers.Requests()[0].caption, "Error");
        EXPECT_EQ(Status(), c.status);
        EXPECT_TRUE(Devices()->isEnabled());
        EXPECT_TRUE(Retry()->isEnabled());
        EXPECT_FALSE(Data()->isActive());
        EXPECT_FALSE(lib.IsOpen(0));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        dlg.hide();
        EXPECT_EQ(dlg.ImportFailed, 1);
    }
}

TEST_F(UsbDialog, WatchdogEndsAStalledTransfer)
{
    struct Case {
        const char* faults;
        const char* message;
        const char* status;
    } cases[] = {
        {"refuse:l@1", "Device not found!", "Failure! Check connection and/or select alternative device and retry."},
        {"refuse:l@3", "Datastream interrupted", "Failure! The datastream was interrupted, retry to import."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults);
        Emu::EmulatedBridgeLibrary l(1);
        l.Pacing = false;
        l.Device(0).UseRecords(Records(51 * 3), {50, 1000});
        ASSERT_TRUE(l.Device(0).AddFaults(c.faults));
        Emu::EmulatedBridgeLibrary::ScopedDefault use(l);
        answers.Clear();
        dlg.show();
        Transfer();
        EXPECT_TRUE(dlg.isVisible());
        dlg.FlowControlTimer();
        EXPECT_TRUE(answers.Requests().empty());
        dlg.FlowControlTimer();
        EXPECT_EQ(answers.LastText(), c.message);
        EXPECT_EQ(Status(), c.status);
        EXPECT_FALSE(dlg.findChild<QTimer*>("FlowControl")->isActive());
        EXPECT_TRUE(Retry()->isEnabled());
        dlg.hide();
        EXPECT_EQ(dlg.ImportFailed, 1);
    }
}

TEST_F(UsbDialog, EscapeMidTransferWritesWhatArrived)
{
    dlg.show();
    dlg.DataTimerTimer();
    dlg.DataTimerTimer();
    QTest::keyClick(Devices(), Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.ImportFailed, 1);
    EXPECT_EQ(ReadAt<int32_t>(folder.ImportBytes(), 8), 101);
    EXPECT_EQ(lib.Device(0).Calls('d'), 1);
}

TEST_F(UsbDialog, RetryOpensTheDeviceNowChosen)
{
    lib.AddDevice("Second bridge");
    lib.Device(1).UseRecords(Records(51), {50, 1000});
    ASSERT_TRUE(lib.Device(0).AddFaults("silence:e"));
    dlg.show();
    ASSERT_EQ(answers.LastText(), "Connection failure!");
    Devices()->setCurrentIndex(1);
    QTest::keyClick(&dlg, Qt::Key_Return); // Enter presses the retry button
    EXPECT_TRUE(lib.IsOpen(1));
    EXPECT_FALSE(lib.IsOpen(0));
    Transfer();
    EXPECT_EQ(dlg.ImportFailed, 0);
    EXPECT_EQ(ReadAt<int32_t>(folder.ImportBytes(), 8), 50);
}

} // namespace
