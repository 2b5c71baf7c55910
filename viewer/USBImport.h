#pragma once
// The USB import dialog: lists the bridges, connects to the chosen one by itself, reads the
// logger block by block and writes "Last Import.zvr". ImportFailed is 0 only after a completed
// transfer whose file was written.
#include "viewer/core/USBImportSession.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;
class TUSBDevices;

class TUSBImportDlg : public QDialog {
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
    void FormShow();
    void FormHide();
    void RetrySBClick();
    void DataTimerTimer();
    void FlowControlTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormKeyDown(QKeyEvent* event);
    void Connect();
    void Finish();
    void ShowHourglass();
    void RestoreCursor();
    void SetProgress(int value);

    bool FCursorSaved = false;
};

extern TUSBImportDlg* USBImportDlg;
