// The RS-232 import dialog with a scripted logger behind its port; timers ticked by hand.
#include "framework/ui/MessageBox.h"
#include "framework/IniFile.h"
#include "runs/KalvoOptions.h"
#include "tests/import/support/CursorAtMessages.h"
#include "tests/import/support/FakeLogger.h"
#include "tests/import/support/ViewerFolder.h"
#include "viewer/RS232Kalvo.h"
#include "viewer/core/LoggerPort.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QByteArray Header(uint8_t z, uint16_t d, uint16_t n)
{
    const char h[6] = {'F', char(z), char(d >> 8), char(d & 0xFF), char(n >> 8), char(n & 0xFF)};
    return QByteArray(h, 6);
}

struct Rs232Dialog : ::testing::Test {
    ViewerFolder folder;
    Msg::ScopedAnswerer answers;
    TRS232KalvoDlg dlg;
    FakeLogger* logger = nullptr;
    QByteArray savedPorts = qgetenv("DRAVELMONT_PORTS");

    void SetUp() override
    {
        qputenv("DRAVELMONT_PORTS", "/tmp/logger-a:/tmp/logger-b");
        auto fake = std::make_unique<FakeLogger>();
        logger = fake.get();
        dlg.nrComm = std::move(fake);
        dlg.Sleep = nullptr;
        logger->Header = Header(0x32, 0, 2);
        logger->Blocks = {SerialBlock(0), SerialBlock(60), SerialBlock(120)};
    }
    void TearDown() override { qputenv("DRAVELMONT_PORTS", savedPorts); }
    QString Status() const { return dlg.findChild<QLabel*>("StatusL")->text(); }
    QComboBox* Ports() const { return dlg.findChild<QComboBox*>("PortCB"); }
    QToolButton* Retry() const { return dlg.findChild<QToolButton*>("RetrySB"); }
    QTimer* Data() const { return dlg.findChild<QTimer*>("DataTimer"); }
    void Transfer(int limit = 100)
    {
        for (int i = 0; i < limit && Data()->isActive(); ++i)
            dlg.DataTimerTimer();
    }
};

TEST_F(Rs232Dialog, ListsPortsByPathAndPicksTheSavedOne)
{
    folder.Global->Options->COMPort = "/TMP/LOGGER-B";
    dlg.show();
    const QStringList listed = LoggerPortList();
    ASSERT_EQ(Ports()->count(), listed.size());
    EXPECT_EQ(listed.mid(listed.size() - 2), (QStringList{"/tmp/logger-a", "/tmp/logger-b"}));
    EXPECT_EQ(Ports()->currentText(), "/tmp/logger-b");
    EXPECT_EQ(logger->OpenedName, "/tmp/logger-b");
    EXPECT_FALSE(Ports()->isEnabled());
    EXPECT_FALSE(Retry()->isEnabled());
    dlg.hide();

    // Without a match the first entry is taken.
    folder.Global->Options->COMPort = "COM1";
    dlg.show();
    EXPECT_EQ(Ports()->currentIndex(), 0);
    dlg.hide();
}

TEST_F(Rs232Dialog, NoPorts)
{
    dlg.PortList = [] { return QStringList(); };
    dlg.show();
    EXPECT_EQ(Status(), "No ports available.");
    EXPECT_EQ(Ports()->count(), 0);
    EXPECT_TRUE(Ports()->isEnabled());
    EXPECT_FALSE(Retry()->isEnabled());
    EXPECT_TRUE(logger->Sent.isEmpty());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.ImportFailed, 1);
    EXPECT_FALSE(QFile::exists(folder.ImportFile()));
}

TEST_F(Rs232Dialog, CompletedImport)
{
    dlg.show();
    EXPECT_EQ(Status(), "Connecting to device...");
    EXPECT_EQ(Data()->interval(), 50);
    EXPECT_EQ(dlg.findChild<QTimer*>("FlowControl")->interval(), 3000);
    EXPECT_TRUE(dlg.findChild<QTimer*>("FlowControl")->isActive());
    dlg.DataTimerTimer();
    EXPECT_EQ(Status(), "Reading data...");
    EXPECT_EQ(Data()->interval(), 2);
    dlg.DataTimerTimer();
    EXPECT_EQ(dlg.findChild<QProgressBar*>("ProgressBar")->value(), 50);
    Transfer();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.ImportFailed, 0);
    EXPECT_EQ(logger->Sent, "FDDD");
    EXPECT_FALSE(logger->IsOpen());
    const QByteArray file = folder.ImportBytes();
    EXPECT_EQ(ReadAt<int32_t>(file, 8), 101);
    EXPECT_DOUBLE_EQ(ReadAt<double>(file, 87), 103 * 16.384 * 0.001);
    EXPECT_TRUE(answers.Requests().empty());
}

// Records what the status label and the progress bar showed each time they were painted.
struct PaintLog : QObject {
    QString Status;
    int Progress = -1;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (auto* label = qobject_cast<QLabel*>(watched))
                Status = label->text();
            else if (auto* bar = qobject_cast<QProgressBar*>(watched))
                Progress = bar->value();
        }
        return false;
    }
};

TEST_F(Rs232Dialog, ReadingAndProgressArePaintedBeforeEachPause)
{
    // The pause blocks the window: what is only set then shows after the transfer.
    folder.Global->Options->Delay = 40;
    using Shown = std::pair<std::string, int>; // printable when they differ
    std::vector<Shown> setAtPause, paintedAtPause;
    auto* label = dlg.findChild<QLabel*>("StatusL");
    auto* bar = dlg.findChild<QProgressBar*>("ProgressBar");
    PaintLog painted;
    label->installEventFilter(&painted);
    bar->installEventFilter(&painted);
    dlg.Sleep = [&](int ms) {
        if (ms == 40) {
            setAtPause.emplace_back(Status().toStdString(), bar->value());
            paintedAtPause.emplace_back(painted.Status.toStdString(), painted.Progress);
        }
    };
    dlg.show();
    QCoreApplication::processEvents(); // the window's first paint, before the header comes
    Transfer();
    EXPECT_EQ(dlg.ImportFailed, 0);
    // After the header, then after each of the two blocks; the pause comes before each 'D'.
    const std::vector<Shown> expected = {{"Reading data...", 0}, {"Reading data...", 50}, {"Reading data...", 100}};
    EXPECT_EQ(setAtPause, expected);
    EXPECT_EQ(paintedAtPause, expected);
    label->removeEventFilter(&painted);
    bar->removeEventFilter(&painted);
}

TEST_F(Rs232Dialog, EscapeMidTransferWritesWhatArrived)
{
    dlg.show();
    dlg.DataTimerTimer(); // header
    dlg.DataTimerTimer(); // first block
    QTest::keyClick(Ports(), Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.ImportFailed, 1);
    EXPECT_FALSE(logger->IsOpen());
    EXPECT_FALSE(Data()->isActive());
    EXPECT_FALSE(dlg.findChild<QTimer*>("FlowControl")->isActive());
    EXPECT_EQ(ReadAt<int32_t>(folder.ImportBytes(), 8), 50);
    EXPECT_TRUE(answers.Requests().empty());
}

TEST_F(Rs232Dialog, FailedSaveKeepsTheImportFailed)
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

TEST_F(Rs232Dialog, LastBlockUnansweredIsAnInterruption)
{
    logger->Blocks.pop_back();
    dlg.show();
    Transfer(10);
    EXPECT_TRUE(dlg.isVisible());
    dlg.FlowControlTimer();
    dlg.FlowControlTimer();
    EXPECT_EQ(answers.LastText(), "Datastream interrupted");
    EXPECT_EQ(Status(), "Failure! The datastream was interrupted, retry to import.");
    EXPECT_TRUE(Ports()->isEnabled());
    EXPECT_TRUE(Retry()->isEnabled());
    dlg.hide();
    EXPECT_EQ(dlg.ImportFailed, 1);
    EXPECT_EQ(ReadAt<int32_t>(folder.ImportBytes(), 8), 101); // written, not to be loaded
}

TEST_F(Rs232Dialog, SilentLoggerAndUnavailablePort)
{
    logger->Header.clear();
    dlg.show();
    dlg.DataTimerTimer();
    dlg.FlowControlTimer();
    EXPECT_EQ(answers.LastText(), "Device not found!");
    EXPECT_EQ(Status(), "Failure! Check connection and/or select alternative COM-Port and retry.");

    logger->Openable = false;
    answers.Clear();
    Retry()->click();
    EXPECT_EQ(answers.LastText(), "Port unavailable!");
    EXPECT_EQ(answers.Requests()[0].caption, "Error");
    EXPECT_EQ(Status(), "Failure! Check connection and/or select alternative COM-Port and retry.");
    EXPECT_TRUE(Retry()->isEnabled());
    dlg.hide();
    EXPECT_EQ(dlg.ImportFailed, 1);
}

TEST_F(Rs232Dialog, EmptyLoggerClosesSilently)
{
    logger->Header = Header(0, 1000, 0);
    dlg.show();
    dlg.DataTimerTimer();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.ImportFailed, 1);
    EXPECT_TRUE(answers.Requests().empty());
    EXPECT_FALSE(QFile::exists(folder.ImportFile()));
}

TEST_F(Rs232Dialog, ChoosingAPortSavesItAtOnce)
{
    logger->Openable = false;
    dlg.show();
    emit Ports()->activated(1);
    EXPECT_EQ(folder.Global->Options->COMPort, Ports()->itemText(1));
    EXPECT_EQ(TIniFile(TKalvoOptions::FileName()).ReadString("Device", "COMPort", ""), Ports()->itemText(1));
    dlg.hide();
}

} // namespace
