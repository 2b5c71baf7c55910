#pragma once
// The USB import dialog: lists the bridges, connects to the chosen one by itself, reads the
// logger block by block and writes "Last Import.zvr". ImportFailed is 0 only after a completed
// transfer whose file was written.
#include "framework/Form.h"
#include "viewer/core/USBImportSession.h"

#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;
class TUSBDevices;

class TUSBImportDlg : public TForm {
    Q_OBJECT
public:
    explicit TUSBImportDlg(QWidget* parent = nullptr);
    ~TUSBImportDlg() override;

    QLabel* StatusL;
    QProgressBar* ProgressBar;
    QComboBox* DeviceCB;
    QToolButton* RetrySB;
    QTimer* FlowControl;
    QTimer* DataTimer;

    std::unique_ptr<TUSBDevices> FDevices;
    TUSBImportSession FSession;
    int32_t ImportFailed = 1;

public slots:
    void FormShow() override;
    void FormHide() override;
    void RetrySBClick();
    void DataTimerTimer();
    void FlowControlTimer();

protected:
    void FormKeyDown(QKeyEvent* event) override;

private:
    void Connect();
    void Finish();
};

extern TUSBImportDlg* USBImportDlg;
