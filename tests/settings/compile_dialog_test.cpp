// The compile dialog on the offscreen platform, with source files in a program folder of its
// own: completed names, its messages, a stop at a bad line, and append or overwrite.
#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"
#include "settings/Compile.h"
#include "settings/core/Templates.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class CompileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SetProgramFolder(folder.path());
        dlg = std::make_unique<TCompileDlg>();
        dlg->show();
    }
    void TearDown() override
    {
        dlg.reset();
        SetProgramFolder(QString());
    }
    QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    void WriteFile(const QString& name, const QByteArray& text) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    int Templates(const QString& name) const
    {
        TTemplates list;
        return list.LoadFromFile(Path(name));
    }
    void Compile(const QString& from, const QString& to)
    {
        dlg->FromE->setText(from);
        dlg->ToE->setText(to);
        QTest::mouseClick(dlg->CompileB, Qt::LeftButton);
    }
    bool StillOpen() const { return dlg->isVisible(); }

    QTemporaryDir folder;
    Msg::ScopedAnswerer answers{Msg::Ok};
    std::unique_ptr<TCompileDlg> dlg;
};

TEST_F(CompileDialog, ShowingFillsEmptyEditsWithTheProgramFolder)
{
    EXPECT_EQ(dlg->windowTitle(), "Compile templates");
    EXPECT_EQ(dlg->size(), QSize(404, 330));
    EXPECT_EQ(dlg->FromE->text(), ProgramFolder());
    EXPECT_EQ(dlg->ToE->text(), ProgramFolder() + "Templates.tpl");
    EXPECT_EQ(dlg->FromE->palette().color(QPalette::Base), QColor(0xFF, 0xFB, 0xF0));
    EXPECT_TRUE(dlg->AppendRB->isChecked());
    EXPECT_EQ(dlg->AppendRB->text(), "Append to target file (create if not exsits)");
    EXPECT_EQ(dlg->CompileB->toolTip(), "Compile templates with these settings");
    EXPECT_EQ(dlg->CancelB->text(), "Abort");
}

TEST_F(CompileDialog, CompletesTheNamesAndCompiles)
{
    WriteFile("motors.csv", "Stock;Club;0;10;\nMod;Open;100;\n");
    // No extension on the source, only a folder as target: motors.csv into motors.tpl.
    Compile(Path("motors"), ProgramFolder());
    EXPECT_FALSE(StillOpen());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(answers.Requests().empty());
    EXPECT_EQ(Templates("motors.tpl"), 2);
}

TEST_F(CompileDialog, AppendsOrOverwrites)
{
    WriteFile("motors.csv", "Stock;Club;0;10;\nMod;Open;100;\n");
    for (int round = 0; round < 2; ++round) {
        dlg->show();
        Compile(Path("motors.csv"), Path("Templates.tpl"));
    }
    EXPECT_EQ(Templates("Templates.tpl"), 4);
    dlg->show();
    dlg->CreateRB->setChecked(true);
    Compile(Path("motors.csv"), Path("Templates.TPL")); // the extension in any case
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(Templates("Templates.TPL"), 2);
}

TEST_F(CompileDialog, ReportsWhatStopsItAndStaysOpen)
{
    WriteFile("motors.csv", "A;first;1;\nB;second;2;\nC;third;1.5;\nD;fourth;4;\n");
    struct Case { const char* name; QString from, to, message; const char* focus; };
    const Case cases[] = {
        {"missing source", Path("gone.csv"), Path("t.tpl"),
         QStringLiteral("Source file \"%1\" does not exist!").arg(Path("gone.csv")), "FromE"},
        {"wrong target extension", Path("motors.csv"), Path("t.txt"), "Invalid target file extension \".txt\"", "ToE"},
        {"target without extension", Path("motors.csv"), Path("t"), "Invalid target file extension \"\"", "ToE"},
        {"the source as target", Path("x.tpl"), Path("./x.tpl"),
         QStringLiteral("Target file \"%1\" is the source file!").arg(Path("./x.tpl")), "ToE"},
        {"a bad line", Path("motors.csv"), Path("t.tpl"), "Line 3 invalid!", "FromE"},
    };
    WriteFile("x.tpl", "A;first;1;\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.Clear();
        Compile(c.from, c.to);
        EXPECT_TRUE(StillOpen());
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.LastText(), c.message);
        EXPECT_EQ(answers.Requests()[0].caption, "Fehler");
        EXPECT_EQ(dlg->focusWidget() ? dlg->focusWidget()->objectName() : QString(),
                  QString::fromLatin1(c.focus));
    }
    // The lines before the bad one were compiled; the source itself was left alone.
    EXPECT_EQ(Templates("t.tpl"), 2);
    QFile x(Path("x.tpl"));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), "A;first;1;\n");
}

TEST_F(CompileDialog, EnterCompilesAndEscapeAborts)
{
    WriteFile("motors.csv", "Stock;Club;0;10;\n");
    dlg->FromE->setText(Path("motors.csv"));
    dlg->ToE->setText(Path("keys.tpl"));
    QTest::keyClick(dlg->FromE, Qt::Key_Return);
    EXPECT_FALSE(StillOpen());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(Templates("keys.tpl"), 1);

    dlg->show();
    QTest::keyClick(dlg->ToE, Qt::Key_Escape);
    EXPECT_FALSE(StillOpen());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(Templates("keys.tpl"), 1);
}

} // namespace
