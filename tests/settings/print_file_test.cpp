// The settings program's print-outs through Qt's own print dialog, answered as a user printing
// to a file answers it (the proposed name kept), against the PDF files found where it points.
#include "settings/Info2.h"
#include "settings/Main.h"
#include "settings/ZandrelWindows.h"
#include "support/SettingsWindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "tests/support/PrintToFile.h"

namespace {

QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    return p.waitForFinished(15000) && p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// A home folder of the test's own, where a plain output name lands.
class SettingsPrintToFile : public SettingsWindows {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        SettingsWindows::SetUp();
    }
    TestPrintDialog::TScopedHome home;
};

TEST_F(SettingsPrintToFile, EveryPrintOutProposesAFileItsDialogAcceptsAndFinishes)
{
    struct Case {
        const char* name;
        std::function<void()> print;
        const char* file;
        const char* word; // something the page prints
    };
    const Case cases[] = {
        {"settings print-out", [&] { window->PrintBClick(); }, "Zandrel Settings.pdf", "Brake frequency"},
        {"key tables",
         [&] {
             auto* info = qobject_cast<TInfo2Dlg*>(ZandrelWindows::Info2Window());
             ASSERT_NE(info, nullptr);
             WhenModal([info](QWidget*) {
                 QTest::keyClick(info, Qt::Key_K);
                 if (info->PrintB->isEnabled())
                     QTest::mouseClick(info->PrintB, Qt::LeftButton);
                 info->reject();
             });
             QTest::mouseClick(window->InfoB, Qt::LeftButton);
         },
         "Zandrel Keys.pdf", "Zandrel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPrintDialog::TAcceptProposedFile dialog;
        c.print();
        ASSERT_TRUE(dialog.seen);
        EXPECT_EQ(dialog.proposed.toStdString(), c.file);
        EXPECT_EQ(dialog.refusals.join('\n').toStdString(), "");
        EXPECT_TRUE(dialog.accepted);
        const QString pdf = QDir(home.path()).filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
        EXPECT_TRUE(PdfText(pdf).contains(QLatin1String(c.word)));
    }
}

} // namespace
