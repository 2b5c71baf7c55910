#pragma once
// TScale: a stand-alone horizontal scale strip (the time scales under the charts).
#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

class TScale : public QWidget {
    Q_OBJECT
public:
    explicit TScale(QWidget* parent = nullptr);

    double RangeLow() const { return m_low; }
    double RangeHigh() const { return m_high; }
    void SetRangeLow(double v);
    void SetRangeHigh(double v);
    void SetRange(double low, double high);
    // "&" in the caption is replaced by the scale factor text ("x1000"), or dropped without one.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& c);
    QColor BgColor() const { return m_bgColor; }
    void SetBgColor(const QColor& c);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& c);
    int MinTicks() const { return m_minTicks; }
    void SetMinTicks(int n);

    // Paints the scale into rect of a foreign canvas (a bitmap, a printer).
    void PaintTo(QPainter& painter, const QRect& rect) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_low = 0, m_high = 1;
    QString m_caption;
    QColor m_bgColor;
    QColor m_color = Qt::black;
    int m_minTicks = 5;
};
