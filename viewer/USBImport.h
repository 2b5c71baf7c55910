#pragma once
// The USB import dialog: lists the bridges, connects to the chosen one by itself and reads the
// logger block by block.
#include "viewer/ImportForm.h"
#include "viewer/core/USBImportSession.h"

#include <memory>

class TUSBDevices;

class TUSBImportDlg : public TImportSessionForm<TUSBImportSession> {
    Q_OBJECT
public:
    explicit TUSBImportDlg(QWidget* parent = nullptr);
    ~TUSBImportDlg() override;

    QComboBox* DeviceCB;

    std::unique_ptr<TUSBDevices> FDevices;

public slots:
    void FormShow() override;
    void FormHide() override;
    void DataTimerTimer() override;

private:
    void Connect() override;
    void EnableChoice() override;
};

extern TUSBImportDlg* USBImportDlg;
