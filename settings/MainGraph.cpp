// The settings window's hidden frequency graph, its motor templates and the banner.
#include "settings/Main.h"

#include <QFontMetrics>
#include <QTimer>

void TMainDlg::ConnectGraph()
{
    connect(AdTimer, &QTimer::timeout, this, &TMainDlg::AdTimerTimer);
}

void TMainDlg::CreateGraph()
{
    SetGraphFromTemplate(0);
}

void TMainDlg::SetUpGraph()
{
    DrawGraph();
}

void TMainDlg::LayoutGraph()
{
}

void TMainDlg::DestroyGraph()
{
}

void TMainDlg::SetGraphFromTemplate(int n)
{
    Q_UNUSED(n);
    // The default ramp: 0, 4, ..., 124, then 129 for the last column.
    FLevels.fill(0);
    for (int i = 0; i < LevelCount; ++i)
        FLevels[size_t(i)] = int32_t(i * 4.03125);
}

void TMainDlg::DrawGraph()
{
}

void TMainDlg::WMApplyTemplate(quintptr wParam)
{
    Q_UNUSED(wParam);
}

void TMainDlg::SetUpBanner()
{
}

void TMainDlg::LayoutBanner()
{
}

int TMainDlg::BannerTextWidth() const
{
    return QFontMetrics(font()).horizontalAdvance(QStringLiteral("Dravelmont"));
}

void TMainDlg::AdPBClick()
{
}

void TMainDlg::AdTimerTimer()
{
}
