#pragma once
// The "Info" window, shown modally from the main window's tool bar: the About page with the
// maker's texts and the Keys page with the key and mouse tables of every viewer window, which
// it prints.
#include "framework/ui/Form.h"

#include <QImage>
#include <QString>
#include <vector>

class QFrame;
class QLabel;
class QPainter;
namespace Printing { class TPrinter; }
class QScrollArea;
class QTableWidget;
class QToolButton;

class TInfoDlg : public TForm {
    Q_OBJECT
public:
    explicit TInfoDlg(QWidget* parent = nullptr);
    ~TInfoDlg() override;

    QToolButton* AboutB;
    QToolButton* KeysB;
    QToolButton* PrintB;
    QFrame* AboutP;
    QLabel *LogoI, *Image1, *AppNameL, *VersionL, *CopyRightL, *CompanyL, *AddrL, *CityL, *Label1, *Label2, *Label3,
        *PhoneL, *FaxL, *WebL;
    QFrame* KeysP;
    QScrollArea* KeysSB;
    QLabel *MainScreenL, *HistogramL, *LoadSaveL, *ImportL, *OptionsL, *InfoL;
    QTableWidget *MainScreenG, *HistogramG, *LoadSaveG, *ImportG, *OptionsG, *InfoG;

    // Each sets its grid's row count, then its cells; the key cells carry the dotted leader.
    void FillMainScreenKeys();
    void FillHistogramKeys();
    void FillLoadSaveKeys();
    void FillImportKeys();
    void FillOptionsKeys();
    void FillInfoKeys();

    // The key tables on the open print job, continued on new pages; logo and title on the first
    // page only. Everything stays within the printable area.
    void PrintKeyTables(QPainter& canvas, Printing::TPrinter& printer, const QImage& logo) const;

public slots:
    void FormCreate();
    void FormShow() override;
    void AboutBClick();
    void MainScreenGEnter();
    void PrintBClick();

protected:
    void FormKeyDown(QKeyEvent* event) override;
    // True when the wheel was handled (on the Keys page).
    bool FormMouseWheel(int delta);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Fill(QTableWidget* grid, const std::vector<std::pair<const char*, QString>>& rows);
    void ScrollKeys(int lines);

    QString FDots; // the dotted leader of every key cell
    std::vector<QTableWidget*> FKeyGrids;
    std::vector<QLabel*> FKeyLabels;
};

extern TInfoDlg* InfoDlg;
