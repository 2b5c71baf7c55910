// The settings window's hidden frequency graph and its banner, on the offscreen platform: the
// graph's set-up at start, its levels saved in and loaded from ".dev" files, a drag marking the
// settings modified, and the banner's slides in the tool bar.
#include "chart/RChart.h"
#include "devicelink/ui/Banner.h"
#include "settings/FreqGraph.h"
#include "settings/Main.h"
#include "settings/core/Levels.h"
#include "support/SettingsWindows.h"

#include "tests/support/RunBytes.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class GraphWindow : public SettingsWindows {
protected:
    // The next file dialog takes the file name as typed into its name edit, in the file's folder.
    static void TypeIntoFileDialog(const QString& path)
    {
        WhenModal([path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(QFileInfo(path).absolutePath());
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(QFileInfo(path).fileName());
            static_cast<QDialog*>(dialog)->accept();
            if (dialog->isVisible())
                dialog->reject(); // not taken: the test fails below instead of waiting
        });
    }

    void Send(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(GraphWindow, GraphIsSetUpAndDrawnButHidden)
{
    TMainDlg& w = *window;
    EXPECT_FALSE(w.FreqChart->isVisible());
    EXPECT_FALSE(w.FreqL->isVisible());
    EXPECT_FALSE(w.ColL->isVisible());
    EXPECT_FALSE(w.TemplateSB->isVisible());
    EXPECT_EQ(w.FLevels, Levels::DefaultRamp());
    EXPECT_EQ(w.FSelectedColumn, 0);
    EXPECT_FALSE(w.FModified);
    ASSERT_NE(w.FGraph, nullptr);
    for (int i = 0; i < Levels::Columns; ++i)
        EXPECT_EQ(w.FGraph->LineHeights()[std::size_t(i)], w.FLevels[std::size_t(i)]) << i;

    TRChart& c = *w.FreqChart;
    EXPECT_EQ(c.Caption(), "Frequency graph [Hz]");
    EXPECT_EQ(c.LeftRim(), QFontMetrics(w.font()).horizontalAdvance(QStringLiteral("8000000")));
    EXPECT_EQ(c.CaptionPos(), QPoint(0, -30));
    EXPECT_EQ(c.Scale1X()->RangeLow(), 0);
    EXPECT_EQ(c.Scale1X()->RangeHigh(), 32);
    EXPECT_EQ(c.Scale1Y()->RangeHigh(), 129);
    EXPECT_EQ(c.Scale1Y()->UserTickText(), "500|850|1250|1980|2960|4420|6930|");
    EXPECT_EQ(c.ChartCol(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(c.GridCol(), QColor(0xFF, 0xFB, 0xF0));
    EXPECT_EQ(w.ColL->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
    EXPECT_EQ(w.FreqL->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
    EXPECT_EQ(w.FreqUnitL->text(), "Hz");
}

TEST_F(GraphWindow, DraggingAPointMarksTheSettingsModifiedAndShowsTheColumn)
{
    TMainDlg& w = *window;
    TRChart* c = w.FreqChart;
    const QPoint point = c->R2M(1, 10, w.FLevels[10]);
    Send(c, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
    Send(c, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(w.FModified);
    EXPECT_EQ(w.FGrabbedLine, 10);
    const QPoint to = c->R2M(1, 10, 100.5);
    Send(c, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Send(c, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(w.FGrabbedLine, -1);
    EXPECT_NEAR(w.FLevels[10], 100, 1);
    EXPECT_EQ(w.ColL->text(), "10 ");
    EXPECT_EQ(w.FreqL->text(), QString::number(Levels::Frequency(w.FLevels[10])) + ' ');
}

TEST_F(GraphWindow, LevelsAreSavedInAndLoadedFromDevFiles)
{
    TMainDlg& w = *window;
    w.FLevels[5] = 77;
    w.FLevels[32] = 3;
    const QString path = FolderPath(QStringLiteral("curve.dev"));
    TypeIntoFileDialog(path);
    w.SaveBClick();
    EXPECT_EQ(w.FDataFileName, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    ASSERT_EQ(bytes.size(), 147);
    EXPECT_EQ(RunBytes::GetI32(bytes, 2 + 4 * 5), 77);
    EXPECT_EQ(RunBytes::GetI32(bytes, 2 + 4 * 32), 3);

    // Another curve in the file; loading draws it (levels outside 0..129 as they are).
    RunBytes::PutI32(bytes, 2 + 4 * 0, 129);
    RunBytes::PutI32(bytes, 2 + 4 * 1, 200);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    w.FLevels = Levels::DefaultRamp();
    w.DrawGraph();
    TypeIntoFileDialog(path);
    w.LoadBClick();
    EXPECT_EQ(w.FLevels[0], 129);
    EXPECT_EQ(w.FLevels[1], 200);
    EXPECT_EQ(w.FLevels[5], 77);
    EXPECT_EQ(w.FGraph->LineHeights()[1], 200.0);
    EXPECT_EQ(w.FGraph->MarkHeights()[5], 77.0);
    // The read-out of a level beyond the table reads the table's last entry.
    w.FSelectedColumn = 1;
    w.ShowColumnInfo();
    EXPECT_EQ(w.FreqL->text(), "8000 ");
}

TEST_F(GraphWindow, BannerShowsItsSlidesRightOfQuitAndOpensThePage)
{
    TMainDlg& w = *window;
    std::vector<QUrl> opened;
    w.FBannerBitmaps->OpenUrl = [&](const QUrl& url) { opened.push_back(url); };
    EXPECT_EQ(w.WebL->text(), "https://www.dravelmont.example/");
    EXPECT_FALSE(w.WebL->isVisible());
    EXPECT_FALSE(w.AdTimer->isActive());
    w.SplashTimerTimer();
    EXPECT_TRUE(w.AdTimer->isActive());
    EXPECT_EQ(w.AdTimer->interval(), 50);
    for (int tick = 0; tick < 100; ++tick)
        w.AdTimerTimer();
    const TBanner& banner = *w.FBannerBitmaps;
    ASSERT_EQ(banner.Step(), 100);
    EXPECT_EQ(w.AdPB->x(), w.QuitB->x() + w.QuitB->width() + 25);
    EXPECT_EQ(w.AdPB->y(), 0);
    EXPECT_EQ(w.AdPB->height(), w.ButtonPanel1->height());
    EXPECT_EQ(banner.Slide().height(), w.ButtonPanel1->height() - 1);
    // The whole banner text fits the window.
    EXPECT_LE(w.AdPB->x() + banner.Slide().width(), w.width());

    const QImage shown = w.AdPB->grab().toImage().convertToFormat(QImage::Format_RGB888);
    int logo = 0;
    for (int y = 0; y < banner.Slide().height(); ++y)
        for (int x = 0; x < banner.Slide().width(); ++x)
            if (banner.Slide().pixelColor(x, y) != Qt::white) {
                ++logo;
                EXPECT_EQ(shown.pixelColor(x, y), banner.Slide().pixelColor(x, y)) << x << "," << y;
            }
    EXPECT_GT(logo, 100);
    QTest::mouseClick(w.AdPB, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("https://www.dravelmont.example/"));

    // The text slides after the logo.
    for (int tick = 0; tick < 101; ++tick)
        w.AdTimerTimer();
    EXPECT_EQ(banner.SlideIndex(), 1);
    EXPECT_LE(w.AdPB->x() + banner.Slide().width(), w.width());
}

} // namespace
