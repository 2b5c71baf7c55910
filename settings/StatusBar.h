#pragma once
// A status bar of fixed panels, left to right, the last one taking the rest of the width. An
// owner-drawn panel is painted by whoever listens to DrawPanel; its text is kept, not drawn.
#include <QString>
#include <QWidget>
#include <vector>

class QPainter;

class TStatusBar : public QWidget {
    Q_OBJECT
public:
    TStatusBar(QWidget* parent, const char* name, int panels);

    int PanelCount() const { return int(FPanels.size()); }
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    void SetPanelWidth(int panel, int width);
    void SetOwnerDraw(int panel, bool ownerDraw);
    QRect PanelRect(int panel) const;

signals:
    void DrawPanel(TStatusBar* sender, int panel, QPainter& canvas, const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Panel {
        QString Text;
        int Width = 50;
        bool OwnerDraw = false;
    };
    std::vector<Panel> FPanels;
};
