#include "devicelink/ui/Splash.h"

#include "framework/ui/Form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QShowEvent>
#include <QtMath>
#include <cmath>
#include <numbers>

TSplashDlg* SplashDlg = nullptr;

namespace {
const QColor kCream(255, 251, 240);
const QColor kAccent(232, 120, 24);
} // namespace

TSplashDlg::TSplashDlg(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashDlg"));
    setWindowTitle(QStringLiteral("Splash"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setModal(false);
    resize(561, 317); // the design size; showing shrinks it to the picture

    SplashI = new QLabel(this);
    SplashI->setObjectName(QStringLiteral("SplashI"));
    SplashI->move(0, 0);
    SplashI->setPixmap(Picture());
    SplashI->resize(SplashI->pixmap().deviceIndependentSize().toSize());

    CopyrightL = new QLabel(this);
    CopyrightL->setObjectName(QStringLiteral("CopyrightL"));
    CopyrightL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CopyrightL->setAttribute(Qt::WA_TranslucentBackground);
    CopyrightL->setAutoFillBackground(false);
    CopyrightL->setFont(QFont(QStringLiteral("Arial"), 8));
    QPalette palette = CopyrightL->palette();
    palette.setColor(QPalette::WindowText, kCream);
    CopyrightL->setPalette(palette);
    CopyrightL->setText(QStringLiteral("CopyrightL"));
    CopyrightL->adjustSize();
    CopyrightL->move(width() - 8 - CopyrightL->width(), height() - 6 - CopyrightL->height());
    m_rightGap = width() - CopyrightL->geometry().right() - 1;
    m_bottomGap = height() - CopyrightL->geometry().bottom() - 1;
}

QString TSplashDlg::CopyrightLine()
{
    return QStringLiteral("\u00A9 2005 Dravelmont");
}

QPixmap TSplashDlg::Picture()
{
    const int w = 400, h = 300;
    QPixmap pixmap(w, h);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(18, 34, 64));
    sky.setColorAt(1.0, QColor(6, 10, 22));
    p.fillRect(0, 0, w, h, sky);

    // A speed dial: the controller's trade.
    const QPointF centre(200, 122);
    const double radius = 86;
    QRadialGradient glow(centre, radius * 1.3);
    glow.setColorAt(0.0, QColor(60, 90, 150, 120));
    glow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 1.3, radius * 1.3);

    const double startDeg = 210, spanDeg = -240;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 210, 230), 6, Qt::SolidLine, Qt::FlatCap));
    QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.drawArc(ring, int(startDeg * 16), int(spanDeg * 16 * 0.75));
    p.setPen(QPen(kAccent, 6, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(ring, int((startDeg + spanDeg * 0.75) * 16), int(spanDeg * 16 * 0.25));
    for (int i = 0; i <= 12; ++i) {
        const double a = qDegreesToRadians(startDeg + spanDeg * i / 12.0);
        const double inner = i % 3 == 0 ? radius - 18 : radius - 11;
        p.setPen(QPen(i >= 9 ? kAccent : QColor(200, 210, 230), i % 3 == 0 ? 3 : 1.5));
        p.drawLine(QPointF(centre.x() + inner * std::cos(a), centre.y() - inner * std::sin(a)),
                   QPointF(centre.x() + (radius - 6) * std::cos(a), centre.y() - (radius - 6) * std::sin(a)));
    }
    const double needle = qDegreesToRadians(startDeg + spanDeg * 0.82);
    QPainterPath hand;
    hand.moveTo(centre + QPointF(radius * 0.78 * std::cos(needle), -radius * 0.78 * std::sin(needle)));
    hand.lineTo(centre + QPointF(6 * std::cos(needle + std::numbers::pi / 2), -6 * std::sin(needle + std::numbers::pi / 2)));
    hand.lineTo(centre + QPointF(6 * std::cos(needle - std::numbers::pi / 2), -6 * std::sin(needle - std::numbers::pi / 2)));
    hand.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPath(hand);
    p.setBrush(QColor(230, 235, 245));
    p.drawEllipse(centre, 9, 9);

    // Name and slogan.
    QFont name(QStringLiteral("Arial"));
    name.setPixelSize(40);
    name.setBold(true);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(name);
    p.setPen(QColor(240, 244, 252));
    p.drawText(QRect(0, 196, w, 48), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("DRAVELMONT"));
    QFont slogan(QStringLiteral("Arial"));
    slogan.setPixelSize(15);
    slogan.setItalic(true);
    p.setFont(slogan);
    p.setPen(kAccent);
    p.drawText(QRect(0, 242, w, 22), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Control at full speed"));
    p.fillRect(QRectF(40, 22, w - 80, 2), kAccent);
    p.end();
    return pixmap;
}

void TSplashDlg::FormShow()
{
    const QSize picture = SplashI->pixmap().deviceIndependentSize().toSize();
    SplashI->resize(picture);
    resize(picture);
    CopyrightL->setText(CopyrightLine());
    CopyrightL->adjustSize();
    placeCopyright();
}

void TSplashDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    // Frameless: its frame is its own size.
    CentreOnScreen(this, QGuiApplication::primaryScreen());
}

void TSplashDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeCopyright();
}

void TSplashDlg::placeCopyright()
{
    if (!CopyrightL)
        return;
    CopyrightL->move(width() - m_rightGap - CopyrightL->width(), height() - m_bottomGap - CopyrightL->height());
}
