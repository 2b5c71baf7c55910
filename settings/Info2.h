#pragma once
// The settings program's info dialog: About, Keys (two printable key tables) and, after
// Shift+Ctrl+D, the Device page with the controller's device record and 19 fields of its
// EEPROM image, read from the controller at every showing.
#include "framework/ui/Form.h"

#include <QString>
#include <vector>

class QFrame;
class QLabel;
class QScrollArea;
class QTableWidget;
class QToolButton;
class TUSBDevices;

class TInfo2Dlg : public TForm {
    Q_OBJECT
public:
    explicit TInfo2Dlg(QWidget* owner = nullptr);
    ~TInfo2Dlg() override;

    QToolButton* AboutB;
    QToolButton* KeysB;
    QToolButton* DeviceB;
    QToolButton* PrintB;
    QFrame* AboutP;
    QLabel* LogoI;
    QLabel* IconI;
    QLabel* AppNameL;
    QLabel* VersionL;
    QLabel* CopyrightL;
    QLabel* CompanyL;
    QLabel* AddrL;
    QLabel* CityL;
    QLabel* PhoneCL;
    QLabel* PhoneL;
    QLabel* FaxCL;
    QLabel* FaxL;
    QLabel* WebCL;
    QLabel* WebL;
    QFrame* KeysP;
    QScrollArea* KeysSB;
    QLabel* MainScreenL;
    QLabel* Info2L;
    QTableWidget* MainScreenG;
    QTableWidget* Info2G;
    QFrame* DeviceP;
    QScrollArea* DeviceSB;
    QLabel* DeviceL;
    QLabel* EEPromL;
    QTableWidget* DeviceG;
    QTableWidget* EEPromG;

    QString FLeader;                          // 255 dots behind every label cell
    std::vector<QTableWidget*> FKeyGrids;     // for the print-out, in print order
    std::vector<QLabel*> FKeyLabels;
    TUSBDevices* FDevices = nullptr;          // lent by the settings window for one showing

    void FillMainScreenKeys();
    void FillInfoKeys();
    void FillDevicePage();
    void FillEEPromPage();

public slots:
    void FormShow() override;
    void FormHide() override;
    void AboutBClick();
    void PrintBClick();

protected:
    void FormKeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormMouseWheel(int delta);
    void ShowPage(QToolButton* button);
    void LayOutGrid(QTableWidget* grid, QLabel* label, QScrollArea* box, int top);
    void FillGrid(QTableWidget* grid, const std::vector<std::pair<QString, QString>>& rows, bool leaders);
    QScrollArea* VisibleScrollBox() const;
};
