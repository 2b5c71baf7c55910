// The settings window's hidden template list from a "Templates.tpl" beside the program: one
// panel per template, a click applying the template through the window's queued message, and
// the question when the settings were modified.
#include "chart/RChart.h"
#include "settings/FreqGraph.h"
#include "settings/Main.h"
#include "settings/TemplatePanel.h"
#include "settings/core/Levels.h"
#include "support/SettingsWindows.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

TTemplate Make(const char* name, const char* description, int32_t start, int32_t step)
{
    TTemplate t;
    t.Name = QString::fromLatin1(name);
    t.Description = QString::fromLatin1(description);
    for (int i = 0; i < Levels::Columns; ++i)
        t.Values[std::size_t(i)] = start + step * i;
    return t;
}

class TemplateList : public SettingsWindows {
protected:
    TemplateList() { startInSetUp = false; }

    void WriteTemplates(const QByteArray& bytes)
    {
        QFile f(FolderPath(QStringLiteral("Templates.tpl")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    std::vector<TTemplatePanel*> Panels() const
    {
        std::vector<TTemplatePanel*> panels;
        for (TTemplatePanel* p : window->TemplateSB->widget()->findChildren<TTemplatePanel*>())
            panels.push_back(p);
        std::sort(panels.begin(), panels.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        return panels;
    }

    static void Click(QWidget* w)
    {
        const QPoint at = w->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }

    const TTemplate stock = Make("Stock 27T", "Club racing, long runs", 0, 8);      // levels 0, 4, ..., 128
    const TTemplate mod = Make("Mod 9T", "Open class", 100, 4);                     // levels 50, 52, ...
};

TEST_F(TemplateList, OnePanelPerTemplateUpToTheFirstBadRecord)
{
    QByteArray bad = mod.RecordBytes();
    bad[0] = 2; // version 2 ends the list
    WriteTemplates(stock.RecordBytes() + mod.RecordBytes() + bad + stock.RecordBytes());
    Start();
    EXPECT_EQ(window->FTemplateFileName, FolderPath(QStringLiteral("Templates.tpl")));
    ASSERT_EQ(window->FTemplates->Count(), 2);
    const auto panels = Panels();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0]->NameL->text(), "Stock 27T");
    EXPECT_EQ(panels[0]->DescriptionL->text(), "Club racing, long runs");
    EXPECT_TRUE(panels[0]->DescriptionL->font().italic());
    EXPECT_EQ(panels[1]->NameL->text(), "Mod 9T");
    EXPECT_EQ(panels[0]->FNumber, 1);
    EXPECT_EQ(panels[1]->FNumber, 2);
    // 110 pixels apart, 10 from the edges, beside the scroll bar.
    EXPECT_EQ(panels[0]->geometry().topLeft(), QPoint(10, 10));
    EXPECT_EQ(panels[1]->geometry().topLeft(), QPoint(10, 120));
    EXPECT_EQ(panels[0]->height(), 100);
    EXPECT_LT(panels[0]->x() + panels[0]->width(), window->TemplateSB->width() - 20);
    // Name and description on the right half, the preview on the left.
    EXPECT_EQ(panels[0]->NameL->x(), panels[0]->width() / 2 + 5);
    EXPECT_LT(panels[0]->PreviewChart->x() + panels[0]->PreviewChart->width(), panels[0]->NameL->x());
    EXPECT_EQ(panels[0]->PreviewChart->Scale1Y()->RangeHigh(), 129);
    EXPECT_FALSE(window->TemplateSB->isVisible());

    // Reloading rebuilds the list rather than adding to it.
    window->LoadTemplates(QString());
    EXPECT_EQ(Panels().size(), 2u);
}

TEST_F(TemplateList, NoFileGivesNoPanelsAndNoMessage)
{
    Start();
    EXPECT_EQ(window->FTemplates->Count(), 0);
    EXPECT_TRUE(Panels().empty());
    EXPECT_TRUE(answers->Requests().empty());
}

TEST_F(TemplateList, AClickAppliesTheTemplateOnceTheEventLoopComesBack)
{
    WriteTemplates(stock.RecordBytes() + mod.RecordBytes());
    Start();
    const auto panels = Panels();
    ASSERT_EQ(panels.size(), 2u);
    ASSERT_EQ(window->FLevels, Levels::DefaultRamp());

    // On the description label: the panel takes the click.
    Click(panels[1]->DescriptionL);
    EXPECT_EQ(window->FLevels, Levels::DefaultRamp()); // queued
    QCoreApplication::processEvents();
    EXPECT_EQ(window->FLevels, Levels::FromTemplateValues(mod.Values));
    EXPECT_EQ(window->FLevels[0], 50);
    EXPECT_EQ(window->FGraph->LineHeights()[0], 50.0);
    EXPECT_FALSE(window->FModified);
    EXPECT_TRUE(answers->Requests().empty());

    // On the preview chart.
    Click(panels[0]->PreviewChart);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->FLevels[32], 128);
}

TEST_F(TemplateList, ModifiedSettingsAskBeforeTheCurveIsReplaced)
{
    WriteTemplates(stock.RecordBytes() + mod.RecordBytes());
    Start();
    window->FModified = true;
    answers->Queue(Msg::No);
    window->Dispatch(WM_APPLYTEMPLATE, 2, 0);
    ASSERT_EQ(answers->Requests().size(), 1u);
    EXPECT_EQ(answers->LastText(), "Continue will overwrite current settings!\n\nContinue?");
    EXPECT_EQ(answers->Requests()[0].buttons, Msg::Buttons::YesNo);
    EXPECT_EQ(window->FLevels, Levels::DefaultRamp());

    answers->Queue(Msg::Yes);
    window->Dispatch(WM_APPLYTEMPLATE, 2, 0);
    EXPECT_EQ(window->FLevels, Levels::FromTemplateValues(mod.Values));
    EXPECT_TRUE(window->FModified); // applying does not change the flag
}

TEST_F(TemplateList, NumbersOutsideTheListGiveTheDefaultRamp)
{
    WriteTemplates(mod.RecordBytes());
    Start();
    for (quintptr n : {quintptr(0), quintptr(2), quintptr(1) << 40}) {
        SCOPED_TRACE(n);
        window->Dispatch(WM_APPLYTEMPLATE, 1, 0);
        ASSERT_EQ(window->FLevels[0], 50);
        window->Dispatch(WM_APPLYTEMPLATE, n, 0);
        EXPECT_EQ(window->FLevels, Levels::DefaultRamp());
    }
}

TEST_F(TemplateList, WheelScrollsTheListOneStep)
{
    QByteArray many;
    for (int i = 0; i < 8; ++i)
        many += stock.RecordBytes();
    WriteTemplates(many);
    Start();
    QScrollBar* bar = window->TemplateSB->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    window->FormMouseWheel(-120);
    EXPECT_EQ(bar->value(), bar->singleStep());
    window->FormMouseWheel(120);
    EXPECT_EQ(bar->value(), 0);
    window->FormMouseWheel(120);
    EXPECT_EQ(bar->value(), 0);
}

} // namespace
