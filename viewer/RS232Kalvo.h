#pragma once
// The RS-232 import dialog: reads the logger over a serial port ('F' header, one 'D' per block).
#include "viewer/ImportForm.h"
#include "viewer/core/RS232ImportSession.h"

#include <QStringList>
#include <functional>
#include <memory>

class TLoggerPort;

class TRS232KalvoDlg : public TImportSessionForm<TRS232ImportSession> {
    Q_OBJECT
public:
    static constexpr int HeaderPollInterval = 50; // ms, until the first header of the dialog's life
    static constexpr int BlockPollInterval = 2;   // ms, from then on

    explicit TRS232KalvoDlg(QWidget* parent = nullptr);
    ~TRS232KalvoDlg() override;

    QComboBox* PortCB;
    // The serial port; tests put a scripted logger in its place before showing.
    std::unique_ptr<TLoggerPort> nrComm;
    // Blocks the window thread for the pauses of the protocol; tests make it virtual.
    std::function<void(int ms)> Sleep;
    // The ports to offer (LoggerPortList); tests give their own.
    std::function<QStringList()> PortList;

    QStringList FPortList;

public slots:
    void FormShow() override;
    void FormHide() override;
    void PortCBChange(int index);
    void DataTimerTimer() override;

private:
    void Connect() override;
    void EnableChoice() override;
    // "Reading data..." and the progress, painted at once.
    void ShowReading();
};

extern TRS232KalvoDlg* RS232KalvoDlg;
