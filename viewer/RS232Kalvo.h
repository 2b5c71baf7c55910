#pragma once
// The RS-232 import dialog: reads the logger over a serial port ('F' header, one 'D' per block)
// and writes "Last Import.zvr". ImportFailed is 0 only after a completed transfer whose file
// was written.
#include "framework/Form.h"
#include "viewer/core/RS232ImportSession.h"

#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;
class TLoggerPort;

class TRS232KalvoDlg : public TForm {
    Q_OBJECT
public:
    static constexpr int HeaderPollInterval = 50; // ms, until the first header of the dialog's life
    static constexpr int BlockPollInterval = 2;   // ms, from then on

    explicit TRS232KalvoDlg(QWidget* parent = nullptr);
    ~TRS232KalvoDlg() override;

    QLabel* StatusL;
    QComboBox* PortCB;
    QProgressBar* ProgressBar;
    QToolButton* RetrySB;
    QTimer* FlowControl;
    QTimer* DataTimer;
    // The serial port; tests put a scripted logger in its place before showing.
    std::unique_ptr<TLoggerPort> nrComm;
    // Blocks the window thread for the pauses of the protocol; tests make it virtual.
    std::function<void(int ms)> Sleep;
    // The ports to offer (LoggerPortList); tests give their own.
    std::function<QStringList()> PortList;

    QStringList FPortList;
    TRS232ImportSession FSession;
    int32_t ImportFailed = 1;

public slots:
    void FormShow() override;
    void FormHide() override;
    void PortCBChange(int index);
    void RetrySBClick();
    void DataTimerTimer();
    void FlowControlTimer();

protected:
    void FormKeyDown(QKeyEvent* event) override;

private:
    void Connect();
    void Finish();
};

extern TRS232KalvoDlg* RS232KalvoDlg;
