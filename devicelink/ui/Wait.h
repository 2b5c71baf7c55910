#pragma once
// The wait window: a stay-on-top box with a text line and a progress bar that long operations
// show without modality and move themselves. It holds the hourglass while it is shown.
#include "framework/ui/Form.h"

#include <QCursor>
#include <optional>

class QLabel;
class QProgressBar;

class TWaitDlg : public TForm {
    Q_OBJECT
public:
    explicit TWaitDlg(QWidget* parent = nullptr);
    ~TWaitDlg() override;

    // Set by the caller: the text before showing, the bar's range and position while working
    // (repaint() the window or the bar after a change; the work blocks the event loop).
    QLabel* TextL = nullptr;
    QProgressBar* ProgressBar = nullptr;
    // The application's override cursor before the window was shown; empty when there was none.
    std::optional<QCursor> FOldCursor;

public slots:
    void FormShow() override;
    void FormHide() override;
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void FormKeyDown(QKeyEvent* event) override;
};

extern TWaitDlg* WaitDlg;
