#pragma once
// The run table that the load and the save dialog share: the drive, folder and file choice,
// the header row with its sort triangle, the painted rows fed by the folder scan, selection,
// keys, wheel and Refresh. The two dialogs add their own controls and their Enter.
#include "framework/ui/Form.h"
#include "viewer/PaintBox.h"
#include "viewer/core/RunTable.h"

#include <QRect>
#include <array>

class QFrame;
class QLabel;
class QScrollArea;
class QToolButton;
class TDriveComboBox;
class TDirectoryListBox;
class TFileListBox;
class TFindAnimation;
class TKalvoFileInfo;

// The table's paint box: knows the area the paint event exposes and reports double clicks.
class TTablePaintBox : public TPaintBox {
    Q_OBJECT
public:
    using TPaintBox::TPaintBox;
    QRect Exposed() const { return FExposed; }

signals:
    void DblClick(TPaintBox* sender, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect FExposed;
};

class TRunTableForm : public TForm {
    Q_OBJECT
public:
    // Design places of the controls that keep them, for the dialog's design client area.
    struct TDesign {
        QRect DriveCB, DirectoryLB, ActionB, FindA, EntryCountL, EntryCountTxt, RefreshB;
        int FileHeaderNarrower = 0; // the file column's header panel is this much narrower
        const char* AccuCaption = "Akku";
    };

    TRunTableForm(QWidget* parent, const QString& name, const QString& caption, const TDesign& design);

    TDriveComboBox* DriveCB;
    TDirectoryListBox* DirectoryLB;
    TFileListBox* FileLB;
    QLabel* EntryCountL;
    QLabel* EntryCountTxt;
    QToolButton* RefreshB;
    TFindAnimation* FindA;
    QFrame* LoadP;
    QFrame *TrackP, *DriverP, *CarP, *MotorP, *AkkuP, *DateTimeP, *DurationP, *FileP;
    QLabel *TrackL, *DriverL, *CarL, *MotorL, *AkkuL, *DateTimeL, *DurationL, *FileL;
    TPaintBox* SortSymPB;
    QScrollArea* ScrollBox;
    TTablePaintBox* PaintBox;

    QString StartFolder; // the folder opened when shown; the last folder after hiding

    // -1 when none; SelItem is an index into the scan's items and is cleared with the scan.
    int SelItem = -1;
    int SelRow = -1;
    int RowCount = 0;
    int RowHeight = 0;
    int TableWidth = 0;
    int ColWidth = 0;
    int PageRows = 0;

    // The chosen folder (DirectoryLB's).
    QString Folder() const;
    // The scan's item in that row, none when there is none.
    TKalvoFileInfo* ItemAt(int row) const;
    bool SelectRow(int row);

public slots:
    void FormShow() override;
    void FormHide() override;
    void FormResize();
    void FileLBChange();
    void TrackLClick(QLabel* label);
    void RefreshBClick();
    void PaintBoxPaint(TPaintBox* sender);
    void SortSymPBPaint(TPaintBox* sender);
    // The scan's progress.
    void WMScanStart(int fileCount);
    void WMScanItem(int filesRead);
    void WMScanEnd(int filesLeft);

protected:
    // Enter of the dialog.
    virtual void Choose() = 0;
    // A row was received (the load dialog enables its button).
    virtual void RowReceived() {}
    virtual void TableMouseDown(Qt::MouseButton button, int row);
    virtual void TableDblClick(int row) { Q_UNUSED(row); }
    // The dialog's own controls, after the table's.
    virtual void LayoutFields() {}

    void FormKeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    TDesign FDesign;
    int FMargin = 0;

private:
    void PaintRow(QPainter& canvas, int row);
    void RepaintRow(int row);
    void MarkSortColumn();
    void MoveSelection(RunTable::Move move);
    int TextHeight() const;

    std::array<QFrame*, RunTable::Columns> FPanels{};
    std::array<QLabel*, RunTable::Columns> FLabels{};
    int FSortColumn = RunTable::Columns - 1;
};
