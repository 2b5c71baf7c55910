#include "viewer/Info.h"

#include "framework/ui/MessageBox.h"
#include "framework/ui/Components.h"
#include "viewer/PrintJob.h"
#include "devicelink/ui/Maker.h"
#include "viewer/PrintLogo.h"
#include "viewer/Show.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QWheelEvent>

TInfoDlg* InfoDlg = nullptr;

namespace {

const QString kPlusMinus = QString(QChar(0xB1));

bool IsHeaderRow(const QString& key)
{
    return key == QLatin1String("Keys") || key == QLatin1String("Mouse");
}

// Draws a key cell as the Keys page shows it: bold headers, the text at the cell's top-left
// corner on the grid's colour, cut at the cell's edge.
class TKeyCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data().toString();
        painter->save();
        painter->fillRect(option.rect, option.palette.color(QPalette::Button));
        painter->setClipRect(option.rect);
        QFont f = option.font;
        f.setBold(IsHeaderRow(text));
        painter->setFont(f);
        painter->setPen(option.palette.color(QPalette::ButtonText));
        painter->drawText(option.rect.left(), option.rect.top() + QFontMetrics(f).ascent(), text);
        painter->restore();
    }
};

// Text with its top-left corner at (x, y), as the layouts measure it.
void TextOut(QPainter& canvas, int x, int y, const QString& text)
{
    canvas.drawText(x, y + canvas.fontMetrics().ascent(), text);
}

void TextClipped(QPainter& canvas, const QRect& clip, const QString& text)
{
    canvas.save();
    canvas.setClipRect(clip);
    TextOut(canvas, clip.left(), clip.top(), text);
    canvas.restore();
}

} // namespace

TInfoDlg::TInfoDlg(QWidget* parent) : TForm(parent, QStringLiteral("InfoDlg"), QStringLiteral("Info"), DialogBorder)
{
    FixedLayout(512, 394);

    AboutB = AddToolButton("AboutB", "&About", "Display information about the application",
                           QStyle::SP_MessageBoxInformation, 10, 10);
    KeysB = AddToolButton("KeysB", "&Keys", "Display information about hotkeys and mouse", QStyle::SP_FileDialogListView,
                          64, 10);
    PrintB = AddToolButton("PrintB", "&Print", "Print the displayed information", QStyle::SP_FileIcon, 512 - 10 - 50, 10);
    for (QToolButton* b : {AboutB, KeysB}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        connect(b, &QToolButton::clicked, this, &TInfoDlg::AboutBClick);
    }
    connect(PrintB, &QToolButton::clicked, this, &TInfoDlg::PrintBClick);

    // About page.
    AboutP = Place(new QFrame(this), "AboutP", 0, 0, 10, 10);
    AboutP->setFrameStyle(QFrame::Panel | QFrame::Raised);
    AboutP->setLineWidth(2);
    auto label = [](QWidget* parent, const char* name, int left, int top) {
        auto* l = Components::Make<QLabel>(parent, name);
        l->move(left, top);
        return l;
    };
    LogoI = label(AboutP, "LogoI", 20, 20);
    LogoI->setGeometry(20, 20, 200, 150);
    LogoI->setPixmap(QPixmap::fromImage(Maker::LogoIn(LogoI->size())));
    Image1 = label(AboutP, "Image1", 240, 120);
    Image1->setGeometry(240, 124, 32, 32);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap::fromImage(PrintLogo::Emblem().copy(30, 8, 140, 105)));
    AppNameL = label(AboutP, "AppNameL", 240, 24);
    VersionL = label(AboutP, "VersionL", 240, 52);
    CopyRightL = label(AboutP, "CopyRightL", 240, 80);
    QFont big = font();
    big.setPixelSize(16);
    big.setBold(true);
    for (QLabel* l : {AppNameL, VersionL, CopyRightL})
        l->setFont(big);
    CompanyL = label(AboutP, "CompanyL", 20, 190);
    AddrL = label(AboutP, "AddrL", 20, 208);
    CityL = label(AboutP, "CityL", 20, 226);
    Label1 = label(AboutP, "Label1", 20, 252);
    Label2 = label(AboutP, "Label2", 20, 270);
    Label3 = label(AboutP, "Label3", 20, 288);
    Label1->setText(QStringLiteral("Phone:"));
    Label2->setText(QStringLiteral("Fax:"));
    Label3->setText(QStringLiteral("Web:"));
    PhoneL = label(AboutP, "PhoneL", 0, 252);
    FaxL = label(AboutP, "FaxL", 0, 270);
    WebL = label(AboutP, "WebL", 0, 288);
    WebL->setOpenExternalLinks(true);
    WebL->setCursor(Qt::PointingHandCursor);

    // Keys page.
    KeysP = Place(new QFrame(this), "KeysP", 0, 0, 10, 10);
    KeysP->setFrameStyle(QFrame::Panel | QFrame::Raised);
    KeysP->setLineWidth(2);
    KeysSB = Place(new QScrollArea(KeysP), "KeysSB", 2, 2, 10, 10);
    KeysSB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KeysSB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    KeysSB->setFrameStyle(QFrame::NoFrame);
    KeysSB->setWidgetResizable(false);
    KeysSB->setFocusPolicy(Qt::StrongFocus);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("KeysContent"));
    KeysSB->setWidget(content);
    KeysSB->viewport()->installEventFilter(this);
    PreviewKeys(KeysSB);

    auto section = [&](const char* labelName, const char* caption, const char* gridName, QLabel*& l,
                       QTableWidget*& g) {
        l = label(content, labelName, 20, 20);
        QFont bold = font();
        bold.setBold(true);
        l->setFont(bold);
        l->setText(QString::fromLatin1(caption));
        l->adjustSize();
        g = new QTableWidget(content);
        g->setObjectName(QLatin1String(gridName));
        g->setColumnCount(2);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->setFrameStyle(QFrame::NoFrame);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setFocusPolicy(Qt::NoFocus);
        g->setSelectionMode(QAbstractItemView::NoSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setItemDelegate(new TKeyCellDelegate(g));
        g->viewport()->installEventFilter(this);
        connect(g, &QTableWidget::cellPressed, this, &TInfoDlg::MainScreenGEnter);
        // The scroll box shows its page at once; what joins it later must be shown too.
        l->show();
        g->show();
        FKeyLabels.push_back(l);
        FKeyGrids.push_back(g);
    };
    section("MainScreenL", "MainScreen:", "MainScreenG", MainScreenL, MainScreenG);
    section("HistogramL", "Histogram:", "HistogramG", HistogramL, HistogramG);
    section("LoadSaveL", "Load/Save:", "LoadSaveG", LoadSaveL, LoadSaveG);
    section("ImportL", "Import:", "ImportG", ImportL, ImportG);
    section("OptionsL", "Options:", "OptionsG", OptionsL, OptionsG);
    section("InfoL", "Info:", "InfoG", InfoL, InfoG);

    FormCreate();
}

TInfoDlg::~TInfoDlg() = default;

void TInfoDlg::FormCreate()
{
    AppNameL->setText(QStringLiteral("Kalvo")); // the application title the program entry sets
    VersionL->setText(QStringLiteral("Version 1.2"));
    CopyRightL->setText(QString(QChar(0xA9)) + QStringLiteral(" 2005"));
    Maker::Fill({CompanyL, AddrL, CityL, PhoneL, FaxL, WebL});
    for (QLabel* l : {AppNameL, VersionL, CopyRightL, CompanyL, AddrL, CityL, Label1, Label2, Label3, PhoneL, FaxL, WebL})
        l->adjustSize();

    FDots = QString(255, QLatin1Char('.'));
    FillMainScreenKeys();
    FillHistogramKeys();
    FillLoadSaveKeys();
    FillImportKeys();
    FillOptionsKeys();
    FillInfoKeys();
}

void TInfoDlg::Fill(QTableWidget* grid, const std::vector<std::pair<const char*, QString>>& rows)
{
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const QString key = QString::fromLatin1(rows[std::size_t(r)].first);
        grid->setItem(r, 0, new QTableWidgetItem(IsHeaderRow(key) ? key : key + FDots));
        grid->setItem(r, 1, new QTableWidgetItem(rows[std::size_t(r)].second));
    }
}

void TInfoDlg::FillMainScreenKeys()
{
    Fill(MainScreenG, {
                          {"Keys", {}},
                          {"L, l", "Load data and markers from file"},
                          {"S, s", "Save data and markers to file"},
                          {"I, i", "Import data from connected device"},
                          {"Z, z", "Turn on/off zoom mode"},
                          {"W, w", "Display/Hide the power graph"},
                          {"D, d", "Display/Hide the impedance graph"},
                          {"H, h", "View histograms of current and throttle"},
                          {"A, a", "Detect laps and set markers"},
                          {"P, p", "Print data"},
                          {"O, o", "Change settings"},
                          {"F, f", "View info (this dialog)"},
                          {"Q, q", "Quit program"},
                          {"<Left>, <Right>", "Zoom on: Scroll section left/right"},
                          {"<Up>, <Down>", "Zoom +2x/-2x"},
                          {"<Pos 1>, <End>", "Zoom on: Jump to start/end of data"},
                          {"Mouse", {}},
                          {"Left (detail charts)", "Zoom on: drag left/right"},
                          {"Left (top chart)", "Zoom on: click and drag zoom bars"},
                          {"Left (banner/text top right)", "Visit Dravelmont's homepage"},
                          {"Right (detail charts)", "Start context menu"},
                          {"Right (marker at bottom)", "Select first/last marker for evaluation section"},
                          {"Wheel up/down", "Scroll lap window"},
                      });
}

void TInfoDlg::FillHistogramKeys()
{
    Fill(HistogramG, {
                         {"Keys", {}},
                         {"P, p", "Print histogram"},
                         {"<Escape>", "Leave histogram view"},
                         {"Mouse", {}},
                         {"Left", "Drag left/right to zoom x-axis"},
                         {"Right (current chart)", "Drag up/down to zoom y-axis"},
                     });
}

void TInfoDlg::FillLoadSaveKeys()
{
    Fill(LoadSaveG, {
                        {"Keys", {}},
                        {"R, r", "Resort file list"},
                        {"<Up>, <Down>", "Scroll file list"},
                        {"<Page-Up>, <Page-Down>", "Scroll file list one page up/down"},
                        {"<Pos 1>, <End>", "Jump to first/last position in file list"},
                        {"<Enter>", "Load/Save file"},
                        {"<Escape>", "Abort load/save"},
                        {"Mouse", {}},
                        {"Wheel up/down", "Scroll file list"},
                        {"Double click left (load)", "Load file"},
                        {"Left (column headers)", "Select/Toggle search criteria"},
                        {"Right (save)", "Copy track, driver, ... to edit fields"},
                    });
}

void TInfoDlg::FillImportKeys()
{
    Fill(ImportG, {
                      {"Keys", {}},
                      {"<Up>, <Down>", "Change COM-Port selection"},
                      {"<Left>, <Right>", "Change COM-Port selection"},
                      {"<Enter>", "Retry to import"},
                      {"<Escape>", "Abort import"},
                  });
}

void TInfoDlg::FillOptionsKeys()
{
    const QString change = QStringLiteral("Change value of focused option ") + kPlusMinus;
    Fill(OptionsG, {
                       {"Keys", {}},
                       {"A, a, <Enter>", "Save the settings and exit"},
                       {"D, d", "Restore the factory defaults"},
                       {"S, s", "Toggle simultaneous scroll option"},
                       {"T, t", "Toggle transfer complete RAM option"},
                       {"<Up>, <Down>", change + "1"},
                       {"<Page-Up>, <Page-Down>", change + "10"},
                       {"<Escape>", "Discard changes and exit"},
                       {"Mouse", {}},
                       {"Wheel up/down", change + "1"},
                   });
}

void TInfoDlg::FillInfoKeys()
{
    Fill(InfoG, {
                    {"Keys", {}},
                    {"A, a", "Show program info"},
                    {"K, k", "Show hotkeys for screens"},
                    {"P, p", "Print the displayed information"},
                    {"<Up>, <Down>", "Scroll this window"},
                    {"<Escape>", "Close this dialog"},
                    {"Mouse", {}},
                    {"Wheel up/down", "Scroll this window"},
                });
}

void TInfoDlg::FormShow()
{
    KeysSB->verticalScrollBar()->setValue(0);
    AboutB->setChecked(true);

    const QRect page(AboutB->x(), 2 * AboutB->y() + AboutB->height(), width() - 2 * AboutB->x(),
                     height() - (3 * AboutB->y() + AboutB->height()));
    AboutP->setGeometry(page);
    KeysP->setGeometry(page);
    AboutP->show();
    KeysP->hide();
    const QRect inner = KeysP->contentsRect();
    KeysSB->setGeometry(2, 2, inner.width() + 2 * KeysP->lineWidth() - 3, inner.height() + 2 * KeysP->lineWidth() - 3);
    PrintB->setEnabled(false);

    // About page: the address block under the logo, the values 5 pixels right of "Phone:".
    const int valueLeft = Label1->x() + Label1->width() + 5;
    for (QLabel* l : {CompanyL, AddrL, CityL, Label1, Label2, Label3})
        l->move(LogoI->x(), l->y());
    for (QLabel* l : {PhoneL, FaxL, WebL})
        l->move(valueLeft, l->y());

    // Keys page: the labels down the left, the grids beside them, 20 pixels apart.
    // The page is hidden here, so the scroll box has not laid out its viewport yet.
    const int clientWidth = KeysSB->width() - 2 * KeysSB->frameWidth() -
                            KeysSB->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, KeysSB);
    MainScreenL->move(LogoI->x(), LogoI->y());
    const int gridLeft = MainScreenL->x() + MainScreenL->width() + 20;
    const int gridLine = 1;
    int top = MainScreenL->y();
    for (std::size_t i = 0; i < FKeyGrids.size(); ++i) {
        QTableWidget* g = FKeyGrids[i];
        QLabel* l = FKeyLabels[i];
        l->move(MainScreenL->x(), top);
        const int rowHeight = QFontMetrics(g->font()).height() + 6;
        g->verticalHeader()->setMinimumSectionSize(1);
        g->verticalHeader()->setDefaultSectionSize(rowHeight + gridLine);
        for (int r = 0; r < g->rowCount(); ++r)
            g->setRowHeight(r, rowHeight + gridLine);
        g->setGeometry(gridLeft, l->y(), clientWidth - gridLeft - MainScreenL->x(), (rowHeight + gridLine) * g->rowCount());
        g->setColumnWidth(0, int(0.4 * g->width())); // the grid has no frame
        g->setColumnWidth(1, g->width() - g->columnWidth(0));
        top = g->y() + g->height() + MainScreenG->y();
    }
    KeysSB->widget()->resize(clientWidth, top);
}

void TInfoDlg::AboutBClick()
{
    const bool about = AboutB->isChecked();
    AboutP->setVisible(about);
    KeysP->setVisible(!about);
    PrintB->setEnabled(!about);
    if (!about)
        KeysSB->setFocus();
}

void TInfoDlg::MainScreenGEnter()
{
    KeysSB->setFocus();
}

void TInfoDlg::ScrollKeys(int lines)
{
    QScrollBar* bar = KeysSB->verticalScrollBar();
    if (lines < 0 && bar->value() > 0)
        bar->setValue(bar->value() - bar->singleStep());
    else if (lines > 0 && bar->value() < bar->maximum())
        bar->setValue(bar->value() + bar->singleStep());
}

void TInfoDlg::FormKeyDown(QKeyEvent* event)
{
    // Keypad digits and signs are never letters.
    const int key = (event->modifiers() & Qt::KeypadModifier) ? 0 : event->key();
    if (QAbstractButton* b = key ? CaptionButton(event, {AboutB, KeysB, PrintB}) : nullptr) {
        event->accept();
        if (b == PrintB) {
            PrintBClick();
        } else {
            b->setChecked(true);
            AboutBClick();
        }
        return;
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->accept();
        if (KeysP->isVisible())
            ScrollKeys(key == Qt::Key_Up ? -1 : 1);
        return;
    case Qt::Key_Escape:
        event->accept();
        reject();
        return;
    default:
        // Nothing else does anything here; the scroll box must not page on its own.
        event->accept();
    }
}

bool TInfoDlg::FormMouseWheel(int delta)
{
    if (!KeysP->isVisible())
        return false;
    ScrollKeys(delta < 0 ? 1 : -1);
    return true;
}

bool TInfoDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TInfoDlg::wheelEvent(QWheelEvent* event)
{
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

void TInfoDlg::PrintBClick()
{
    if (!PrintB->isEnabled())
        return;
    Printing::TPrinter printer;
    if (!PrintJob::Choose(printer, QPageLayout::Portrait, QStringLiteral("Kalvo Info"),
                         QStringLiteral("Kalvo Keys.pdf"), this))
        return;
    QPainter canvas;
    if (!canvas.begin(&printer.Device())) {
        Msg::Error(QStringLiteral("The printer could not be started. Check the printer and try again."), this);
        return;
    }
    QImage logo;
    if (ShowDlg && ShowDlg->PrintLogoI)
        logo = ShowDlg->PrintLogoI->pixmap().toImage();
    if (logo.isNull())
        logo = PrintLogo::Wide();
    PrintKeyTables(canvas, printer, logo);
    canvas.end();
}

void TInfoDlg::PrintKeyTables(QPainter& canvas, Printing::TPrinter& printer, const QImage& logo) const
{
    const Printing::DeviceCaps caps = printer.Caps();
    const int offx = caps.physicalOffsetX;
    const int offy = caps.physicalOffsetY;
    // The canvas starts at the printable area's corner: nothing may go right of or below it.
    const int right = caps.horzRes;
    const int bottom = caps.vertRes;

    QFont regular = PrintJob::PrinterFont(font());
    QFont bold = regular;
    bold.setBold(true);
    canvas.setFont(regular);
    const int th = canvas.fontMetrics().height();
    const int X = offx + 3 * canvas.fontMetrics().horizontalAdvance(QLatin1Char('W'));
    const int C1 = X + QFontMetrics(bold, &printer.Device()).horizontalAdvance(LoadSaveL->text() + "WW");
    const int C2 = int(C1 + (caps.physicalWidth - C1) * 0.25);

    const QImage scaled = PrintJob::ScaledLogo(logo, th);
    if (!scaled.isNull())
        canvas.drawImage(X, 2 * th + offy, scaled);
    int y = 2 * th + offy + scaled.height() + th;

    QFont title = regular;
    title.setPointSizeF(std::trunc(1.5 * regular.pointSizeF()));
    title.setBold(true);
    canvas.setFont(title);
    TextOut(canvas, X, y, QStringLiteral("Kalvo"));
    y += canvas.fontMetrics().height() + th;
    canvas.setFont(regular);
    canvas.setBrush(Qt::NoBrush);

    for (std::size_t i = 0; i < FKeyGrids.size(); ++i) {
        const QTableWidget* g = FKeyGrids[i];
        canvas.setFont(bold);
        TextOut(canvas, X, y, FKeyLabels[i]->text());
        canvas.setFont(regular);
        for (int r = 0; r < g->rowCount(); ++r) {
            const QString key = g->item(r, 0)->text();
            if (IsHeaderRow(key)) {
                canvas.setFont(bold);
                if (key == QLatin1String("Mouse"))
                    y += th / 2;
            }
            TextClipped(canvas, QRect(C1, y, C2 - C1, th), key);
            canvas.setFont(regular);
            TextClipped(canvas, QRect(C2, y, right - C2, th), g->item(r, 1)->text());
            y += th;
            if (y + 2 * th > bottom) {
                printer.Device().newPage();
                y = 2 * th + offy;
            }
        }
        y += th;
    }
}
