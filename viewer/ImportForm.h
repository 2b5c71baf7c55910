#pragma once
// The base of the two import dialogs: status line, progress bar, the cream choice box with its
// Retry button, the data timer and the watchdog, and the end of an import that writes
// "Last Import.zvr". ImportFailed is 0 only after a completed transfer whose file was written.
#include "framework/ui/Form.h"
#include "viewer/core/LoggerRecord.h"

#include <cstdint>
#include <utility>

class QComboBox;
class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;

class TImportForm : public TForm {
    Q_OBJECT
public:
    ~TImportForm() override;

    QLabel* StatusL;
    QProgressBar* ProgressBar;
    QToolButton* RetrySB;
    QTimer* FlowControl;
    QTimer* DataTimer;
    int32_t ImportFailed = 1;

public slots:
    void RetrySBClick();
    virtual void DataTimerTimer() = 0;
    void FlowControlTimer();

protected:
    enum class TWatchdog { Alive, DeviceNotFound, Interrupted };

    // choiceName names the device or port box; failureCheck is the status after a failure the
    // user may mend by another choice.
    TImportForm(QWidget* parent, const QString& name, Qt::WindowFlags flags, const char* choiceName,
                int dataInterval, const QString& failureCheck);

    QComboBox* ChoiceCB() const { return FChoiceCB; }
    const QString& FailureCheck() const { return FFailureCheck; }
    static QString ImportFileName();

    template <class Result>
    static TWatchdog ToWatchdog(Result result)
    {
        switch (result) {
        case Result::Alive:
            return TWatchdog::Alive;
        case Result::Interrupted:
            return TWatchdog::Interrupted;
        case Result::DeviceNotFound:
            break;
        }
        return TWatchdog::DeviceNotFound;
    }

    // Opens the chosen device or port and starts the timers.
    virtual void Connect() = 0;
    // One tick of the session's watchdog.
    virtual TWatchdog WatchdogTick() = 0;
    // Ends the session's exchange and writes what arrived to fileName.
    virtual TImportSave FinishSession(const QString& fileName) = 0;
    // The choice box and Retry once an import has ended.
    virtual void EnableChoice() = 0;

    // Stops the timers, writes the file; a completed transfer whose file could not be written
    // counts as failed.
    void Finish();

    void FormKeyDown(QKeyEvent* event) override;

private:
    QComboBox* FChoiceCB;
    const QString FFailureCheck;
};

// The dialog with its session: the USB or the RS-232 import, each with Watchdog() and
// Finish(fileName).
template <class Session>
class TImportSessionForm : public TImportForm {
public:
    Session FSession;

protected:
    template <class... SessionArgs>
    TImportSessionForm(QWidget* parent, const QString& name, Qt::WindowFlags flags, const char* choiceName,
                       int dataInterval, const QString& failureCheck, SessionArgs&&... sessionArgs)
        : TImportForm(parent, name, flags, choiceName, dataInterval, failureCheck)
        , FSession(std::forward<SessionArgs>(sessionArgs)...)
    {
    }

    TWatchdog WatchdogTick() override { return ToWatchdog(FSession.Watchdog()); }
    TImportSave FinishSession(const QString& fileName) override { return FSession.Finish(fileName); }
};
