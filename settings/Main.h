#pragma once
// The settings program's main window: the controller's settings as controls, its read-only
// values, the button row for the file and device roads, the banner and a status bar with the
// connection lamp. Components keep their names as members and as object names.
#include "devicelink/ui/Banner.h"
#include "settings/core/DevFile.h"
#include "settings/core/DeviceRoads.h"
#include "settings/core/EEPromImage.h"
#include "settings/core/Templates.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QPainter;
class QScrollArea;
class QTimer;
class QToolButton;
class QWheelEvent;
class TFreqGraph;
class TRChart;
class TSpinEdit;
class TStatusBar;
class TUSBDevices;
class TZROptions;
class TDeviceRoads;
class TDeviceWatcher;
class TRoadHost;

// The window messages the window dispatches itself.
constexpr unsigned WM_DEVICECHANGE = 0x0219;
constexpr unsigned DBT_DEVNODES_CHANGED = 7;
constexpr unsigned WM_APPLYTEMPLATE = 0x0401;
constexpr unsigned WM_FLASHPROGRESS = 0x0402;

class TMainDlg : public QWidget {
    Q_OBJECT
public:
    explicit TMainDlg(QWidget* owner = nullptr);
    ~TMainDlg() override;

    // Tool bar.
    QWidget* ButtonPanel1;
    QToolButton* LoadB;
    QToolButton* SaveB;
    QToolButton* ImportB;
    QToolButton* ExportB;
    QToolButton* UpdateB;
    QToolButton* InfoB;
    QToolButton* QuitB;
    // Banner.
    QWidget* AdPB;
    QLabel* SmallLogoI;
    QLabel* WebL;
    QTimer* AdTimer;
    // Settings.
    QComboBox* BreakFreqCB;
    QCheckBox* CLimitCB;
    TSpinEdit* CLimitE;
    TSpinEdit* BreakE;
    QCheckBox* AutoBreakCB;
    TSpinEdit* AutoBreakE;
    QCheckBox* AutoRollCB;
    TSpinEdit* AutoRollE;
    // Read-outs.
    QLabel* FullThrottleL;
    QLabel* NeutralL;
    QLabel* FullBreakL;
    QLabel* UserCounterL;
    TStatusBar* StatusBar;
    // Hidden parts: the frequency graph, the template list, the print logo.
    TRChart* FreqChart;
    QLabel* FreqL;
    QLabel* FreqUnitL;
    QLabel* ColL;
    QScrollArea* TemplateSB;
    QLabel* TemplatesL;
    QLabel* PrintLogoI;
    // Dialog components and timers.
    QFileDialog* LoadDataDlg;
    QFileDialog* SaveDataDlg;
    QFileDialog* LoadFlashDlg;
    QTimer* SplashTimer;

    // Shared state.
    std::unique_ptr<TBanner> FBannerBitmaps; // back buffer, current slide and the slide show's state
    int32_t FConnectState = ConnectState::NoDevice; // drives the lamp
    int32_t FGrabbedLine = -1;
    int32_t FGrabbedMark = -1;
    int32_t FSelectedColumn = -1;
    std::unique_ptr<TEEPromImage> FEEProm; // image of the last connection
    bool FEEPromComplete = false;          // whether its read brought all 25 blocks
    bool FModified = false;
    bool FPrinting = false;
    TLevels FLevels{};
    std::unique_ptr<TUSBDevices> FDevices; // slot 0 is the controller
    QString FDataFileName;
    QString FTemplateFileName;
    std::unique_ptr<TZROptions> FOptions;

    // The settings controls as values, and back (running the enabling rules).
    TSettingsControls Controls() const;
    void SetControls(const TSettingsControls& controls);
    // A fresh zero-filled FEEProm read from slot 0 in 25 blocks; FEEPromComplete says whether
    // all of them came.
    bool ReadEEProm();
    // Decodes FEEProm into the controls and read-outs; false for an image that cannot be
    // decoded (nothing changed).
    bool ImageToControls();
    // 'e', the settings patched into FEEProm, 25 'j' blocks, 'd'; true when all were written.
    bool WriteSettingsToDevice();
    // Asks "Save theses settings?" when the settings were modified and runs the save road on
    // Yes; returns the answer (No without a question when nothing was modified).
    int AskSaveSettings(bool withCancel);
    // The message map: true when the message was handled here, false when it was passed on.
    bool Dispatch(unsigned message, quintptr wParam, qintptr lParam);

public slots:
    void FormShow();
    void FormResize();
    void SplashTimerTimer();
    void QuitBClick();
    void LoadBClick();
    void SaveBClick();
    void CLimitCBChange();
    void BreakFreqCBClick();
    void CLimitEChange();
    void AutoBreakCBChange();
    void AutoRollCBChange();
    void StatusBarOwnerDrawPanel(TStatusBar* sender, int panel, QPainter& canvas, const QRect& rect);

public:
    // ---- Device roads (MainRoads.cpp)
    void ConnectRoads();
    void FormClose();
    void WMDeviceChange(quintptr wParam);
    void WMFlashProgress(quintptr wParam, qintptr lParam);
    // The roads on this window's members, made at first use (the members come after ConnectRoads).
    TDeviceRoads& Roads();
    // Reports serial ports coming and going as WM_DEVICECHANGE.
    TDeviceWatcher* FDeviceWatcher = nullptr;
    std::unique_ptr<TRoadHost> FRoadHost;
    std::unique_ptr<TDeviceRoads> FRoads;
public slots:
    void ImportBClick();
    void ExportBClick();
    void UpdateBClick();
    void InfoBClick();
public:
    // ---- end of device roads

    // ---- Frequency graph and templates (MainGraph.cpp)
    // The banner's hooks live here too: its owner draws both.
    void ConnectGraph();
    void CreateGraph();  // constructor: templates and the default graph
    void SetUpGraph();   // first showing: chart set-up, drawing, template file
    void LayoutGraph();  // each resize: the read-outs below the graph
    void DestroyGraph(); // destructor
    void SetGraphFromTemplate(int n);
    void DrawGraph();
    void WMApplyTemplate(quintptr wParam);
    void SetUpBanner();  // first showing
    void LayoutBanner(); // each resize, with AdPB placed
    int BannerTextWidth() const; // the maker's full name in the banner font
    void ShowColumnInfo();
    // Rebuilds the template list from the file (empty: "Templates.tpl" beside the program).
    void LoadTemplates(const QString& fileName);
    void ClearTemplatePanels();
    // Scrolls the template list by one step: down for a negative delta, up otherwise.
    void FormMouseWheel(int delta);
    std::unique_ptr<TTemplates> FTemplates;
    TFreqGraph* FGraph = nullptr; // the editor on FreqChart, owned by it
public slots:
    void AdPBClick();
    void AdTimerTimer();
protected:
    void wheelEvent(QWheelEvent* event) override;
public:
    // ---- end of frequency graph and templates

    // ---- Printing (MainPrint.cpp)
    // The print dialog is the framework printer's (Printing::TPrinter::ExecDialog).
    void ConnectPrinting();
public slots:
    void PrintBClick();
public:
    // ---- end of printing

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The underlined letter of a button or box works without Alt, in either shift state.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Accelerator(QKeyEvent* key);
    bool FShown = false;
};

extern TMainDlg* MainDlg;
