#pragma once
// The device-detection dialog: waits until a controller answers on slot 0 and shows its name
// and application version. With auto close it ends with OK after seven answers in a row.
#include "framework/ui/Form.h"

#include <memory>

class QLabel;
class QTimer;
class TUSBDevices;

class TBootloaderDlg : public TForm {
    Q_OBJECT
public:
    static constexpr int FirstInterval = 150;   // ms, also after a failed answer
    static constexpr int SteadyInterval = 1000; // ms, connected without auto close, or no device
    static constexpr int PollsToClose = 7;

    explicit TBootloaderDlg(QWidget* parent = nullptr);
    ~TBootloaderDlg() override;

    // Called before every showing. devices == nullptr makes the dialog use a list of its own,
    // from showing to hiding; a list handed over keeps slot 0 open afterwards.
    void SetDevice(TUSBDevices* devices, int speed, bool autoClose);

    QLabel* StateL;
    QLabel* LMDLabel1;
    QLabel* LMDLabel2;
    QTimer* DetectTi;

    TUSBDevices* FDevices = nullptr;
    bool FOwnsDevices = false;
    bool FAutoClose = false;
    int FGoodPolls = 0;
    int FSpeed = 8;

    // The colours StateL shows.
    static const QColor Detecting; // fuchsia
    static const QColor Connected; // green
    static const QColor NotFound;  // red
    QColor StateColor() const;

public slots:
    void FormShow() override;
    void FormHide() override;
    void DetectTiTimer();

protected:
    void FormKeyDown(QKeyEvent* event) override;
    // Centred on the screen at every showing.
    void showEvent(QShowEvent* event) override;

private:
    void SetState(const QColor& color, const QString& text);

    std::unique_ptr<TUSBDevices> FOwnList;
};

extern TBootloaderDlg* BootloaderDlg;
