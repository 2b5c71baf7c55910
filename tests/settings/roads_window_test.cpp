// The settings window's device roads on the offscreen platform against the in-process emulator
// behind a tracing bridge: buttons clicked, boxes answered through the facade, and what the
// window then shows (messages, status bar, lamp, read-outs, wait window, info dialog).
#include "devicelink/ui/Bootloader.h"
#include "devicelink/Usbsupport.h"
#include "devicelink/ui/Wait.h"
#include "framework/ui/Printer.h"
#include "settings/core/Options.h"
#include "emulator/EmulatedBridgeLibrary.h"
#include "emulator/Firmware.h"
#include "settings/Info2.h"
#include "settings/Main.h"
#include "settings/SpinEdit.h"
#include "settings/StatusBar.h"
#include "settings/ZandrelWindows.h"
#include "settings/core/DeviceRoads.h"
#include "support/SettingsWindows.h"
#include "tests/support/MakerShown.h"
#include "tests/support/TraceBridge.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

class SettingsRoads : public SettingsWindows {
protected:
    void SetUp() override
    {
        bridge.Pacing = false;
        BridgeLibrary::SetDefault(&trace);
        SettingsWindows::SetUp();
    }
    void TearDown() override
    {
        SettingsWindows::TearDown();
        BridgeLibrary::SetDefault(nullptr);
    }
    void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    QString Panel(int i) const { return window->StatusBar->PanelText(i); }
    QStringList Texts() const
    {
        QStringList t;
        for (const Msg::Request& r : answers->Requests())
            t << r.text;
        return t;
    }
    QString WriteFile(const char* name, const QByteArray& bytes)
    {
        const QString path = FolderPath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Window pictures land beside the test program.
    static QString Picture(const char* name) { return QCoreApplication::applicationDirPath() + "/" + name; }

    Emu::EmulatedBridgeLibrary bridge;
    TraceBridge trace{bridge};
};

} // namespace

TEST_F(SettingsRoads, ImportWithoutADeviceSaysSoAndShowsTheRedLamp)
{
    bridge.Unplug(0);
    Click(window->ImportB);
    ASSERT_EQ(answers->Requests().size(), 1u);
    EXPECT_EQ(answers->Requests()[0].text, "Could not connect to device!");
    EXPECT_EQ(answers->Requests()[0].icon, Msg::Icon::Stop);
    EXPECT_EQ(Panel(0), "No connection");
    EXPECT_EQ(Panel(1), "No device.");
    EXPECT_EQ(Panel(2), "Serial number:");
    EXPECT_EQ(Panel(3), "Version:");
    EXPECT_EQ(LampColor(), QColor(255, 0, 0));
}

TEST_F(SettingsRoads, ImportShowsTheControllerAndItsSettings)
{
    Click(window->ImportB);
    EXPECT_TRUE(answers->Requests().empty());
    EXPECT_EQ(trace.Trace().toStdString(), "E O e k25 d");
    EXPECT_EQ(Panel(0), "Connected");
    EXPECT_EQ(Panel(1), "Dravelmont SC");
    EXPECT_EQ(Panel(2), "Serial number: 20050417");
    EXPECT_EQ(Panel(3), "Version: 2.4");
    EXPECT_EQ(LampColor(), QColor(0, 128, 0));
    EXPECT_EQ(window->NeutralL->text(), "1500");
    EXPECT_EQ(window->UserCounterL->text(), "42");
    EXPECT_FALSE(window->FModified);
    EXPECT_TRUE(window->grab().save(Picture("zandrel-imported.png")));
}

TEST_F(SettingsRoads, ExportWritesTheChangedLimitAndReadsItBack)
{
    Click(window->ImportB);
    window->CLimitCB->setChecked(true);
    window->CLimitE->setValue(60);
    ASSERT_TRUE(window->FModified);
    trace.Clear();
    answers->Clear();
    answers->Queue(Msg::Yes); // overwrite
    answers->Queue(Msg::No);  // do not save to a file
    Click(window->ExportB);
    EXPECT_EQ(Texts(), QStringList({"Continue will overwrite current settings on the device!\n\nContinue?",
                                    "Save theses settings?"}));
    EXPECT_EQ(answers->Requests()[0].icon, Msg::Icon::Question);
    EXPECT_EQ(trace.Trace().toStdString(), "E O e k25 e j25 d E O e k25 d");
    EXPECT_EQ(bridge.Device(0).EepromU16(60), 150);
    EXPECT_FALSE(window->FModified);
    EXPECT_TRUE(window->CLimitCB->isChecked());
    EXPECT_EQ(window->CLimitE->value(), 60);
}

TEST_F(SettingsRoads, AFailedWriteSaysSoAndKeepsTheEdits)
{
    bridge.Device(0).AddFaults("refuse:j@3");
    window->CLimitCB->setChecked(true);
    answers->Queue(Msg::Yes);
    answers->Queue(Msg::No);
    Click(window->ExportB);
    EXPECT_EQ(answers->LastText(), "Error writing settings to device!");
    EXPECT_EQ(answers->Requests().back().icon, Msg::Icon::Stop);
    EXPECT_TRUE(window->FModified);
    EXPECT_TRUE(window->CLimitCB->isChecked());
}

TEST_F(SettingsRoads, CancellingTheSaveOfAUserImportKeepsTheEdits)
{
    window->CLimitCB->setChecked(true);
    window->CLimitE->setValue(70);
    answers->Queue(Msg::Yes); // save these settings
    AnswerFileDialog(QString()); // then Cancel in the save dialog
    Click(window->ImportB);
    EXPECT_EQ(Texts(), QStringList{"Save theses settings?"});
    EXPECT_TRUE(window->CLimitCB->isChecked());
    EXPECT_EQ(window->CLimitE->value(), 70);
    EXPECT_TRUE(window->FModified);
    EXPECT_EQ(window->UserCounterL->text(), "n/a") << "nothing decoded";
    EXPECT_EQ(Panel(0), "Connected");
}

TEST_F(SettingsRoads, AnIncompleteReadSaysSoAndDecodesNothing)
{
    bridge.Device(0).AddFaults("short:k@9");
    Click(window->ImportB);
    EXPECT_EQ(Texts(), QStringList{"Error reading settings from device!"});
    EXPECT_EQ(window->UserCounterL->text(), "n/a");
    EXPECT_EQ(trace.Trace().toStdString(), "E O e k9 d");
}

TEST_F(SettingsRoads, ExportWithoutADeviceWaitsInTheDetectionDialogUntilCancel)
{
    bridge.Unplug(0);
    answers->Queue(Msg::Yes);
    bool shown = false;
    WhenModal([&](QWidget* modal) {
        shown = modal == BootloaderDlg && BootloaderDlg->FAutoClose && BootloaderDlg->FDevices == window->FDevices.get();
        static_cast<QDialog*>(modal)->reject();
    });
    Click(window->ExportB);
    EXPECT_TRUE(shown);
    EXPECT_EQ(answers->Requests().size(), 1u) << "no message after Cancel";
    EXPECT_EQ(bridge.Device(0).Calls('j'), 0);
}

TEST_F(SettingsRoads, UpdateWithAnInvalidFileSendsNothing)
{
    const QString path = WriteFile("broken.dfw", "garbage");
    answers->Queue(Msg::Yes);
    AnswerFileDialog(path);
    Click(window->UpdateB);
    EXPECT_EQ(answers->LastText(), "Dravelmont firmware file \"" + path + "\" invalid!");
    EXPECT_EQ(trace.Trace().toStdString(), "");
    EXPECT_FALSE(WaitDlg->isVisible());
}

TEST_F(SettingsRoads, UpdateProgramsTheFlashWithTheWaitWindowsBar)
{
    const QByteArray image = Emu::SampleFirmwareImage(2048);
    const QString path = WriteFile("update.dfw", Emu::SampleFirmwareFile(image));
    answers->Queue(Msg::Yes);
    WhenModal([](QWidget* modal) {
        // Typed into the name field without its extension.
        auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("update"));
        static_cast<QDialog*>(modal)->accept();
    });
    int shownMax = -1;
    QObject::connect(WaitDlg->ProgressBar, &QProgressBar::valueChanged, [&](int) {
        if (WaitDlg->isVisible())
            shownMax = WaitDlg->ProgressBar->maximum();
    });
    Click(window->UpdateB);
    EXPECT_EQ(Texts(), QStringList{"Continue will reprogram the device!\n\nContinue?"});
    EXPECT_EQ(WaitDlg->TextL->text(), "Programming device...");
    EXPECT_EQ(shownMax, 7 + 128 + 1);
    EXPECT_EQ(WaitDlg->ProgressBar->value(), 7 + 128);
    EXPECT_FALSE(WaitDlg->isVisible());
    const auto& flash = bridge.Device(0).Flash;
    EXPECT_TRUE(std::equal(image.begin() + 0x104, image.end(), flash.begin() + 0x104,
                           [](char a, uint8_t b) { return uint8_t(a) == b; }));
    EXPECT_EQ(Panel(0), "Connected") << "the road ends with a user import";
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(SettingsRoads, UnpluggingClosesSlotZeroAndLeavesTheLampGreen)
{
    Click(window->ImportB);
    ASSERT_TRUE(window->FDevices->IsOpen(0));
    window->Dispatch(WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
    EXPECT_TRUE(window->FDevices->IsOpen(0));
    bridge.Unplug(0);
    window->Dispatch(WM_DEVICECHANGE, 0x8000, 0); // another event: nothing
    EXPECT_TRUE(window->FDevices->IsOpen(0));
    window->Dispatch(WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
    EXPECT_FALSE(window->FDevices->IsOpen(0));
    EXPECT_EQ(LampColor(), QColor(0, 128, 0));
}

TEST_F(SettingsRoads, ADeviceChangeDuringARoadWaitsForItsEnd)
{
    window->CLimitCB->setChecked(true);
    // While the user import asks about the edits, the controller is unplugged and reported.
    Msg::SetAnswerer([this](const Msg::Request&) {
        bridge.Unplug(0);
        window->Dispatch(WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
        EXPECT_TRUE(window->FDevices->IsOpen(0)) << "held while the road runs";
        return int(Msg::No);
    });
    window->ImportBClick();
    Msg::SetAnswerer({});
    EXPECT_FALSE(window->FDevices->IsOpen(0)) << "checked when the road ended";
}

TEST_F(SettingsRoads, ClosingEndsTheExchange)
{
    Click(window->ImportB);
    trace.Clear();
    window->close();
    EXPECT_EQ(trace.Trace().toStdString(), "d");
}

TEST_F(SettingsRoads, InfoDialogShowsTheDevicePageAfterShiftCtrlD)
{
    Click(window->ImportB);
    trace.Clear();
    auto* info = qobject_cast<TInfo2Dlg*>(ZandrelWindows::Info2Window());
    ASSERT_NE(info, nullptr);
    WhenModal([&](QWidget* modal) {
        ASSERT_EQ(modal, info);
        EXPECT_TRUE(info->grab().save(Picture("zandrel-info-about.png")));
        EXPECT_FALSE(info->DeviceB->isVisible());
        QTest::keyClick(info, Qt::Key_D);
        EXPECT_FALSE(info->DeviceB->isVisible()) << "D alone does nothing";
        QTest::keyClick(info, Qt::Key_D, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_TRUE(info->DeviceB->isVisible());
        EXPECT_TRUE(info->DeviceP->isVisible());
        ASSERT_EQ(info->DeviceG->rowCount(), 8);
        EXPECT_TRUE(info->DeviceG->item(0, 0)->text().startsWith("Name...."));
        EXPECT_EQ(info->DeviceG->item(0, 1)->text(), "Dravelmont SC");
        EXPECT_EQ(info->DeviceG->item(3, 1)->text(), "B001");
        EXPECT_EQ(info->EEPromG->rowCount(), 19);
        EXPECT_EQ(info->EEPromG->item(16, 1)->text(), "1000") << "ADC Faktor";
        EXPECT_TRUE(info->grab().save(Picture("zandrel-info-device.png")));
        QTest::keyClick(info, Qt::Key_K);
        EXPECT_FALSE(info->DeviceB->isVisible());
        EXPECT_TRUE(info->KeysP->isVisible());
        EXPECT_TRUE(info->PrintB->isEnabled());
        EXPECT_TRUE(info->grab().save(Picture("zandrel-info-keys.png")));
        QTest::keyClick(info, Qt::Key_Escape);
    });
    Click(window->InfoB);
    EXPECT_EQ(trace.Trace().toStdString(), "e d e k25 d");
    EXPECT_EQ(info->FDevices, nullptr) << "the list goes back";
}

TEST_F(SettingsRoads, InfoDialogWithoutADeviceSaysSoQuietly)
{
    auto* info = qobject_cast<TInfo2Dlg*>(ZandrelWindows::Info2Window());
    ASSERT_NE(info, nullptr);
    WhenModal([&](QWidget*) {
        ASSERT_EQ(info->DeviceG->rowCount(), 1);
        EXPECT_EQ(info->DeviceG->item(0, 0)->text(), "No device detected.");
        EXPECT_EQ(info->DeviceG->item(0, 1)->text(), "Return to mainscreen to detect device.");
        ASSERT_EQ(info->EEPromG->rowCount(), 1);
        EXPECT_EQ(info->MainScreenG->rowCount(), 6);
        EXPECT_EQ(info->MainScreenG->item(5, 1)->text(), "Quit program");
        info->reject();
    });
    Click(window->InfoB);
    EXPECT_TRUE(answers->Requests().empty());
    EXPECT_EQ(trace.Trace().toStdString(), "");
}

TEST_F(SettingsRoads, KeyTablesPrintOnTheLastPrinterAndRememberTheChosenOne)
{
    const QString pdf = FolderPath("keys.pdf");
    Printing::ScopedPdfPrinting seam(pdf, {"Office Laser", "Workshop"});
    seam.AnswerDialogs(true, "Workshop");
    window->FOptions->FLastPrinter = "Office Laser";
    auto* info = qobject_cast<TInfo2Dlg*>(ZandrelWindows::Info2Window());
    WhenModal([&](QWidget*) {
        EXPECT_FALSE(info->PrintB->isEnabled()) << "About page";
        QTest::keyClick(info, Qt::Key_K);
        ASSERT_TRUE(info->PrintB->isEnabled());
        QTest::mouseClick(info->PrintB, Qt::LeftButton);
        info->reject();
    });
    Click(window->InfoB);
    EXPECT_EQ(seam.DialogCount(), 1);
    EXPECT_EQ(seam.PreselectedPrinter(), "Office Laser");
    EXPECT_EQ(window->FOptions->FLastPrinter, "Workshop");
    QFile ini(FolderPath("Zandrel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("LastPrinter=Workshop")) << "written at once";
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// The info dialog's letters: P prints as A and K switch pages, without Alt.
TEST_F(SettingsRoads, BarePPrintsTheKeyTablesFromTheKeysPageOnly)
{
    const QString pdf = FolderPath("keys.pdf");
    Printing::ScopedPdfPrinting seam(pdf, {"Office Laser"});
    seam.AnswerDialogs(true, "Office Laser");
    auto* info = qobject_cast<TInfo2Dlg*>(ZandrelWindows::Info2Window());
    ASSERT_NE(info, nullptr);
    // As typed: to the control that has the focus, the dialog's preview seeing it first.
    auto type = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == info ? focus : static_cast<QWidget*>(info), key, mods);
    };
    WhenModal([&](QWidget*) {
        type(Qt::Key_P);
        EXPECT_EQ(seam.DialogCount(), 0) << "the About page prints nothing";
        type(Qt::Key_K);
        type(Qt::Key_P);
        EXPECT_EQ(seam.DialogCount(), 1);
        type(Qt::Key_P, Qt::ShiftModifier);
        EXPECT_EQ(seam.DialogCount(), 2) << "P and p";
        type(Qt::Key_P, Qt::KeypadModifier);
        EXPECT_EQ(seam.DialogCount(), 2);
        info->reject();
    });
    Click(window->InfoB);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// The info dialog's About page shows the banner's name, address, numbers,
// web line and logo (the viewer's About page is held to the same in its own tests).
TEST_F(SettingsRoads, TheAboutPageShowsTheBannersMakerAndLogo)
{
    auto* info = qobject_cast<TInfo2Dlg*>(ZandrelWindows::Info2Window());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(MakerShown::AboutLines(info->AboutP), MakerShown::BannerLines());
    EXPECT_LT(MakerShown::LogoDifference(info->LogoI->pixmap().toImage()), 12.0);
}
