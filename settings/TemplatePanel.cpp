#include "settings/TemplatePanel.h"

#include "chart/RChart.h"
#include "framework/ui/Application.h"
#include "settings/FreqGraph.h"
#include "settings/core/Templates.h"

#include <QLabel>
#include <QMouseEvent>

TTemplatePanel::TTemplatePanel(QWidget* owner) : QFrame(owner)
{
    setObjectName(QStringLiteral("TemplatePanel"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setFrameStyle(QFrame::NoFrame);
    setLineWidth(1);

    NameL = new QLabel(this);
    NameL->setObjectName(QStringLiteral("NameL"));
    QFont bold = font;
    bold.setBold(true);
    NameL->setFont(bold);
    DescriptionL = new QLabel(this);
    DescriptionL->setObjectName(QStringLiteral("DescriptionL"));
    QFont italic = font;
    italic.setItalic(true);
    DescriptionL->setFont(italic);
    DescriptionL->setWordWrap(true);
    DescriptionL->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    PreviewChart = new TRChart(this);
    PreviewChart->setObjectName(QStringLiteral("PreviewChart"));
    PreviewChart->setCursor(Qt::PointingHandCursor);
    PreviewChart->SetTopRim(0);
    PreviewChart->SetLeftRim(0);
    PreviewChart->SetBottomRim(1);
    PreviewChart->SetRightRim(1);
    PreviewChart->SetChartCol(ColorFromBGR(TFreqGraph::ChartColour));
    PreviewChart->SetDataColor(ColorFromBGR(TFreqGraph::DataColour));
    PreviewChart->SetGridCol(ColorFromBGR(TFreqGraph::GridColour));
    PreviewChart->SetGridStyle(Qt::DotLine);
    PreviewChart->Scale1X()->SetVisible(false);
    for (int layer = 1; layer <= TRChart::MaxLayers; ++layer)
        PreviewChart->ScaleY(layer)->SetVisible(false);
    connect(PreviewChart, &TRChart::mouseUp, this, [this](TRChart*, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (button == Qt::LeftButton)
            PanelClick();
    });
}

void TTemplatePanel::SetTemplate(const TTemplate& t, int number)
{
    NameL->setText(t.Name);
    DescriptionL->setText(t.Description);
    const double xHigh = Levels::MaxColumn, yHigh = Levels::MaxLevel;
    PreviewChart->SetRange(1, 0, 0, xHigh, yHigh);
    PreviewChart->SetGridDx(xHigh / 7);
    PreviewChart->SetGridDy(yHigh / 6);
    PreviewChart->ClearGraf();
    PreviewChart->MoveTo(0, t.Values[0] * 0.5);
    for (int c = 1; c < Levels::Columns; ++c)
        PreviewChart->DrawTo(c, t.Values[std::size_t(c)] * 0.5);
    PreviewChart->ShowGraf();
    FNumber = number;
}

void TTemplatePanel::PanelResize()
{
    const QRect client = contentsRect();
    NameL->adjustSize();
    NameL->move(client.width() / 2 + 5, 10);
    const int left = NameL->x();
    const int top = NameL->y() + NameL->height() + 5;
    DescriptionL->setGeometry(left, top, std::max(0, client.width() - left - 5), std::max(0, client.height() - top - 10));
    const int bottom = DescriptionL->y() + DescriptionL->height();
    PreviewChart->setGeometry(5, 10, std::max(0, client.width() - left - 2), std::max(0, bottom - 10));
}

void TTemplatePanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    PanelResize();
}

void TTemplatePanel::enterEvent(QEnterEvent* event)
{
    QFrame::enterEvent(event);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}

void TTemplatePanel::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    setFrameStyle(QFrame::NoFrame);
}

void TTemplatePanel::mouseReleaseEvent(QMouseEvent* event)
{
    // The labels pass their clicks on to the panel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        PanelClick();
}

void TTemplatePanel::PanelClick()
{
    emit Clicked(FNumber);
}
