#include "settings/StatusBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TStatusBar::TStatusBar(QWidget* parent, const char* name, int panels) : QWidget(parent), FPanels(size_t(panels))
{
    setObjectName(QString::fromLatin1(name));
}

QString TStatusBar::PanelText(int panel) const
{
    return panel >= 0 && panel < PanelCount() ? FPanels[size_t(panel)].Text : QString();
}

void TStatusBar::SetPanelText(int panel, const QString& text)
{
    if (panel < 0 || panel >= PanelCount())
        return;
    FPanels[size_t(panel)].Text = text;
    update();
}

void TStatusBar::SetPanelWidth(int panel, int width)
{
    if (panel < 0 || panel >= PanelCount())
        return;
    FPanels[size_t(panel)].Width = width;
    update();
}

void TStatusBar::SetOwnerDraw(int panel, bool ownerDraw)
{
    if (panel >= 0 && panel < PanelCount())
        FPanels[size_t(panel)].OwnerDraw = ownerDraw;
}

QRect TStatusBar::PanelRect(int panel) const
{
    int left = 0;
    for (int i = 0; i < panel && i < PanelCount(); ++i)
        left += FPanels[size_t(i)].Width;
    const int width = panel == PanelCount() - 1 ? std::max(0, this->width() - left) : FPanels[size_t(panel)].Width;
    // One pixel of bevel on each side, as the panels are drawn.
    return QRect(left + 1, 1, std::max(0, width - 2), std::max(0, height() - 2));
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    for (int i = 0; i < PanelCount(); ++i) {
        const QRect r = PanelRect(i);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.left() - 1, r.top() - 1, r.right() + 1, r.top() - 1);
        p.drawLine(r.left() - 1, r.top() - 1, r.left() - 1, r.bottom() + 1);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.left() - 1, r.bottom() + 1, r.right() + 1, r.bottom() + 1);
        p.drawLine(r.right() + 1, r.top() - 1, r.right() + 1, r.bottom() + 1);
        if (FPanels[size_t(i)].OwnerDraw) {
            p.save();
            emit DrawPanel(this, i, p, r);
            p.restore();
            continue;
        }
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, FPanels[size_t(i)].Text);
    }
}
