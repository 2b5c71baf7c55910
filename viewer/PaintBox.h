#pragma once
// A paint box: a plain surface whose owner paints it in a handler, with a painter that is only
// valid inside that handler.
#include <QWidget>

class QPainter;

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr, const QString& name = {});

    // The painter of the paint event under way, or none outside it; its clip is the region the
    // event asks for.
    QPainter* Canvas() const { return FCanvas; }

signals:
    void Paint(TPaintBox* sender);
    void MouseDown(TPaintBox* sender, Qt::MouseButton button, int x, int y);
    void MouseMove(TPaintBox* sender, int x, int y);
    void Click(TPaintBox* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPainter* FCanvas = nullptr;
};
