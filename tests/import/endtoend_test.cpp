// End to end: the emulator program on pseudo-terminals, the real serial bridge and serial port,
// the real import dialogs, and the run that lands in "Data/Last Import.zvr".
#include "devicelink/BridgeLibrary.h"
#include "devicelink/SerialBridgeLibrary.h"
#include "framework/ui/MessageBox.h"
#include "tests/import/support/ViewerFolder.h"
#include "framework/ui/Application.h"
#include "runs/Global.h"
#include "viewer/KalvoWindows.h"
#include "viewer/RS232Kalvo.h"
#include "viewer/Show.h"
#include "viewer/USBImport.h"

#include <QApplication>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#ifdef CONTROLLER_EMULATOR

namespace {

constexpr int Samples = 101; // with the record the import skips, exactly two blocks

void Put32(QByteArray& b, int offset, int32_t v) { std::memcpy(b.data() + offset, &v, 4); }
void Put16(QByteArray& b, int offset, int16_t v) { std::memcpy(b.data() + offset, &v, 2); }

// Sample k of the run, each value one the logger can record with zero offset 50 and divisor
// 1000: temperature and voltage are the readings, current steps of 0.4 A per reading, throttle
// 100/511 per reading.
int16_t Value(int k, int channel)
{
    static const int16_t throttle[] = {0, 50, 100, -100, -50};
    switch (channel) {
    case 0: return int16_t(k * 7 % 1000);
    case 1: return int16_t(600 + k % 300);
    case 2: return int16_t(2 * (k % 150) - 20);
    default: return throttle[k % 5];
    }
}

// A ".zvr" file laid out byte by byte: header, samples, no markers.
QByteArray RunFile()
{
    QByteArray b(1024 + Samples * 8, '\0');
    Put32(b, 0, 1);
    Put32(b, 4, 2);
    Put32(b, 8, Samples);
    Put32(b, 12, Samples * 8);
    std::memcpy(b.data() + 24, "Dravelmont", 10);
    std::memcpy(b.data() + 49, "2005", 4);
    std::memcpy(b.data() + 54, "Track day", 9);
    for (int k = 0; k < Samples; ++k)
        for (int c = 0; c < 4; ++c)
            Put16(b, 1024 + k * 8 + c * 2, Value(k, c));
    return b;
}

// controller-emulator serving RunFile() from a copy in the given folder; while it lives,
// DRAVELMONT_PORTS names its two terminals.
class EmulatorProgram {
public:
    explicit EmulatorProgram(const QString& folder)
    {
        const QString runFile = QDir(folder).filePath("fixture.zvr");
        QFile f(runFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(RunFile()) != RunFile().size())
            return;
        f.close();
        Process.start(QStringLiteral(CONTROLLER_EMULATOR), {"--run", runFile});
        Started = Process.waitForStarted(10000);
        for (int line = 0; Started && line < 2; ++line) {
            while (!Process.canReadLine() && Process.waitForReadyRead(10000)) {
            }
            Paths << QString::fromLocal8Bit(Process.readLine().trimmed());
        }
        qputenv("DRAVELMONT_PORTS", Paths.join(':').toLocal8Bit());
    }
    ~EmulatorProgram()
    {
        qputenv("DRAVELMONT_PORTS", SavedPorts);
        Process.terminate();
        if (!Process.waitForFinished(10000))
            Process.kill();
    }
    QProcess Process;
    QStringList Paths; // controller, RS-232 logger
    bool Started = false;

private:
    QByteArray SavedPorts = qgetenv("DRAVELMONT_PORTS");
};

struct EndToEnd : ::testing::Test {
    ViewerFolder folder;
    Msg::ScopedAnswerer answers;
    std::unique_ptr<EmulatorProgram> emulator;

    void SetUp() override
    {
        BridgeLibrary::SetDefault(nullptr); // the serial bridge
        emulator = std::make_unique<EmulatorProgram>(folder.Dir.path());
        ASSERT_TRUE(emulator->Started);
        ASSERT_EQ(emulator->Paths.size(), 2);
    }

    void ExpectImportedRun()
    {
        const QByteArray file = folder.ImportBytes();
        ASSERT_EQ(ReadAt<int32_t>(file, 8), Samples);
        ASSERT_EQ(file.size(), 1024 + Samples * 8);
        for (int k = 0; k < Samples; ++k)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(ReadAt<int16_t>(file, 1024 + k * 8 + c * 2), Value(k, c)) << "sample " << k << " channel " << c;
    }
};

TEST_F(EndToEnd, UsbImportOverTheSerialBridge)
{
    // A real bridge would be listed, and imported from, first.
    if (SerialBridgeLibrary::ListPorts().front().Location != emulator->Paths[0])
        GTEST_SKIP() << "a USB bridge is attached";
    TUSBImportDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.findChild<QComboBox*>("DeviceCB")->currentText(), emulator->Paths[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 30000))
        << dlg.findChild<QLabel*>("StatusL")->text().toStdString();
    EXPECT_EQ(dlg.ImportFailed, 0);
    EXPECT_TRUE(answers.Requests().empty()) << answers.LastText().toStdString();
    ExpectImportedRun();
}

TEST_F(EndToEnd, Rs232ImportOverAPseudoTerminal)
{
    folder.Global->Options->COMPort = emulator->Paths[1];
    folder.Global->Options->Delay = 0;
    TRS232KalvoDlg dlg;
    dlg.show();
    ASSERT_EQ(dlg.findChild<QComboBox*>("PortCB")->currentText(), emulator->Paths[1]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 30000))
        << dlg.findChild<QLabel*>("StatusL")->text().toStdString();
    EXPECT_EQ(dlg.ImportFailed, 0);
    EXPECT_TRUE(answers.Requests().empty()) << answers.LastText().toStdString();
    ExpectImportedRun();
}

// The same through the viewer: its Import button shows the dialog modally, and the completed
// import becomes the shown, unsaved run.
struct ViewerImport : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<Msg::ScopedAnswerer> answers;
    std::unique_ptr<EmulatorProgram> emulator;

    void SetUp() override
    {
        BridgeLibrary::SetDefault(nullptr);
        SetProgramFolder(dir.path());
        emulator = std::make_unique<EmulatorProgram>(dir.path());
        ASSERT_TRUE(emulator->Started);
        ASSERT_EQ(emulator->Paths.size(), 2);
        answers = std::make_unique<Msg::ScopedAnswerer>(Msg::Ok);
        KalvoWindows::CreateAll();
        ShowDlg->resize(1100, 760);
        ShowDlg->show();
    }
    void TearDown() override
    {
        if (ShowDlg)
            ShowDlg->FModified = false;
        KalvoWindows::DestroyAll();
        answers.reset();
        SetProgramFolder(QString());
    }

    // Clicks Import; a dialog still up after half a minute is cancelled so the test ends.
    void ClickImport()
    {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        });
        guard.start(30000);
        ShowDlg->ImportB->click();
    }

    void ExpectShownImport()
    {
        EXPECT_TRUE(answers->Requests().empty()) << answers->LastText().toStdString();
        EXPECT_EQ(ShowDlg->FRunFileName, dir.filePath("Data/Last Import.zvr"));
        EXPECT_TRUE(ShowDlg->FModified);
        ASSERT_EQ(GlobalDlg->DataMatrix.NrOfRows(), Samples);
        for (int k = 0; k < Samples; ++k)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(GlobalDlg->DataMatrix(c + 1, k + 1), Value(k, c)) << "sample " << k << " channel " << c;
    }
};

TEST_F(ViewerImport, UsbImportButton)
{
    if (SerialBridgeLibrary::ListPorts().front().Location != emulator->Paths[0])
        GTEST_SKIP() << "a USB bridge is attached";
    GlobalDlg->Options->UseUSB = true;
    ClickImport();
    EXPECT_EQ(USBImportDlg->ImportFailed, 0);
    ExpectShownImport();
}

TEST_F(ViewerImport, Rs232ImportButton)
{
    GlobalDlg->Options->UseUSB = false;
    GlobalDlg->Options->COMPort = emulator->Paths[1];
    GlobalDlg->Options->Delay = 0;
    ClickImport();
    EXPECT_EQ(RS232KalvoDlg->ImportFailed, 0);
    ExpectShownImport();
}

} // namespace

#endif
