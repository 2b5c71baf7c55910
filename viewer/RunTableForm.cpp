#include "viewer/RunTableForm.h"

#include "framework/ui/Application.h"
#include "runs/Global.h"
#include "viewer/FolderLists.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

void TTablePaintBox::paintEvent(QPaintEvent* event)
{
    FExposed = event->rect();
    TPaintBox::paintEvent(event);
}

void TTablePaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit DblClick(this, event->position().toPoint().x(), event->position().toPoint().y());
}

namespace {

constexpr uint32_t kCream = 0xF0FBFF;

template <typename T>
T* Named(T* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

QFrame* BumpPanel(QWidget* parent, const char* name)
{
    auto* panel = Named(new QFrame(parent), name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

void SetBold(QLabel* label, bool bold)
{
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
}

void Cream(QWidget* control)
{
    QPalette p = control->palette();
    p.setColor(QPalette::Base, ColorFromBGR(kCream));
    control->setPalette(p);
}

} // namespace

TRunTableForm::TRunTableForm(QWidget* parent, const QString& name, const QString& caption, const TDesign& design)
    : TForm(parent, name, caption, DialogBorder), FDesign(design)
{
    QFont form(QStringLiteral("Arial"));
    form.setPixelSize(11);
    setFont(form);

    DriveCB = Place(new TDriveComboBox(this), "DriveCB", design.DriveCB.x(), design.DriveCB.y(), design.DriveCB.width(),
                    design.DriveCB.height());
    Cream(DriveCB);
    DirectoryLB = Place(new TDirectoryListBox(this), "DirectoryLB", design.DirectoryLB.x(), design.DirectoryLB.y(),
                        design.DirectoryLB.width(), design.DirectoryLB.height());
    Cream(DirectoryLB);
    FileLB = Place(new TFileListBox(this), "FileLB", 0, 0, 0, 0);
    FileLB->setFocusPolicy(Qt::NoFocus);
    FMargin = design.DirectoryLB.x();

    FindA = Place(new TFindAnimation(this), "FindA", design.FindA.x(), design.FindA.y(), design.FindA.width(),
                  design.FindA.height());
    FindA->hide();
    EntryCountL = Place(new QLabel(QStringLiteral("0"), this), "EntryCountL", design.EntryCountL.x(),
                        design.EntryCountL.y(), design.EntryCountL.width(), design.EntryCountL.height());
    EntryCountL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EntryCountTxt = Place(new QLabel(QStringLiteral("Entries"), this), "EntryCountTxt", design.EntryCountTxt.x(),
                          design.EntryCountTxt.y(), design.EntryCountTxt.width(), design.EntryCountTxt.height());
    RefreshB = Place(new QToolButton(this), "RefreshB", design.RefreshB.x(), design.RefreshB.y(), design.RefreshB.width(),
                     design.RefreshB.height());
    RefreshB->setText(QStringLiteral("&Refresh"));
    RefreshB->setAutoRaise(true);

    LoadP = BumpPanel(this, "LoadP");
    static const char* const panelNames[] = {"TrackP", "DriverP", "CarP", "MotorP", "AkkuP", "DateTimeP", "DurationP", "FileP"};
    static const char* const labelNames[] = {"TrackL", "DriverL", "CarL", "MotorL", "AkkuL", "DateTimeL", "DurationL", "FileL"};
    const char* const captions[] = {"Track", "Driver", "Car", "Motor", design.AccuCaption, "Date/Time", "Duration", "File"};
    for (int k = 0; k < RunTable::Columns; ++k) {
        QFrame* panel = BumpPanel(LoadP, panelNames[k]);
        if (k == RunTable::Columns - 1)
            panel->setFrameStyle(QFrame::NoFrame);
        auto* label = Named(new QLabel(QLatin1String(captions[k]), panel), labelNames[k]);
        label->setAlignment(Qt::AlignCenter);
        label->setCursor(Qt::PointingHandCursor);
        label->setProperty("Tag", RunTable::TagOfColumn(k));
        label->installEventFilter(this);
        FPanels[std::size_t(k)] = panel;
        FLabels[std::size_t(k)] = label;
    }
    TrackP = FPanels[0], DriverP = FPanels[1], CarP = FPanels[2], MotorP = FPanels[3];
    AkkuP = FPanels[4], DateTimeP = FPanels[5], DurationP = FPanels[6], FileP = FPanels[7];
    TrackL = FLabels[0], DriverL = FLabels[1], CarL = FLabels[2], MotorL = FLabels[3];
    AkkuL = FLabels[4], DateTimeL = FLabels[5], DurationL = FLabels[6], FileL = FLabels[7];

    SortSymPB = new TPaintBox(FileP, QStringLiteral("SortSymPB"));
    SortSymPB->setCursor(Qt::PointingHandCursor);
    ScrollBox = Named(new QScrollArea(LoadP), "ScrollBox");
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox->setFrameStyle(QFrame::NoFrame);
    ScrollBox->setWidgetResizable(false);
    PaintBox = new TTablePaintBox(nullptr, QStringLiteral("PaintBox"));
    PaintBox->setCursor(Qt::PointingHandCursor);
    PaintBox->setAutoFillBackground(true);
    PaintBox->setBackgroundRole(QPalette::Button);
    ScrollBox->setWidget(PaintBox); // the scroll box owns it

    connect(DriveCB, &TDriveComboBox::DriveChosen, DirectoryLB, &TDirectoryListBox::SetDirectory);
    connect(DirectoryLB, &TDirectoryListBox::Change, this, [this](const QString& folder) {
        DriveCB->ShowDriveOf(folder);
        FileLB->SetDirectory(folder);
    });
    connect(FileLB, &TFileListBox::Change, this, &TRunTableForm::FileLBChange);
    connect(RefreshB, &QToolButton::clicked, this, &TRunTableForm::RefreshBClick);
    connect(PaintBox, &TPaintBox::Paint, this, &TRunTableForm::PaintBoxPaint);
    connect(SortSymPB, &TPaintBox::Paint, this, &TRunTableForm::SortSymPBPaint);
    connect(SortSymPB, &TPaintBox::Click, this, [this] { TrackLClick(FLabels[std::size_t(FSortColumn)]); });
    connect(PaintBox, &TPaintBox::MouseDown, this, [this](TPaintBox*, Qt::MouseButton button, int, int y) {
        TableMouseDown(button, RunTable::RowAt(y, RowHeight));
    });
    connect(PaintBox, &TTablePaintBox::DblClick, this,
            [this](TPaintBox*, int, int y) { TableDblClick(RunTable::RowAt(y, RowHeight)); });

    for (QWidget* control : {static_cast<QWidget*>(DriveCB), static_cast<QWidget*>(DirectoryLB),
                             static_cast<QWidget*>(RefreshB), static_cast<QWidget*>(ScrollBox),
                             static_cast<QWidget*>(PaintBox)})
        PreviewKeys(control);
    DirectoryLB->viewport()->installEventFilter(this);
    ScrollBox->viewport()->installEventFilter(this);
    ScrollBox->verticalScrollBar()->installEventFilter(this);
    DriveCB->Refill();
}

QString TRunTableForm::Folder() const
{
    const QString dir = DirectoryLB->Directory();
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

TKalvoFileInfo* TRunTableForm::ItemAt(int row) const
{
    return GlobalDlg && GlobalDlg->FileScan ? GlobalDlg->FileScan->Item(row) : nullptr;
}

int TRunTableForm::TextHeight() const
{
    return QFontMetrics(ScrollBox->font()).height();
}

void TRunTableForm::FormShow()
{
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600);
    const QSize size(int(area.width() * 0.95), int(area.height() * 0.90));
    setFixedSize(size);
    move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);

    MarkSortColumn();
    FindA->hide();
    FileLB->SetMask(GlobalDlg->Options->ObsoleteFileFormat ? QStringLiteral("*.zvr;*.txt") : QStringLiteral("*.zvr"));
    // One re-reading, so one scan: the folder list reports its folder to the file list.
    DirectoryLB->SetDirectory(
        ExistingFolder(StartFolder, TGlobalDlg::DataFolder(), ProgramFolder()));
}

void TRunTableForm::FormHide()
{
    GlobalDlg->StopFileScan();
    SelItem = -1;
    StartFolder = Folder();
    GlobalDlg->Options->Save();
}

void TRunTableForm::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TRunTableForm::FormResize()
{
    const int m = FMargin;
    const RunTable::TLayout l = RunTable::Layout(width(), m, TextHeight());
    TableWidth = l.TableWidth;
    ColWidth = l.ColWidth;
    RowHeight = l.RowHeight;

    const int top = EntryCountL->geometry().bottom() + 1 + m;
    LoadP->setGeometry(m, top, TableWidth, height() - top - m);
    const QRect client = LoadP->contentsRect();
    const int headerHeight = QFontMetrics(FLabels[0]->font()).height() + 8;
    for (int k = 0; k < RunTable::Columns; ++k) {
        const int narrower = k == RunTable::Columns - 1 ? FDesign.FileHeaderNarrower : 0;
        QFrame* panel = FPanels[std::size_t(k)];
        panel->setGeometry(client.x() + 2 + k * ColWidth, client.y() + 2, ColWidth - narrower, headerHeight);
        FLabels[std::size_t(k)]->setGeometry(1, 1, panel->contentsRect().width() - 2, headerHeight - 2);
    }
    const int tableTop = TrackP->geometry().bottom() + 1 - 2;
    ScrollBox->setGeometry(client.x(), tableTop, client.width(), client.bottom() + 1 - tableTop);
    PaintBox->setGeometry(0, 0, ScrollBox->viewport()->width(), int(FileLB->Names().size()) * RowHeight);
    PageRows = RunTable::PageRows(ScrollBox->viewport()->height(), RowHeight);
    FileLB->setGeometry(0, 0, 0, 0);
    SortSymPB->setGeometry(FileL->width() - 10, 3, 7, FileL->height() - 2);
    SortSymPB->update();
    LayoutFields();
}

void TRunTableForm::FileLBChange()
{
    GlobalDlg->StopFileScan();
    SelItem = -1;
    const int files = int(FileLB->Names().size());
    SelRow = files == 0 ? -1 : 0;
    RowCount = SelRow;
    PaintBox->resize(ScrollBox->viewport()->width(), files * RowHeight);
    ScrollBox->verticalScrollBar()->setValue(0);
    EntryCountL->setText(QStringLiteral("0"));
    PaintBox->update();
    GlobalDlg->StartFileScan(this, FileLB->Directory(), FileLB->Names());
}

void TRunTableForm::WMScanStart(int)
{
    FindA->Play();
}

void TRunTableForm::WMScanItem(int filesRead)
{
    if (!ItemAt(filesRead - 1))
        return;
    ++RowCount;
    RepaintRow(RowCount - 1);
    EntryCountL->setText(QString::number(RowCount));
    if (SelRow >= 0)
        RowReceived();
    if (RowCount == 1)
        SelItem = filesRead - 1;
}

void TRunTableForm::WMScanEnd(int)
{
    FindA->Stop();
    FindA->hide();
}

void TRunTableForm::RepaintRow(int row)
{
    PaintBox->update(0, row * RowHeight, PaintBox->width(), RowHeight + 1);
}

void TRunTableForm::PaintBoxPaint(TPaintBox* sender)
{
    QPainter& canvas = *sender->Canvas();
    const QRect exposed = PaintBox->Exposed();
    const RunTable::TRowRange rows = RunTable::RowsIn(exposed.top(), exposed.bottom(), RowHeight, RowCount);
    for (int r = rows.First; r <= rows.Last; ++r)
        PaintRow(canvas, r);
}

void TRunTableForm::PaintRow(QPainter& canvas, int r)
{
    const TGlobalDlg& g = *GlobalDlg;
    const bool selected = r == SelRow;
    const QColor background = selected ? g.HighlightColor : g.RowColors[r % 2];
    const QColor text = selected ? g.RowColors[1] : palette().color(QPalette::WindowText);
    const int top = r * RowHeight;
    canvas.fillRect(QRect(0, top, PaintBox->width(), RowHeight + 1), background);

    if (const TKalvoFileInfo* item = ItemAt(r)) {
        canvas.setPen(text);
        const int y = top + RowHeight / 5;
        const QFontMetrics fm(canvas.font());
        const int h = fm.height();
        for (int k = 0; k < 5; ++k)
            canvas.drawText(QRect(3 + k * ColWidth, y, ColWidth - 6, h), Qt::AlignLeft | Qt::AlignTop,
                            RunTable::CellText(*item, k));
        const QString date = RunTable::CellText(*item, 5);
        canvas.drawText(QRect(5 * ColWidth + (ColWidth - fm.horizontalAdvance(date)) / 2, y, ColWidth, h),
                        Qt::AlignLeft | Qt::AlignTop, date);
        canvas.drawText(QRect(6 * ColWidth + 3, y, ColWidth - 6, h), Qt::AlignRight | Qt::AlignTop,
                        RunTable::CellText(*item, 6));
        canvas.drawText(QRect(7 * ColWidth + 3, y, PaintBox->width() - 7 * ColWidth - 3, h), Qt::AlignLeft | Qt::AlignTop,
                        RunTable::CellText(*item, 7));
    }
    canvas.setPen(Qt::black);
    for (int k = 1; k < RunTable::Columns; ++k)
        canvas.drawLine(k * ColWidth - 1, top, k * ColWidth - 1, top + RowHeight);
}

bool TRunTableForm::SelectRow(int row)
{
    const RunTable::TSelection sel{SelRow, RowCount};
    if (!sel.CanSelect(row))
        return false;
    const int old = SelRow;
    SelRow = row;
    SelItem = row;
    RepaintRow(old);
    RepaintRow(row);
    QScrollBar* bar = ScrollBox->verticalScrollBar();
    bar->setValue(RunTable::ScrollFor(row, RowHeight, bar->value(), ScrollBox->viewport()->height()));
    return true;
}

void TRunTableForm::MoveSelection(RunTable::Move move)
{
    SelectRow(RunTable::MoveTarget({SelRow, RowCount}, move, PageRows));
}

void TRunTableForm::TableMouseDown(Qt::MouseButton button, int row)
{
    if (button == Qt::LeftButton)
        SelectRow(row);
}

void TRunTableForm::MarkSortColumn()
{
    const int column = RunTable::ColumnOfKey(GlobalDlg->Options->LoadSaveSort);
    for (int k = 0; k < RunTable::Columns; ++k)
        SetBold(FLabels[std::size_t(k)], k == column);
    FSortColumn = column;
    QFrame* panel = FPanels[std::size_t(column)];
    if (SortSymPB->parentWidget() != panel) {
        SortSymPB->setParent(panel);
        SortSymPB->setGeometry(FileL->width() - 10, 3, 7, FileL->height() - 2);
        SortSymPB->show();
    }
    SortSymPB->raise();
    SortSymPB->update();
}

void TRunTableForm::SortSymPBPaint(TPaintBox* sender)
{
    QPainter& canvas = *sender->Canvas();
    const int w = sender->width(), h = sender->height();
    canvas.fillRect(sender->rect(), FLabels[std::size_t(FSortColumn)]->palette().color(QPalette::Window));
    const QPolygon triangle = RunTable::Descending(GlobalDlg->Options->LoadSaveSort)
                                  ? QPolygon({QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 4, h - 1)})
                                  : QPolygon({QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w - 4, 0)});
    canvas.setPen(Qt::black);
    canvas.setBrush(Qt::black);
    canvas.drawPolygon(triangle);
}

void TRunTableForm::TrackLClick(QLabel* label)
{
    TKalvoOptions& options = *GlobalDlg->Options;
    options.LoadSaveSort = RunTable::HeaderClick(options.LoadSaveSort, label->property("Tag").toInt());
    MarkSortColumn();
    TKalvoFileInfo* selected = ItemAt(SelItem);
    GlobalDlg->SortFileList();
    if (selected) {
        SelItem = GlobalDlg->FileListIndexOf(selected);
        SelectRow(SelItem);
    }
    PaintBox->update();
    SortSymPB->update();
}

void TRunTableForm::RefreshBClick()
{
    if (!GlobalDlg->FileScan)
        return;
    // The selected row stays; the selected item is followed to where the sort puts it.
    TKalvoFileInfo* selected = ItemAt(SelItem);
    GlobalDlg->SortFileList();
    if (selected)
        SelItem = GlobalDlg->FileListIndexOf(selected);
    PaintBox->update();
    SortSymPB->update();
}

void TRunTableForm::FormKeyDown(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    switch (event->key()) {
    case Qt::Key_Up: MoveSelection(RunTable::Move::Up); break;
    case Qt::Key_Down: MoveSelection(RunTable::Move::Down); break;
    case Qt::Key_Home: MoveSelection(RunTable::Move::Home); break;
    case Qt::Key_End: MoveSelection(RunTable::Move::End); break;
    case Qt::Key_PageDown: MoveSelection(RunTable::Move::PageDown); break;
    case Qt::Key_PageUp: MoveSelection(RunTable::Move::PageUp); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: Choose(); break;
    case Qt::Key_Escape: reject(); break;
    case Qt::Key_F3:
        RefreshB->click();
        event->ignore();
        return;
    default:
        // The caption's letter still reaches the control that has the focus.
        if (plain && CaptionButton(event, {RefreshB}))
            RefreshB->click();
        event->ignore();
        return;
    }
    event->accept();
}

bool TRunTableForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel: {
        const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
        if (delta.y() != 0 || delta.x() == 0)
            MoveSelection(delta.y() < 1 ? RunTable::Move::Down : RunTable::Move::Up);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (auto* label = qobject_cast<QLabel*>(watched); label && label->property("Tag").isValid()
                                                          && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            TrackLClick(label);
            return true;
        }
        break;
    default: break;
    }
    return TForm::eventFilter(watched, event);
}

void TRunTableForm::wheelEvent(QWheelEvent* event)
{
    eventFilter(this, event);
    event->accept();
}
