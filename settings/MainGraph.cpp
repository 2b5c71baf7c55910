// The settings window's hidden frequency graph, its motor templates and the banner.
#include "settings/Main.h"

#include "chart/RChart.h"
#include "devicelink/ui/Maker.h"
#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"
#include "settings/FreqGraph.h"
#include "settings/TemplatePanel.h"
#include "settings/core/Levels.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr uint32_t kBlue = 0xFF0000;  // 0x00BBGGRR
constexpr uint32_t kGreen = 0x008000;
// The graph and the template list are never shown; their size is what the print-out and the
// panels are laid out with.
const QRect kGraphBounds(8, 200, 540, 220);
const QRect kTemplateBounds(8, 450, 300, 340);

// The banner's paint box is a plain widget: this paints the banner into it and passes its
// clicks on.
class TBannerBoxHook : public QObject {
public:
    static constexpr const char* Name = "BannerBoxHook";
    explicit TBannerBoxHook(TMainDlg* window) : QObject(window->AdPB), FWindow(window)
    {
        setObjectName(QLatin1String(Name));
        window->AdPB->installEventFilter(this);
    }

protected:
    // Removed by the window's destructor before its members go.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint && event->type() != QEvent::MouseButtonRelease)
            return false;
        QWidget* box = FWindow->AdPB;
        if (watched != box || !FWindow->FBannerBitmaps)
            return false;
        if (event->type() == QEvent::Paint) {
            QPainter p(box);
            FWindow->FBannerBitmaps->Paint(p);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton && box->rect().contains(e->position().toPoint()))
                FWindow->AdPBClick();
        }
        return false;
    }

private:
    TMainDlg* FWindow;
};

QLabel* ReadoutLabel(QLabel* l)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(19);
    l->setFont(f);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

void TMainDlg::ConnectGraph()
{
    connect(AdTimer, &QTimer::timeout, this, &TMainDlg::AdTimerTimer);
    FBannerBitmaps = std::make_unique<TBanner>(AdPB, ButtonPanel1, AdTimer);
    AdPB->setToolTip(TBanner::Hint());
    new TBannerBoxHook(this);
    SmallLogoI->setPixmap(QPixmap::fromImage(Maker::Logo()));

    FreqChart->setGeometry(kGraphBounds);
    FGraph = new TFreqGraph(FreqChart, {FLevels, FSelectedColumn, FGrabbedLine, FGrabbedMark, FPrinting});
    connect(FGraph, &TFreqGraph::Grabbed, this, [this] { FModified = true; });
    connect(FGraph, &TFreqGraph::ColumnInfo, this, &TMainDlg::ShowColumnInfo);
    ReadoutLabel(ColL);
    ReadoutLabel(FreqL);
    FreqUnitL->adjustSize();
    TemplateSB->setGeometry(kTemplateBounds);
    TemplateSB->setWidgetResizable(false);
    TemplateSB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("TemplateList"));
    TemplateSB->setWidget(content);
}

void TMainDlg::CreateGraph()
{
    FTemplates = std::make_unique<TTemplates>();
    SetGraphFromTemplate(0);
}

void TMainDlg::SetUpGraph()
{
    FGraph->SetUp(font());
    for (QLabel* l : {FreqL, FreqUnitL, ColL}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, ColorFromBGR(l == ColL ? kGreen : kBlue));
        l->setPalette(pal);
    }
    DrawGraph();
    LoadTemplates(QString());
}

void TMainDlg::LayoutGraph()
{
    const QFontMetrics fm(ColL->font());
    const int h = fm.height() + 4;
    ColL->setGeometry(FreqChart->x() + FreqChart->LeftRim(), FreqChart->y() + FreqChart->height(),
                      fm.horizontalAdvance(QStringLiteral("00 ")) + 6, h);
    FreqL->setGeometry(ColL->x() + ColL->width() + 15, ColL->y(), fm.horizontalAdvance(QStringLiteral("0000 ")) + 6, h);
    FreqUnitL->move(FreqL->x() + FreqL->width() + 5, FreqL->y() + 3);
}

void TMainDlg::DestroyGraph()
{
    delete AdPB->findChild<QObject*>(QLatin1String(TBannerBoxHook::Name), Qt::FindDirectChildrenOnly);
    ClearTemplatePanels();
    FTemplates.reset();
}

void TMainDlg::SetGraphFromTemplate(int n)
{
    if (n >= 1 && FTemplates && n <= FTemplates->Count())
        FLevels = Levels::FromTemplateValues(FTemplates->At(n - 1).Values);
    else
        FLevels = Levels::DefaultRamp();
}

void TMainDlg::DrawGraph()
{
    FGraph->Draw();
}

void TMainDlg::ShowColumnInfo()
{
    const int column = std::clamp(FSelectedColumn, 0, Levels::MaxColumn);
    FreqL->setText(QString::number(Levels::Frequency(FLevels[std::size_t(column)])) + QLatin1Char(' '));
    ColL->setText(QString::number(FSelectedColumn) + QLatin1Char(' '));
    FreqL->repaint();
    ColL->repaint();
}

void TMainDlg::WMApplyTemplate(quintptr wParam)
{
    if (FModified
        && Msg::MessageDlg(QStringLiteral("Continue will overwrite current settings!\n\nContinue?"),
                           Msg::DialogKind::Confirmation, Msg::Buttons::YesNo, this)
               != Msg::Yes)
        return;
    // A number outside the list gives the default ramp.
    SetGraphFromTemplate(wParam > quintptr(std::numeric_limits<int>::max()) ? 0 : int(wParam));
    DrawGraph();
}

void TMainDlg::ClearTemplatePanels()
{
    if (FTemplates)
        FTemplates->Clear();
    if (QWidget* content = TemplateSB->widget())
        qDeleteAll(content->findChildren<TTemplatePanel*>(Qt::FindDirectChildrenOnly));
}

void TMainDlg::LoadTemplates(const QString& fileName)
{
    const QString name = fileName.isEmpty() ? ProgramFolder() + QStringLiteral("Templates.tpl") : fileName;
    ClearTemplatePanels();
    FTemplates->LoadFromFile(name); // a missing file gives an empty list, and no message
    QWidget* content = TemplateSB->widget();
    const int clientWidth = TemplateSB->width() - 2 * TemplateSB->frameWidth();
    const int width = clientWidth - 20 - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int y = 10;
    for (int i = 0; i < FTemplates->Count(); ++i) {
        auto* panel = new TTemplatePanel(content);
        panel->setGeometry(10, y, width, 100);
        panel->PanelResize(); // a hidden panel is not sent its resize
        panel->SetTemplate(FTemplates->At(i), i + 1);
        // Applied when the event loop comes back, after the click has ended.
        connect(panel, &TTemplatePanel::Clicked, this,
                [this](int number) { Dispatch(WM_APPLYTEMPLATE, quintptr(std::max(number, 0)), 0); },
                Qt::QueuedConnection);
        panel->show();
        y += panel->height() + 10;
    }
    content->resize(clientWidth, y);
    // The hidden list does not lay itself out; its scroll range follows the panels.
    const int clientHeight = TemplateSB->height() - 2 * TemplateSB->frameWidth();
    QScrollBar* bar = TemplateSB->verticalScrollBar();
    bar->setRange(0, std::max(0, y - clientHeight));
    bar->setPageStep(clientHeight);
    FTemplateFileName = name;
}

void TMainDlg::FormMouseWheel(int delta)
{
    QScrollBar* bar = TemplateSB->verticalScrollBar();
    if (delta < 0) {
        if (bar->value() < bar->maximum())
            bar->setValue(bar->value() + bar->singleStep());
    } else if (bar->value() > 0) {
        bar->setValue(bar->value() - bar->singleStep());
    }
}

void TMainDlg::wheelEvent(QWheelEvent* event)
{
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

void TMainDlg::SetUpBanner()
{
    FBannerBitmaps->FormShow(font());
    WebL->setText(Maker::WebAddress());
}

void TMainDlg::LayoutBanner()
{
    FBannerBitmaps->SetHeight(AdPB->height());
}

int TMainDlg::BannerTextWidth() const
{
    // A text slide is the name's width and 5 pixels on either side; the window makes room for
    // all of it, so the name is not cut at the window's edge.
    return QFontMetrics(font()).horizontalAdvance(Maker::CompanyName()) + 10;
}

void TMainDlg::AdPBClick()
{
    FBannerBitmaps->Click();
}

void TMainDlg::AdTimerTimer()
{
    FBannerBitmaps->Tick();
}
