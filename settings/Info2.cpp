#include "settings/Info2.h"

#include "devicelink/Communication.h"
#include "devicelink/ui/Maker.h"
#include "framework/ui/Components.h"
#include "framework/ui/Printer.h"
#include "settings/Main.h"
#include "settings/core/DeviceRoads.h"
#include "settings/core/Options.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

namespace {

// Fills the cell with the grid's colour and writes its text at the top left, clipped; "Keys"
// and "Mouse" are bold.
class TGridCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* grid = qobject_cast<const QTableWidget*>(option.widget);
        painter->save();
        painter->fillRect(option.rect, grid ? grid->palette().color(QPalette::Button) : option.palette.button().color());
        const QString text = index.data().toString();
        QFont font = option.font;
        font.setBold(text == QLatin1String("Keys") || text == QLatin1String("Mouse"));
        painter->setFont(font);
        painter->setClipRect(option.rect);
        painter->setPen(option.palette.color(QPalette::WindowText));
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter->restore();
    }
};

QTableWidget* Grid(QWidget* parent, const char* name)
{
    auto* g = Components::Make<QTableWidget>(parent, name);
    g->setColumnCount(2);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setFrameShape(QFrame::NoFrame);
    g->setShowGrid(false);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus); // the page's scroll box keeps the focus
    g->setItemDelegate(new TGridCells(g));
    QPalette p = g->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    g->setPalette(p);
    return g;
}

QLabel* Text(QWidget* parent, const char* name, const QString& text, bool bold = false)
{
    auto* l = Components::Make<QLabel>(parent, name);
    l->setText(text);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    l->adjustSize();
    return l;
}

QFrame* Page(QWidget* parent, const char* name)
{
    auto* p = Components::Make<QFrame>(parent, name);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setLineWidth(2);
    return p;
}

QScrollArea* ScrollBox(QWidget* parent, const char* name)
{
    auto* s = Components::Make<QScrollArea>(parent, name);
    s->setFrameShape(QFrame::NoFrame);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setWidget(new QWidget);
    s->widget()->setObjectName(QLatin1String(name) + QStringLiteral("Content"));
    return s;
}

} // namespace

TInfo2Dlg::TInfo2Dlg(QWidget* owner)
    : TForm(owner, QStringLiteral("Info2Dlg"), QStringLiteral("Info"), DialogBorder)
{
    FixedLayout(512, 394);
    auto speed = [this](const char* name, const char* caption, const char* hint, int left) {
        auto* b = Place(new QToolButton(this), name, left, 8, 60, 25);
        b->setText(QString::fromLatin1(caption));
        b->setToolTip(QString::fromLatin1(hint));
        b->setAutoRaise(true);
        return b;
    };
    AboutB = speed("AboutB", "&About", "Display Information about the application", 8);
    KeysB = speed("KeysB", "&Keys", "Display Information about hotkeys and mouse", 70);
    DeviceB = speed("DeviceB", "&Device", "Display device information", 132);
    PrintB = speed("PrintB", "&Print", "Print the displayed Info2rmation", 444);
    auto* group = new QButtonGroup(this);
    for (QToolButton* b : {AboutB, KeysB, DeviceB}) {
        b->setCheckable(true);
        group->addButton(b);
        connect(b, &QToolButton::clicked, this, &TInfo2Dlg::AboutBClick);
    }
    connect(PrintB, &QToolButton::clicked, this, &TInfo2Dlg::PrintBClick);

    AboutP = Page(this, "AboutP");
    LogoI = Place(new QLabel(AboutP), "LogoI", 16, 16, 200, 150);
    LogoI->setAlignment(Qt::AlignCenter);
    LogoI->setPixmap(QPixmap::fromImage(Maker::LogoIn(LogoI->size())));
    IconI = Place(new QLabel(AboutP), "IconI", 232, 16, 32, 32);
    IconI->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
    AppNameL = Text(AboutP, "AppNameL", QString());
    QFont big = AppNameL->font();
    big.setPixelSize(16);
    big.setBold(true);
    AppNameL->setFont(big);
    VersionL = Text(AboutP, "VersionL", QString());
    CopyrightL = Text(AboutP, "CopyrightL", QString());
    CompanyL = Text(AboutP, "CompanyL", QString());
    AddrL = Text(AboutP, "AddrL", QString());
    CityL = Text(AboutP, "CityL", QString());
    PhoneCL = Text(AboutP, "PhoneCL", QStringLiteral("Phone:"));
    PhoneL = Text(AboutP, "PhoneL", QString());
    FaxCL = Text(AboutP, "FaxCL", QStringLiteral("Fax:"));
    FaxL = Text(AboutP, "FaxL", QString());
    WebCL = Text(AboutP, "WebCL", QStringLiteral("Web:"));
    WebL = Text(AboutP, "WebL", QString());
    WebL->setCursor(Qt::PointingHandCursor);
    WebL->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(WebL, &QLabel::linkActivated, this, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });

    KeysP = Page(this, "KeysP");
    KeysSB = ScrollBox(KeysP, "KeysSB");
    MainScreenL = Text(KeysSB->widget(), "MainScreenL", QStringLiteral("MainScreen:"), true);
    Info2L = Text(KeysSB->widget(), "Info2L", QStringLiteral("Info:"), true);
    MainScreenG = Grid(KeysSB->widget(), "MainScreenG");
    Info2G = Grid(KeysSB->widget(), "Info2G");

    DeviceP = Page(this, "DeviceP");
    DeviceSB = ScrollBox(DeviceP, "DeviceSB");
    DeviceL = Text(DeviceSB->widget(), "DeviceL", QStringLiteral("Device:"), true);
    EEPromL = Text(DeviceSB->widget(), "EEPromL", QStringLiteral("EEProm:"), true);
    DeviceG = Grid(DeviceSB->widget(), "DeviceG");
    EEPromG = Grid(DeviceSB->widget(), "EEPromG");

    for (QWidget* w : findChildren<QWidget*>())
        PreviewKeys(w);
    for (QScrollArea* box : {KeysSB, DeviceSB})
        box->viewport()->installEventFilter(this);
    AboutP->installEventFilter(this);

    // FormCreate.
    AppNameL->setText(QStringLiteral("Zandrel"));
    VersionL->setText(QStringLiteral("Version 1.2"));
    CopyrightL->setText(QStringLiteral("Copyright \u00A9 2005 Dravelmont"));
    Maker::Fill({CompanyL, AddrL, CityL, PhoneL, FaxL, WebL});
    for (QLabel* l : {AppNameL, VersionL, CopyrightL, CompanyL, AddrL, CityL, PhoneL, FaxL, WebL})
        l->adjustSize();
    FKeyGrids = {MainScreenG, Info2G};
    FKeyLabels = {MainScreenL, Info2L};
    FLeader = QString(255, QLatin1Char('.'));
    FillMainScreenKeys();
    FillInfoKeys();
}

TInfo2Dlg::~TInfo2Dlg() = default;

void TInfo2Dlg::FillGrid(QTableWidget* grid, const std::vector<std::pair<QString, QString>>& rows, bool leaders)
{
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const auto& [left, right] = rows[size_t(r)];
        const bool leader = leaders && !left.isEmpty() && left != QLatin1String("Keys");
        grid->setItem(r, 0, new QTableWidgetItem(leader ? left + FLeader : left));
        grid->setItem(r, 1, new QTableWidgetItem(right));
    }
}

void TInfo2Dlg::FillMainScreenKeys()
{
    FillGrid(MainScreenG,
        {{QStringLiteral("Keys"), QString()},
         {QStringLiteral("L, l"), QStringLiteral("Load settings from file")},
         {QStringLiteral("S, s"), QStringLiteral("Save settings to file")},
         {QStringLiteral("R, r"), QStringLiteral("Read settings from connected device")},
         {QStringLiteral("P, p"), QStringLiteral("Print settings")},
         {QStringLiteral("Q, q"), QStringLiteral("Quit program")}},
        true);
}

void TInfo2Dlg::FillInfoKeys()
{
    FillGrid(Info2G,
        {{QStringLiteral("Keys"), QString()},
         {QStringLiteral("A, a"), QStringLiteral("Show program Info")},
         {QStringLiteral("K, k"), QStringLiteral("Show hotkeys for screens")},
         {QStringLiteral("P, p"), QStringLiteral("Print the displayed Information")},
         {QStringLiteral("<Up>, <Down>"), QStringLiteral("Scroll this window")},
         {QStringLiteral("<Escape>"), QStringLiteral("Close this dialog")},
         {QStringLiteral("Wheel up/down"), QStringLiteral("Scroll this window")},
         {QString(), QString()}},
        true);
}

void TInfo2Dlg::FillDevicePage()
{
    const auto info = FetchDeviceInfo(FDevices);
    FillGrid(DeviceG, DeviceInfoRows(info ? &*info : nullptr), info.has_value());
}

void TInfo2Dlg::FillEEPromPage()
{
    // A temporary image: the settings window's own stays as it is.
    const auto image = FetchEEPromImage(FDevices);
    FillGrid(EEPromG, EEPromRows(image.get()), image != nullptr);
}

void TInfo2Dlg::LayOutGrid(QTableWidget* grid, QLabel* label, QScrollArea* box, int top)
{
    const int rowHeight = QFontMetrics(font()).height() + 6;
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, rowHeight);
    label->move(LogoI->x(), top);
    const int left = label->x() + std::max(MainScreenL->width(), DeviceL->width()) + 20;
    const int width = std::max(0, box->viewport()->width() - left - label->x());
    grid->setGeometry(left, top, width, (rowHeight + 1) * grid->rowCount());
    grid->setColumnWidth(0, int(0.4 * width));
    grid->setColumnWidth(1, width - int(0.4 * width));
}

void TInfo2Dlg::FormShow()
{
    KeysSB->verticalScrollBar()->setValue(0);
    AboutB->setChecked(true);
    const QRect page(AboutB->x(), 2 * AboutB->y() + AboutB->height(), width() - 2 * AboutB->x(),
        height() - AboutB->height() - 3 * AboutB->y());
    for (QFrame* p : {AboutP, KeysP, DeviceP})
        p->setGeometry(page);
    for (QScrollArea* box : {KeysSB, DeviceSB})
        box->setGeometry(2, 2, page.width() - 3, page.height() - 3);

    // About: the address block lines up with the logo.
    const int x = LogoI->x();
    int y = LogoI->y() + LogoI->height() + 8;
    AppNameL->move(IconI->x() + IconI->width() + 8, IconI->y());
    VersionL->move(AppNameL->x(), AppNameL->y() + AppNameL->height() + 4);
    CopyrightL->move(AppNameL->x(), VersionL->y() + VersionL->height() + 4);
    for (QLabel* l : {CompanyL, AddrL, CityL}) {
        l->move(x, y);
        y += l->height() + 2;
    }
    for (auto [caption, value] : {std::pair{PhoneCL, PhoneL}, std::pair{FaxCL, FaxL}, std::pair{WebCL, WebL}}) {
        caption->move(x, y);
        value->move(PhoneCL->x() + PhoneCL->width() + 5, y);
        y += caption->height() + 2;
    }
    PrintB->setEnabled(false);
    DeviceB->hide();
    DeviceSB->verticalScrollBar()->setValue(0);

    LayOutGrid(MainScreenG, MainScreenL, KeysSB, LogoI->y());
    LayOutGrid(Info2G, Info2L, KeysSB, MainScreenG->height() + 2 * MainScreenG->y());
    KeysSB->widget()->resize(KeysSB->viewport()->width(), Info2G->y() + Info2G->height() + 8);

    FillDevicePage();
    FillEEPromPage();
    LayOutGrid(DeviceG, DeviceL, DeviceSB, LogoI->y());
    LayOutGrid(EEPromG, EEPromL, DeviceSB, DeviceG->y() + DeviceG->height() + DeviceL->y());
    DeviceSB->widget()->resize(DeviceSB->viewport()->width(), EEPromG->y() + EEPromG->height() + 8);
    ShowPage(AboutB);
}

void TInfo2Dlg::FormHide()
{
    FDevices = nullptr;
}

void TInfo2Dlg::ShowPage(QToolButton* button)
{
    AboutP->setVisible(button == AboutB);
    KeysP->setVisible(button == KeysB);
    DeviceP->setVisible(button == DeviceB);
    PrintB->setEnabled(button == KeysB);
    if (button != DeviceB)
        DeviceB->hide();
}

void TInfo2Dlg::AboutBClick()
{
    if (DeviceB->isChecked() && DeviceB->isVisible())
        ShowPage(DeviceB);
    else if (KeysB->isChecked())
        ShowPage(KeysB);
    else
        ShowPage(AboutB);
}

QScrollArea* TInfo2Dlg::VisibleScrollBox() const
{
    if (KeysP->isVisible())
        return KeysSB;
    if (DeviceP->isVisible())
        return DeviceSB;
    return nullptr;
}

void TInfo2Dlg::FormKeyDown(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool keypad = mods & Qt::KeypadModifier;
    const int key = event->key();
    if (key == Qt::Key_D && (mods & Qt::ShiftModifier) && (mods & Qt::ControlModifier))
        DeviceB->show();
    auto press = [this](QToolButton* b) {
        b->setChecked(true);
        AboutBClick();
    };
    QScrollArea* box = VisibleScrollBox();
    switch (key) {
    case Qt::Key_Escape:
        reject();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (box) {
            QScrollBar* bar = box->verticalScrollBar();
            bar->setValue(bar->value() + (key == Qt::Key_Up ? -bar->singleStep() : bar->singleStep()));
        }
        break;
    case Qt::Key_A:
        if (!keypad)
            press(AboutB);
        break;
    case Qt::Key_D:
        if (!keypad && DeviceB->isVisible())
            press(DeviceB);
        break;
    case Qt::Key_K:
        if (!keypad)
            press(KeysB);
        break;
    case Qt::Key_P:
        // Print's underlined letter, bare like the page letters; only the Keys page prints.
        if (!keypad && PrintB->isEnabled())
            PrintB->click();
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

bool TInfo2Dlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TInfo2Dlg::FormMouseWheel(int delta)
{
    QScrollArea* box = VisibleScrollBox();
    if (!box)
        return;
    QScrollBar* bar = box->verticalScrollBar();
    bar->setValue(bar->value() + (delta < 0 ? bar->singleStep() : -bar->singleStep()));
}

void TInfo2Dlg::PrintBClick()
{
    Printing::TPrinter printer;
    TZROptions* options = MainDlg ? MainDlg->FOptions.get() : nullptr;
    if (options && !options->FLastPrinter.isEmpty() && printer.PrinterName() != options->FLastPrinter)
        printer.SetPrinterByName(options->FLastPrinter);
    QPrinter& device = printer.Device();
    device.setPageOrientation(QPageLayout::Portrait);
    device.setDocName(QStringLiteral("Zandrel Info"));
    printer.SetOutputFile(QStringLiteral("Zandrel Keys.pdf"));
    if (!printer.ExecDialog(this))
        return;
    if (options) {
        options->FLastPrinter = printer.PrinterName();
        options->SaveToIni();
    }

    QPainter p;
    if (!p.begin(&device))
        return;
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const Printing::DeviceCaps caps = printer.Caps();
    // Painting starts at the printable area; the page's measures are the sheet's.
    const int x0 = caps.physicalOffsetX;
    const int y0 = caps.physicalOffsetY;
    const int W = caps.physicalWidth;
    const int H = caps.physicalHeight;
    p.translate(-x0, -y0);
    QFont font = this->font();
    p.setFont(font);
    QFontMetrics fm(p.font(), &device);
    const int L = fm.height();
    const int X = 3 * fm.horizontalAdvance(QLatin1Char('W')) + x0;
    QFont bold = font;
    bold.setBold(true);
    const int C1 = X + QFontMetrics(bold, &device).horizontalAdvance(MainScreenL->text() + QStringLiteral("WW"));
    const int C2 = int(C1 + (W - C1) * 0.25);

    int P = 0;
    const QLabel* logo = MainDlg ? MainDlg->PrintLogoI : nullptr;
    const QPixmap picture = logo ? logo->pixmap() : QPixmap();
    if (!picture.isNull() && picture.height() > 0) {
        const int s = (2 * L) / picture.height();
        if (s > 0) {
            p.drawPixmap(X, 2 * L + y0, picture.width() * s, picture.height() * s, picture);
            P = picture.height() * s;
        }
    }
    QFont title = font;
    title.setPointSize(int(1.5 * font.pointSize()));
    title.setBold(true);
    p.setFont(title);
    const int T = QFontMetrics(title, &device).height();
    p.drawText(QPoint(X, 2 * L + y0 + P + L + QFontMetrics(title, &device).ascent()), QStringLiteral("Zandrel"));
    p.setFont(font);
    p.setBackgroundMode(Qt::TransparentMode);

    int y = 2 * L + y0 + P + L + T + L;
    for (size_t t = 0; t < FKeyGrids.size(); ++t) {
        const QTableWidget* grid = FKeyGrids[t];
        p.setFont(bold);
        p.drawText(QRect(X, y, W - X, L), Qt::AlignLeft | Qt::AlignTop, FKeyLabels[t]->text());
        p.setFont(font);
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QString left = grid->item(r, 0) ? grid->item(r, 0)->text() : QString();
            const QString right = grid->item(r, 1) ? grid->item(r, 1)->text() : QString();
            const bool header = left == QLatin1String("Keys") || left == QLatin1String("Mouse");
            if (left == QLatin1String("Mouse"))
                y += L / 2;
            p.setFont(header ? bold : font);
            p.save();
            p.setClipRect(QRect(C1, y, C2 - C1, L));
            p.drawText(QRect(C1, y, C2 - C1, L), Qt::AlignLeft | Qt::AlignTop, left);
            p.restore();
            p.setFont(font);
            p.save();
            p.setClipRect(QRect(C2, y, W - C2, L));
            p.drawText(QRect(C2, y, W - C2, L), Qt::AlignLeft | Qt::AlignTop, right);
            p.restore();
            y += L;
            if (y + 2 * L > H) {
                device.newPage();
                y = y0 + 2 * L;
            }
        }
        y += L;
    }
    p.end();
}
