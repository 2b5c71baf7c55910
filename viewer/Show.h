#pragma once
// The viewer's main window: tool bar, overview and detail charts, lap table, read-out grid and
// run information. Components keep their names as members and as object names.
#include "viewer/core/Channels.h"
#include "viewer/core/LapTable.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

class QFrame;
class QLabel;
class QMenu;
class QAction;
class QScrollArea;
class QTimer;
class QToolButton;
class TBanner;
class TKalvoFile;
namespace Printing {
struct DeviceCaps;
}
class TKalvoFileInfo;
class TPaintBox;
class TMarkerMenuGrid;
class TChartData;
class TRChart;
class TScale;
using TChartDataPtr = std::shared_ptr<const TChartData>;

class TShowDlg : public QWidget {
    Q_OBJECT
public:
    explicit TShowDlg(QWidget* owner = nullptr);
    ~TShowDlg() override;

    // Tool bar.
    QWidget* CoolBar;
    QWidget* ButtonPanel1;
    QToolButton* LoadB;
    QToolButton* SaveB;
    QToolButton* ImportB;
    QToolButton* ZoomB;
    QToolButton* SelectGraphB;
    QToolButton* HistoB;
    QToolButton* AnalyzeB;
    QToolButton* PrintB;
    QToolButton* OptionsB;
    QToolButton* InfoB;
    QToolButton* QuitB;
    // Banner.
    TPaintBox* AdPB;
    QLabel* WebL;
    QLabel* SmallLogoI;
    QTimer* AdTimer;
    // Charts.
    TRChart* FullData;
    TScale* FullScale;
    TRChart* ZoomData1;
    TRChart* ZoomData2;
    TRChart* ZoomData3;
    TRChart* ZoomData4;
    TScale* DetailScale;
    // Lap table.
    QFrame* SectionsPanel;
    QScrollArea* ScrollBox;
    TPaintBox* PaintBox;
    QFrame *LapP, *TimeP, *CapP, *BreakP, *RollP, *ThrottleP, *FullP;
    QLabel *LapL, *TimeL, *Time2L, *CapL, *Cap2L, *BreakL, *Break2L, *RollL, *Roll2L, *ThrottleL, *Throttle2L, *FullL,
        *Full2L;
    QFrame *GesamtP, *TotalTimeP, *TotalCapP, *TotalBreakP, *TotalRollP, *TotalThroP, *TotalFullP;
    QLabel *GesamtL, *TotalTimeL, *TotalCapL, *TotalBreakL, *TotalRollL, *TotalThroL, *TotalFullL;
    // Read-out and run information.
    QFrame* DataPanelEx;
    TPaintBox* PaintBox2;
    TPaintBox* MarkerLeftPB;
    QLabel* MarkerLeftL;
    TPaintBox* MarkerRightPB;
    QLabel* MarkerRightL;
    QLabel *NameL, *Name2L, *FilenameL, *Filename2L, *DatumL, *Datum2L, *ZeitL, *Zeit2L, *DauerL, *Dauer2L, *BemerkungL,
        *Bemerkung2L, *StreckeL, *Strecke2L, *AutoL, *Auto2L, *FahrerL, *Fahrer2L, *MotorL, *Motor2L, *AkkuL, *Akku2L;
    QFrame *VertLine1, *VertLine2, *VertLine3, *VertLine4;
    QFrame *HorizLine1, *HorizLine2, *HorizLine3, *HorizLine4, *HorizLine5;
    // Menus.
    QMenu* ContextPU;
    QAction *Zoomaus1, *N2xZoom, *N4xZoom, *NM2xZoom, *NM4xZoom, *SetzeMarker1, *Setanalysemarker1;
    QMenu* LoescheMarker;
    QMenu* MarkerSelectPU;
    QMenu* GraphPU;
    QAction *Power1, *Impedance1, *Temperature1;
    // Other.
    QLabel* PrintLogoI;
    QTimer* SplashTimer;

    // Shared state.
    bool FZoomBarsMoved = false;
    int FZoomFirst = 0;
    int FZoomLast = 1;
    std::array<QStringList*, 6> FLapTexts{};   // Time, Cap, Brake, Roll, Throttle, Full (owned)
    std::array<QStringList*, 6> FLapColumns{}; // Time, Cap, Roll, Throttle, Full, Brake
    std::unique_ptr<TBanner> FBannerBitmaps; // the banner's display and slide bitmaps and its state
    std::unique_ptr<TKalvoFileInfo> FRunInfo;
    int FCursorSample = -1;
    bool FModified = false;
    bool FClosing = false;
    int FLeftMarker = 1;
    int FRightMarker = 2;
    std::array<QImage, 2> FStripBitmaps; // detail strip, overview strip
    std::array<QString, 6> FLapMinText, FLapMaxText;
    // The channel table, 0-based: Temperature, Voltage, Current, Throttle, Power, Time, Impedance.
    std::array<QColor, Channels::Count> FChannelColor;
    std::array<QString, Channels::Count> FChannelName;
    std::array<QString, Channels::Count> FChannelUnit;
    std::array<TRChart*, 4> FDetailCharts{};
    // Graph ranges, 0-based: Temperature, Voltage, Current, Throttle, Power, Impedance.
    std::array<int, Channels::Graphs> FRangeLow{}, FRangeHigh{};
    TReadoutTexts FReadoutText;
    int FLapNumberWidth = 0, FLapColumnWidth = 0, FLapRowHeight = 0, FReadoutColWidth = 0, FReadoutRowHeight = 0;
    int FLapCount = 0;
    std::unique_ptr<TKalvoFile> FRunFile;
    QString FRunFileName;

public slots:
    void FormCreate();
    void FormShow();
    void FormResize();
    void SplashTimerTimer();
    void AdTimerTimer();
    void AdPBPaint(TPaintBox* sender);
    void AdPBClick();
    void QuitBClick();
    void HistoBClick();
    void InfoBClick();
    void OptionsBClick();
    void LoadBClick();
    void ImportBClick();
    void SaveBClick();
    void ZoomBClick();
    void Power1Click();

    void PaintBox2Paint(TPaintBox* sender);

public:
    void InitChannels();
    void ShowRun();
    bool SaveRun();
    bool ConfirmDiscard();
    bool FormCloseQuery();
    void ResetRunInfo();
    void ShowRunInfo();
    void UpdateSection(bool Redraw);
    void PaintReadoutRow(int Row);
    static int ReadoutColumn(int Channel);
    void ZoomData1DataRendered(TRChart* Sender, QPainter& Canvas, int Top, int Left);
    void FullDataDataRendered(TRChart* Sender, QPainter& Canvas, int Top, int Left);
    void FullDataScalesRendered(TRChart* Sender, QPainter& Canvas, int Top, int Left);
    void ZoomData4ScalesRendered(TRChart* Sender, QPainter& Canvas, int Top, int Left);
    // Section marker numbers and markers of the lap table and the marker menu.
    void ResetLapTable();
    void BuildLapTable();
    void AddMarkerMenuItem(int Position, const QString& Name);

    // ---- Zoom, scrolling, cursor read-out, keys and graph selection (ShowZoom.cpp)
    void ConnectZoom();
    void FullDataCrossHairMove(TRChart* Sender, class TCrossHair* CrossHair);
public slots:
    void Zoomaus1Click();
    void FullDataMouseUp(TRChart* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ZoomData1ZoomPan(TRChart* Sender);
    void ZoomData1MouseUp(TRChart* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // Sender N2xZoom zooms by 2, any other by 4; NM2xZoom and NM4xZoom likewise.
    void N2xZoomClick(QAction* Sender);
    void NM2xZoomClick(QAction* Sender);
    void FullDataMouseMoveInChart(TRChart* Sender, bool InChart, Qt::KeyboardModifiers Shift, double X, double Y);
    void FormMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void ZoomData1MouseMove();
    // The right button recomputes FCursorSample at the click, then opens ContextPU on a sample.
    void ZoomData1MouseDown(TRChart* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Impedance1Click();
    void Temperature1Click();
    void SelectGraphBClick();
public:
    // The key table of the window; Key becomes 0 when the key is consumed (returns true then).
    bool FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    // The lap hint over a marker circle: a label of the window's own, placed above the circle,
    // so no tool-tip timer or pointer move over it can take it away while the pointer rests.
    QLabel* LapHintL = nullptr;
protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
private:
    void ShowGraph(int Graph);
    void HideLapHint();
    void BarsToDetailCharts(const TRChart* Except, bool ChannelRanges);
    bool ClickAccelerator(int Key);
public:
    // ---- end of zoom and keys

    // ---- Markers, section boxes, lap table and lap detection (ShowMarkers.cpp)
    void ConnectMarkers();
    // A new marker of the kind at the sample, named automatically, with its "Delete marker"
    // entry and the section numbers kept in step; false (nothing added) outside the run's
    // samples. Recompute false leaves the section and the lap table to the caller, which adds
    // many markers and recomputes once (the lap detection).
    bool AddMarker(int Position, char Kind, bool Recompute = true);
    // Item: index of a "Delete marker" entry, the marker count standing for "All". Without
    // DeleteAnalysisMarkers "All" keeps the analysis markers; Recompute false leaves the section
    // and the lap table to the caller.
    void DeleteMarker(int Item, bool DeleteAnalysisMarkers, bool Recompute = true);
    // First and last sample of the evaluation section.
    void GetSectionRange(int& First, int& Last) const;
    void PaintLapRow(int Row);
    void FormMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled);
    // The panel of the "Delete marker" entries while the submenu is built, else none.
    TMarkerMenuGrid* LoescheMarkerGrid() const;
    LapTable::TResult FLapTable; // the rows as last built, with their colouring

public slots:
    void SetzeMarker1Click(QObject* Sender);
    void Setanalysemarker1Click(QObject* Sender);
    void LoescheMarkerClick(int Item);
    void MarkerLeftPBMouseDown(TPaintBox* Sender, Qt::MouseButton Button, int X, int Y);
    void SelectSectionMarker(QAction* Item);
    void MarkerLeftPBPaint(TPaintBox* Sender);
    void MarkerRightPBPaint(TPaintBox* Sender);
    void PaintBoxPaint(TPaintBox* Sender);
    void AnalyzeBClick();

private:
    void RebuildDeleteMenu();
    void PaintSectionBox(TPaintBox* box, QLabel* label, int number, int minimum, uint32_t colour);
    void PaintLapRowOn(QPainter& canvas, int Row);

public:
    // ---- end of markers and laps

    // ---- Printing (ShowPrint.cpp)
    void ConnectPrinting();
    // The loaded run on the open landscape print job (TRunPrintout lays it out).
    void PrintPage(QPainter& canvas, const Printing::DeviceCaps& caps);
public slots:
    // Nothing for a run of fewer than two samples; else the print dialog, then one page.
    void PrintBClick();
public:
    // ---- end of printing

    // ---- Load and save dialogs (Show.cpp)
    void ConnectDialogs();
    // ---- end of load and save

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool SaveRunTo(const QString& path, bool fromDialog);
    void PaintReadoutRowOn(QPainter& canvas, int Row);
    void DrawMarkers(TRChart* chart, QPainter& canvas, int top, int left, QImage* strip);
    static void AddGraph(TRChart* chart, int layer, const TChartDataPtr& data, const QColor& colour);
    int TextHeight() const;
    int StripTop(const TRChart* chart) const;
    bool FShown = false;
};

extern TShowDlg* ShowDlg;
