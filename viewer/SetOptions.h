#pragma once
// The "Change settings" window, shown modally from the main window's tool bar: the scroll
// settings, the lap analysis and the import's memory range of the data module's settings.
// Each showing loads the controls; only Apply (A, Enter) stores them and writes "Kalvo.ini".
#include "framework/ui/Form.h"

class QCheckBox;
class QSpinBox;
class QToolButton;

class TSetOptionsDlg : public TForm {
    Q_OBJECT
public:
    explicit TSetOptionsDlg(QWidget* parent = nullptr);

    QCheckBox* HighPerformanceCB;
    QSpinBox* PanSpeedE;
    QSpinBox* MinLapE;
    QSpinBox* SensE;
    QCheckBox* EnforcedReadCB;
    QToolButton* ApplyB;
    QToolButton* DefaultB;

    void LoadControls();
    void StoreControls();

public slots:
    void FormShow() override;
    void FormHide() override;
    void ApplyBClick();
    void DefaultBClick();
    void HighPerformanceCBClick();
    void PanSpeedEEnter(QSpinBox* edit);

protected:
    void FormKeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Wherever the pointer is over the dialog, the wheel steps the last spin edit, one per notch.
    void WheelStep(const QWheelEvent* event);

    // The spin edit that last had the focus; a check-box click hands the focus back to it.
    QSpinBox* FLastSpinEdit = nullptr;
    // Wheel turns of less than a notch, kept until they add up to one.
    int FWheelRest = 0;
};

extern TSetOptionsDlg* SetOptionsDlg;
