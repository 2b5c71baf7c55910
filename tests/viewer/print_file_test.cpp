// The viewer's print-outs through Qt's own print dialog, answered as a racer printing to a file
// answers it (the proposed name kept), against the PDF files found where that name points.
#include "runs/Global.h"
#include "viewer/Histo.h"
#include "viewer/Info.h"
#include "viewer/Show.h"
#include "devicelink/ui/Splash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

#include "tests/support/PrintToFile.h"
#include "tests/support/RunBytes.h"
#include "support/PdfPages.h"
#include "support/ViewerWindows.h"

namespace {

// A home folder of the test's own: a plain output name lands there, as do the run print-outs
// whose own folder cannot take them.
class PrintToFile : public ViewerWindows {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ViewerWindows::SetUp();
        SplashDlg->hide();
    }
    void TearDown() override
    {
        if (HistoDlg && HistoDlg->isVisible())
            HistoDlg->reject();
        if (InfoDlg && InfoDlg->isVisible())
            InfoDlg->reject();
        ViewerWindows::TearDown();
    }
    QString Home(const QString& name) const { return QDir(home.path()).filePath(name); }
    void LoadRun(const QString& path)
    {
        RunBytes::Texts texts;
        texts.comment = "Dry track";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(RunBytes::Write(path, RunBytes::Zvr(RunBytes::Ramp(1000), {{101, "A", 0}, {701, "B", 0}}, 2, 1, texts)));
        Load(path);
        ASSERT_EQ(ShowDlg->FRunFileName, path);
    }
    static void Show(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }

    TestPrintDialog::TScopedHome home;
};

TEST_F(PrintToFile, EveryPrintOutProposesAFileItsDialogAcceptsAndFinishes)
{
    struct Case {
        const char* name;
        std::function<void()> print;
        std::function<QString()> expected; // the proposed file, as the dialog shows it
        std::function<QString()> landed; // where the PDF is then found
        const char* word; // something the page prints
    };
    const QString stick = QDir(folder.path()).filePath(QStringLiteral("Stick"));
    const Case cases[] = {
        {"run print-out beside its run",
         [&] {
             LoadRun(DataFolder() + "Last Import.zvr");
             QTest::mouseClick(ShowDlg->PrintB, Qt::LeftButton);
         },
         [&] { return DataFolder() + "Last Import.pdf"; }, [&] { return DataFolder() + "Last Import.pdf"; },
         "Last Import.zvr"},
        {"run print-out of a run whose folder is gone",
         [&] {
             LoadRun(stick + "/heat.2.zvr");
             ASSERT_TRUE(QDir(stick).removeRecursively());
             QTest::mouseClick(ShowDlg->PrintB, Qt::LeftButton);
         },
         [&] { return Home("heat.2.pdf"); }, [&] { return Home("heat.2.pdf"); }, "heat.2.zvr"},
        {"histogram",
         [&] {
             LoadRun(DataFolder() + "histo.zvr");
             Show(HistoDlg);
             HistoDlg->StartupTimerTimer();
             QTest::mouseClick(HistoDlg->PrintB, Qt::LeftButton);
             HistoDlg->reject();
         },
         [] { return QStringLiteral("Kalvo Histogram.pdf"); }, [&] { return Home("Kalvo Histogram.pdf"); },
         "Throttle"},
        {"key tables",
         [&] {
             Show(InfoDlg);
             QTest::keyClick(InfoDlg, Qt::Key_K);
             ASSERT_TRUE(InfoDlg->PrintB->isEnabled());
             QTest::mouseClick(InfoDlg->PrintB, Qt::LeftButton);
             InfoDlg->reject();
         },
         [] { return QStringLiteral("Kalvo Keys.pdf"); }, [&] { return Home("Kalvo Keys.pdf"); }, "Print histogram"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPrintDialog::TAcceptProposedFile dialog;
        c.print();
        ASSERT_TRUE(dialog.seen);
        EXPECT_EQ(dialog.proposed.toStdString(), c.expected().toStdString());
        EXPECT_EQ(dialog.refusals.join('\n').toStdString(), "");
        EXPECT_TRUE(dialog.accepted);
        const QString pdf = c.landed();
        ASSERT_GE(PdfPages::Count(pdf), 1) << pdf.toStdString();
        EXPECT_TRUE(PdfPages::Text(pdf).contains(QLatin1String(c.word)));
    }
}

} // namespace
