#include "devicelink/ui/Bootloader.h"

#include "devicelink/Communication.h"
#include "devicelink/Usbsupport.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

TBootloaderDlg* BootloaderDlg = nullptr;

const QColor TBootloaderDlg::Detecting = QColor(255, 0, 255);
const QColor TBootloaderDlg::Connected = QColor(0, 128, 0);
const QColor TBootloaderDlg::NotFound = QColor(255, 0, 0);

TBootloaderDlg::TBootloaderDlg(QWidget* parent)
    : TForm(parent, QStringLiteral("BootloaderDlg"), QStringLiteral("Bootloader"), DialogBorder)
{
    setModal(true);
    FixedLayout(479, 120);

    StateL = Place(new QLabel(this), "StateL", 22, 12, 435, 23);
    StateL->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StateL->setAutoFillBackground(true);
    StateL->setAlignment(Qt::AlignCenter);
    QFont state(QStringLiteral("Arial"));
    state.setPixelSize(16);
    state.setBold(true);
    StateL->setFont(state);

    LMDLabel1 = Place(new QLabel(QStringLiteral("Please connect the device to the computer."), this), "LMDLabel1", 22,
                      52, 435, 18);
    LMDLabel2 = Place(new QLabel(QStringLiteral("If the device is already connected, disconnect and connect it again."),
                                 this),
                      "LMDLabel2", 22, 76, 435, 18);

    DetectTi = new QTimer(this);
    DetectTi->setObjectName(QStringLiteral("DetectTi"));
    DetectTi->setInterval(FirstInterval);
    connect(DetectTi, &QTimer::timeout, this, &TBootloaderDlg::DetectTiTimer);
}

TBootloaderDlg::~TBootloaderDlg()
{
    DetectTi->stop();
}

void TBootloaderDlg::SetDevice(TUSBDevices* devices, int speed, bool autoClose)
{
    FDevices = devices;
    FSpeed = speed;
    FAutoClose = autoClose;
}

QColor TBootloaderDlg::StateColor() const
{
    return StateL->palette().color(QPalette::Window);
}

void TBootloaderDlg::SetState(const QColor& color, const QString& text)
{
    QPalette p = StateL->palette();
    p.setColor(QPalette::Window, color);
    StateL->setPalette(p);
    StateL->setText(text);
}

void TBootloaderDlg::FormKeyDown(QKeyEvent* event)
{
    if (!CloseOnEscape(event))
        event->ignore();
}

void TBootloaderDlg::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        CentreOnScreen(this, QGuiApplication::primaryScreen());
    TForm::showEvent(event);
}

void TBootloaderDlg::FormShow()
{
    SetState(Detecting, QStringLiteral("Detecting device..."));
    FGoodPolls = 0;
    FOwnsDevices = FDevices == nullptr;
    if (FOwnsDevices) {
        FOwnList = std::make_unique<TUSBDevices>();
        FDevices = FOwnList.get();
    }
    DetectTi->start();
}

void TBootloaderDlg::FormHide()
{
    DetectTi->stop();
    if (FOwnsDevices)
        FOwnList.reset();
    FOwnsDevices = false;
    FDevices = nullptr;
    FAutoClose = false;
}

void TBootloaderDlg::DetectTiTimer()
{
    DetectTi->stop();
    if (!FDevices)
        return;

    if (!FDevices->IsOpen(0)) {
        FGoodPolls = 0;
        SetState(Detecting, QStringLiteral("Detecting device..."));
        // Enumerating blocks the event loop; without this the user would only ever see red.
        StateL->repaint();
        if (FDevices->Enumerate() >= 1)
            FDevices->Open(0, FSpeed);
    }

    if (FDevices->IsOpen(0)) {
        TDeviceInfo info{};
        if (FDevices->RunCommand(0, 'e', reinterpret_cast<uint8_t*>(&info), nullptr)) {
            SetState(Connected, QStringLiteral("Connected to ") + info.DeviceNameText() + QLatin1Char(' ')
                                    + info.AppVersionText());
            if (FAutoClose) {
                if (++FGoodPolls >= PollsToClose) {
                    // Hiding runs FormHide at once and stops the timer for good.
                    done(QDialog::Accepted);
                    return;
                }
            } else {
                DetectTi->setInterval(SteadyInterval);
            }
        } else {
            SetState(NotFound, QStringLiteral("Device not found."));
            FGoodPolls = 0;
            DetectTi->setInterval(FirstInterval);
            // An unplugged bridge leaves a dead handle behind (its transfers fail or its port
            // left the list); closing it lets the next tick find the device once it is back.
            // A silent controller on a live port keeps its slot.
            if (!FDevices->IsPresent(0))
                FDevices->Close(0);
        }
    } else {
        SetState(NotFound, QStringLiteral("Device not found."));
        FGoodPolls = 0;
        DetectTi->setInterval(SteadyInterval);
    }
    DetectTi->start();
}
