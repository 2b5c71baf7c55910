#include "settings/SettingsPrintout.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace SettingsPrintout {

int LogoFactor(int lineHeight, int logoHeight)
{
    return logoHeight > 0 ? (2 * lineHeight) / logoHeight : 0;
}

void PrintPage(QPainter& p, const TMeasures& m, const QFont& windowFont, const QImage& logo, const TPage& page,
               const TGraphPrint& graph)
{
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    p.setFont(windowFont);
    const QFontMetrics base(windowFont, p.device());
    const int L = base.height();
    const int w1 = base.horizontalAdvance(QLatin1Char('W'));
    const int X = m.x0 + 5 * w1;

    // The graph's scale: at scale 1 it would end at this corner; it is to end 5 "W" short of
    // the page's right edge.
    const QPoint trial = graph(p, QPoint(X, m.y0 + 3 * L), 1.0, true);
    const double b = trial.x() > 0 ? double(m.W - 5 * w1) / trial.x() : 1.0;

    int y = m.y0 + 3 * L;
    const int factor = LogoFactor(L, logo.height());
    if (factor > 0 && !logo.isNull()) {
        const QRect target(X, y, logo.width() * factor, logo.height() * factor);
        p.drawImage(target, logo);
        y = target.bottom() + 1;
    }
    y += L;

    QFont title = windowFont;
    title.setPointSizeF(std::trunc(1.5 * windowFont.pointSizeF()));
    title.setBold(true);
    p.setFont(title);
    p.drawText(X, y + QFontMetrics(title, p.device()).ascent(), QStringLiteral("Zandrel"));
    y += QFontMetrics(title, p.device()).height() + L;
    p.setFont(windowFont);
    p.setBrush(Qt::NoBrush);

    const QPoint corner = graph(p, QPoint(X, y), b, false);
    const int R = corner.x();
    y = corner.y();

    QFont rows = windowFont;
    rows.setPointSizeF(std::max(1.0, std::trunc(windowFont.pointSizeF() * b)));
    p.setFont(rows);
    const QFontMetrics fm(rows, p.device());
    const int u = fm.horizontalAdvance(page.BreakFreqCaption) + 5 * w1;
    const int V = m.W / 2;
    const int C = fm.horizontalAdvance(QStringLiteral("Serial number: ")) + w1;
    const int N = fm.horizontalAdvance(QStringLiteral("99999"));
    y += 2 * L;

    auto at = [&](int x, const QString& text) { p.drawText(x, y + fm.ascent(), text); };
    auto rightTo = [&](int right, const QString& text) { at(right - fm.horizontalAdvance(text), text); };
    auto left = [&](const QString& caption, const QString& value, const QString& unit) {
        at(X, caption);
        rightTo(X + u, value);
        if (!unit.isEmpty())
            at(X + u + w1, unit);
    };
    auto right = [&](const QString& caption, const QString& value, const QString& unit) {
        at(V, caption);
        rightTo(V + C + N, value);
        if (!unit.isEmpty())
            at(V + C + N + w1, unit);
    };
    auto next = [&] { y = int(std::trunc(y + 1.5 * L * b)); };
    auto noAccelerator = [](QString caption) { return caption.remove(QLatin1Char('&')); };

    left(page.BreakFreqCaption, page.BreakFreq, page.BreakFreqUnit);
    at(V, QStringLiteral("Device:"));
    at(V + C, page.DevicePanel);
    next();

    if (page.CLimitOn)
        left(QStringLiteral("Current limit:"), page.CLimit, page.CLimitUnit);
    else
        left(QStringLiteral("Current limit:"), QStringLiteral("No limit"), QString());
    const QString version = QStringLiteral("Version: ");
    at(V, QStringLiteral("Serial number: "));
    at(V + C, page.SerialPanel.mid(15));
    at(V + C + 10 * w1, version);
    at(V + C + 11 * w1 + fm.horizontalAdvance(version), page.VersionPanel.mid(9));
    next();

    left(page.BreakCaption, page.Break, page.PercentUnit);
    right(page.FullThrottleCaption, page.FullThrottle, page.MicrosUnit);
    next();
    left(noAccelerator(page.AutoBreakCaption), page.AutoBreak, page.PercentUnit);
    right(page.NeutralCaption, page.Neutral, page.MicrosUnit);
    next();
    left(noAccelerator(page.AutoRollCaption), page.AutoRoll, page.PercentUnit);
    right(page.FullBreakCaption, page.FullBreak, page.MicrosUnit);
    next();
    right(page.UserCounterCaption, page.UserCounter, QString());
    next();

    p.setFont(windowFont);
    const int footer = m.H - 2 * m.y0 - 3 * L;
    p.drawText(R - base.horizontalAdvance(page.Date), footer + base.ascent(), page.Date);
    p.drawText(X, footer + base.ascent(), page.DataFileName);
}

} // namespace SettingsPrintout
