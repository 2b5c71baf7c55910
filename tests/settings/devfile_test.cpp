// Load and Save of ".dev" files through the settings window's own file dialogs on the offscreen
// platform: the round trip, the save question before a load, invalid files and the proposed name.
#include "settings/Main.h"
#include "settings/SpinEdit.h"
#include "settings/core/DevFile.h"
#include "support/SettingsWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

class SettingsFiles : public SettingsWindows {
protected:
    // Settings that differ from the start-up ones in every control.
    static TSettingsControls Edited()
    {
        TSettingsControls c;
        c.BreakFreqIndex = 0;
        c.CLimitOn = true;
        c.CLimit = 45;
        c.Break = 70;
        c.AutoBreakOn = false;
        c.AutoBreak = 12;
        c.AutoRollOn = true;
        c.AutoRoll = 33;
        return c;
    }
    void SaveAs(const QString& path)
    {
        AnswerFileDialog(path);
        QTest::mouseClick(window->SaveB, Qt::LeftButton);
    }
    void LoadFrom(const QString& path)
    {
        AnswerFileDialog(path);
        QTest::mouseClick(window->LoadB, Qt::LeftButton);
    }
    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(FolderPath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // What the next modal file dialog proposes, after which it is cancelled.
    QString ProposedBy(QToolButton* button)
    {
        QString proposed;
        WhenModal([&proposed](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            proposed = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return proposed;
    }
};

TEST_F(SettingsFiles, DialogSetUp)
{
    EXPECT_EQ(window->LoadDataDlg->windowTitle(), "Load data file");
    EXPECT_EQ(window->SaveDataDlg->windowTitle(), "Save data file");
    for (QFileDialog* d : {window->LoadDataDlg, window->SaveDataDlg}) {
        EXPECT_EQ(d->nameFilters(), QStringList({"Data files (*.dev)"}));
        EXPECT_EQ(d->defaultSuffix(), "dev");
    }
    EXPECT_FALSE(window->SaveDataDlg->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST_F(SettingsFiles, SavedSettingsLoadBack)
{
    window->SetControls(Edited());
    window->FLevels[5] = 77;
    const QString path = FolderPath("Race.dev");
    SaveAs(path);
    EXPECT_FALSE(window->FModified);
    EXPECT_EQ(window->FDataFileName, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 147);
    EXPECT_EQ(uint8_t(bytes[134]) | (uint8_t(bytes[135]) << 8), 500); // the item " 500"

    window->SetControls(TSettingsControls{});
    window->FLevels[5] = 0;
    window->FModified = false;
    LoadFrom(path);
    EXPECT_EQ(window->Controls(), Edited());
    EXPECT_EQ(window->FLevels[5], 77);
    EXPECT_TRUE(window->CLimitE->isEnabled());
    EXPECT_FALSE(window->AutoBreakE->isEnabled());
    EXPECT_TRUE(window->AutoRollE->isEnabled());
    EXPECT_FALSE(window->FModified);
    EXPECT_TRUE(answers->Requests().empty());
}

TEST_F(SettingsFiles, AnOddCurrentLimitIsTakenAsItIs)
{
    TDevSettings s;
    s.Controls.CLimitOn = true;
    s.Controls.CLimit = 23;
    LoadFrom(WriteFile("Odd.dev", DevFileBytes(s)));
    EXPECT_EQ(window->CLimitE->value(), 23);
    QTest::keyClick(window->CLimitE, Qt::Key_Up);
    EXPECT_EQ(window->CLimitE->value(), 28);
}

TEST_F(SettingsFiles, SaveQuestionBeforeLoad)
{
    TDevSettings fileSettings;
    fileSettings.Controls = Edited();
    const QString path = WriteFile("Other.dev", DevFileBytes(fileSettings));
    struct Case {
        const char* name;
        int answer;
        bool loads;
    };
    const Case cases[] = {{"Cancel does nothing", Msg::Cancel, false}, {"No loads over the edits", Msg::No, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->SetControls(TSettingsControls{});
        window->BreakE->setValue(55);
        ASSERT_TRUE(window->FModified);
        answers->Clear();
        answers->Queue(c.answer);
        if (c.loads)
            AnswerFileDialog(path);
        QTest::mouseClick(window->LoadB, Qt::LeftButton);
        ASSERT_EQ(answers->Requests().size(), 1u);
        EXPECT_EQ(answers->Requests()[0].text, "Save theses settings?");
        EXPECT_EQ(answers->Requests()[0].caption, "Bestätigung");
        EXPECT_EQ(answers->Requests()[0].buttons, Msg::Buttons::YesNoCancel);
        EXPECT_EQ(window->BreakE->value(), c.loads ? 70 : 55);
        EXPECT_EQ(window->FModified, !c.loads);
    }
}

TEST_F(SettingsFiles, YesSavesFirstThenLoads)
{
    TDevSettings fileSettings;
    fileSettings.Controls = Edited();
    const QString other = WriteFile("Other.dev", DevFileBytes(fileSettings));
    window->BreakE->setValue(55);
    answers->Queue(Msg::Yes);
    const QString saved = FolderPath("Mine.dev");
    // The save dialog comes first, then the load dialog.
    WhenModal([&](QWidget* modal) {
        auto* save = qobject_cast<QFileDialog*>(modal);
        ASSERT_EQ(save, window->SaveDataDlg);
        AnswerFileDialog(other);
        save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(saved);
        static_cast<QDialog*>(save)->accept();
    });
    QTest::mouseClick(window->LoadB, Qt::LeftButton);
    TDevSettings back;
    ASSERT_EQ(LoadDevFile(saved, back), TDevFileError::None);
    EXPECT_EQ(back.Controls.Break, 55);
    EXPECT_EQ(window->BreakE->value(), 70);
    EXPECT_FALSE(window->FModified);
}

TEST_F(SettingsFiles, InvalidFilesAreReportedAndChangeNothing)
{
    TDevSettings good;
    good.Controls = Edited();
    const QByteArray bytes = DevFileBytes(good);
    struct Case {
        const char* name;
        QByteArray file;
    };
    auto patched = [&](int at, int value) {
        QByteArray b = bytes;
        b[at] = char(value & 0xFF);
        b[at + 1] = char(value >> 8);
        return b;
    };
    const Case cases[] = {
        {"146 bytes", bytes.left(146)},
        {"version 2", patched(0, 2)},
        {"frequency 600", patched(134, 600)},
        {"current limit 205", patched(137, 205)},
        {"auto roll 0", patched(145, 0)},
    };
    window->FLevels[3] = 99;
    window->BreakE->setValue(35);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->FModified = true;
        answers->Clear();
        answers->Queue(Msg::No);
        const QString path = WriteFile("Bad.dev", c.file);
        LoadFrom(path);
        ASSERT_EQ(answers->Requests().size(), 2u);
        EXPECT_EQ(answers->LastText(), "Data file \"" + path + "\" invalid!");
        EXPECT_EQ(answers->Requests()[1].caption, "Fehler");
        EXPECT_EQ(answers->Requests()[1].icon, Msg::Icon::Stop);
        EXPECT_EQ(window->BreakE->value(), 35);
        EXPECT_EQ(window->FLevels[3], 99);
        EXPECT_TRUE(window->FModified);
    }
}

TEST_F(SettingsFiles, CancelledSaveKeepsTheFlagAndTheName)
{
    window->BreakE->setValue(55);
    AnswerFileDialog(QString());
    QTest::mouseClick(window->SaveB, Qt::LeftButton);
    EXPECT_TRUE(window->FModified);
    EXPECT_EQ(window->FDataFileName, FolderPath("Noname.dev"));
    EXPECT_FALSE(QFileInfo::exists(FolderPath("Noname.dev")));
}

TEST_F(SettingsFiles, ProposedNames)
{
    EXPECT_EQ(ProposedBy(window->SaveB), FolderPath("Noname.dev"));
    const QString first = FolderPath("First.dev");
    SaveAs(first);
    EXPECT_EQ(ProposedBy(window->SaveB), first);
    // Loading another file does not change the name a save proposes.
    TDevSettings s;
    LoadFrom(WriteFile("Loaded.dev", DevFileBytes(s)));
    EXPECT_EQ(ProposedBy(window->SaveB), first);
    // The load dialog opens in that folder with no name.
    QString loadFolder;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        loadFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    QTest::mouseClick(window->LoadB, Qt::LeftButton);
    EXPECT_EQ(loadFolder, QFileInfo(first).absolutePath());
}

TEST_F(SettingsFiles, FailedSaveKeepsThePreviousFile)
{
    const QString path = FolderPath("Keep.dev");
    SaveAs(path);
    window->BreakE->setValue(10);
    // A file where the folder should be: nothing can be created there, even by root.
    WriteFile("blocked", "x");
    SaveAs(FolderPath("blocked") + "/Keep.dev");
    ASSERT_EQ(answers->Requests().size(), 1u);
    EXPECT_TRUE(answers->LastText().contains("Keep.dev"));
    EXPECT_TRUE(window->FModified);
    TDevSettings back;
    ASSERT_EQ(LoadDevFile(path, back), TDevFileError::None);
    EXPECT_EQ(back.Controls.Break, 100);
}

} // namespace
