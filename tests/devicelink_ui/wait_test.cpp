#include "devicelink/ui/Wait.h"
#include "framework/ui/Application.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The override cursor's shape, BitmapCursor standing for "none set".
Qt::CursorShape Current()
{
    const QCursor* c = QApplication::overrideCursor();
    return c ? c->shape() : Qt::BitmapCursor;
}

class WaitDlgTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Current(), Qt::BitmapCursor); }
    void TearDown() override
    {
        m_dlg.reset();
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    std::unique_ptr<TWaitDlg> m_dlg = std::make_unique<TWaitDlg>();
};

TEST_F(WaitDlgTest, ComponentsAndWindow)
{
    auto* text = m_dlg->findChild<QLabel*>("TextL");
    auto* bar = m_dlg->findChild<QProgressBar*>("ProgressBar");
    ASSERT_EQ(text, m_dlg->TextL);
    ASSERT_EQ(bar, m_dlg->ProgressBar);
    EXPECT_EQ(m_dlg->objectName(), "WaitDlg");
    EXPECT_EQ(m_dlg->windowTitle(), "Please wait");
    EXPECT_EQ(m_dlg->size(), QSize(335, 62));
    EXPECT_EQ(m_dlg->minimumSize(), m_dlg->maximumSize()); // single border: not sizable
    const Qt::WindowFlags flags = m_dlg->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_FALSE(m_dlg->isModal());
    EXPECT_EQ(m_dlg->font().family(), "Arial");
    EXPECT_EQ(m_dlg->font().pointSize(), 8);

    EXPECT_LE(text->x(), 10);
    EXPECT_LE(text->y(), 10);
    EXPECT_EQ(bar->width(), 298);
    EXPECT_GE(bar->y(), text->geometry().bottom());
    EXPECT_LE(bar->geometry().bottom(), 62);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_FALSE(bar->isTextVisible());
}

TEST_F(WaitDlgTest, ShowingHoldsTheHourglassAndHidingPutsBackTheCursorBefore)
{
    const Qt::CursorShape before[] = {Qt::BitmapCursor, Qt::ArrowCursor, Qt::PointingHandCursor, Qt::CrossCursor};
    for (Qt::CursorShape shape : before) {
        if (shape != Qt::BitmapCursor)
            QApplication::setOverrideCursor(shape);
        for (int round = 0; round < 2; ++round) {
            m_dlg->TextL->setText("Reading data...");
            m_dlg->show();
            EXPECT_EQ(Current(), Qt::WaitCursor) << shape;
            ASSERT_EQ(m_dlg->FOldCursor.has_value(), shape != Qt::BitmapCursor);
            if (m_dlg->FOldCursor) {
                EXPECT_EQ(m_dlg->FOldCursor->shape(), shape);
            }
            m_dlg->show(); // already shown: no second hourglass
            m_dlg->hide();
            EXPECT_EQ(Current(), shape) << shape;
            m_dlg->hide();
            EXPECT_EQ(Current(), shape) << shape;
        }
        if (shape != Qt::BitmapCursor)
            QApplication::restoreOverrideCursor();
        EXPECT_EQ(Current(), Qt::BitmapCursor);
    }
}

TEST_F(WaitDlgTest, InterleavedWithAnHourglassEndsWithTheCursorBefore)
{
    QApplication::setOverrideCursor(Qt::PointingHandCursor);
    {
        THourglass h;
        m_dlg->show();
    }
    EXPECT_EQ(Current(), Qt::WaitCursor);
    m_dlg->hide();
    EXPECT_EQ(Current(), Qt::PointingHandCursor);
    QApplication::restoreOverrideCursor();
}

TEST_F(WaitDlgTest, DestroyedWhileShownLeavesNoHourglass)
{
    m_dlg->show();
    EXPECT_EQ(Current(), Qt::WaitCursor);
    m_dlg.reset();
    EXPECT_EQ(Current(), Qt::BitmapCursor);
}

TEST_F(WaitDlgTest, EscapeDoesNotDismissIt)
{
    m_dlg->show();
    QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_EQ(Current(), Qt::WaitCursor);
    m_dlg->hide();
}

// Counts paint events of one widget as they are delivered.
class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

TEST_F(WaitDlgTest, ActivationPaintsAtOnce)
{
    m_dlg->show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    m_dlg->installEventFilter(&counter);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(m_dlg.get(), &activate);
    // Painted before control returns, not queued behind the caller's blocking work.
    EXPECT_GE(counter.count, 1);
    m_dlg->removeEventFilter(&counter);
    m_dlg->hide();
}

TEST_F(WaitDlgTest, CentredOnTheScreen)
{
    m_dlg->show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint d = m_dlg->frameGeometry().center() - screen.center();
    EXPECT_LE(std::abs(d.x()), 1);
    EXPECT_LE(std::abs(d.y()), 1);
    m_dlg->hide();
}

TEST_F(WaitDlgTest, ProgressFollowsTheCaller)
{
    QProgressBar* bar = m_dlg->ProgressBar;
    m_dlg->show();
    // Firmware programming: 0..0 first, then the record count and index.
    bar->setRange(0, 0);
    bar->setValue(0);
    QImage empty = bar->grab().toImage();
    bar->setRange(0, 1);
    bar->setValue(0);
    EXPECT_EQ(empty, bar->grab().toImage()) << "range 0..0 is an empty bar, not a busy animation";
    bar->setRange(0, 250);
    bar->setValue(125);
    EXPECT_EQ(bar->value(), 125);
    QImage half = bar->grab().toImage();
    EXPECT_NE(half, empty);
    bar->setValue(250);
    EXPECT_NE(bar->grab().toImage(), half);
    m_dlg->TextL->setText("Processing Current [A]");
    m_dlg->repaint();
    EXPECT_EQ(m_dlg->TextL->text(), "Processing Current [A]");
    m_dlg->hide();
}

} // namespace
