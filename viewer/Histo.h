#pragma once
// The "Histogram" window, shown modally from the main window's tool bar: how the samples of
// the evaluation section spread over current, throttle and brake, as 3-D bars of 5-unit bins.
// The user stretches the axes by dragging; the limits live in [Histogram] of "Kalvo.ini".
#include "framework/ui/Form.h"
#include "viewer/core/Histogram.h"

#include <optional>

class QPainter;
class QTimer;
class QToolButton;
class TChartScale;
class TRChart;
namespace Printing {
class TPrinter;
}

class THistoDlg : public TForm {
    Q_OBJECT
public:
    explicit THistoDlg(QWidget* parent = nullptr);
    ~THistoDlg() override;

    QToolButton* PrintB;
    TRChart* CurrentChart;
    TRChart* ThrottleChart;
    TRChart* BreakChart;
    QTimer* StartupTimer;

    void DrawHistograms();
    // The three charts, logo and footer on the open landscape print job.
    void PrintPage(QPainter& canvas, Printing::TPrinter& printer);

public slots:
    void FormCreate();
    void FormShow() override;
    void FormHide() override;
    void StartupTimerTimer();
    void CurrentChartMouseDown(TRChart* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void CurrentChartMouseUp(TRChart* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void CurrentChartMouseMove(TRChart* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void ThrottleChartMouseMove(TRChart* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void BreakChartMouseMove(TRChart* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void BreakChartScaleTickDrawn(TRChart* Sender, QPainter& Canvas, TChartScale* Scale, double Value, int X, int Y);
    void PrintBClick();

protected:
    void FormKeyDown(QKeyEvent* event) override;

private:
    void YDragMove(TRChart* chart, int y);
    void SetDragCursor(Qt::CursorShape shape);
    void EndDrag();

    bool FXDragging = false;
    bool FYDragging = false;
    // Anchor and start value of the drags in progress.
    std::optional<Histogram::TAxisDrag> FXDrag, FYDrag;
    TRChart* FDragChart = nullptr;
    bool FDragCursor = false; // the screen shows the sizing cursor
};

extern THistoDlg* HistoDlg;
