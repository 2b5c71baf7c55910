#include "viewer/Save.h"

#include "framework/ui/MessageBox.h"
#include "framework/ui/Components.h"
#include "runs/Global.h"
#include "runs/KalvoFileInfo.h"
#include "viewer/FolderLists.h"
#include "viewer/core/SavePath.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

TSaveDlg* SaveDlg = nullptr;

namespace {

TRunTableForm::TDesign SaveDesign()
{
    TRunTableForm::TDesign d;
    d.DriveCB = {11, 9, 331, 20};
    d.DirectoryLB = {10, 37, 331, 195};
    d.ActionB = {349, 190, 50, 44};
    d.FindA = {407, 186, 80, 50};
    d.EntryCountL = {10, 240, 24, 16};
    d.EntryCountTxt = {39, 240, 40, 16};
    d.RefreshB = {82, 235, 80, 25};
    d.FileHeaderNarrower = 3;
    d.AccuCaption = "Accu";
    return d;
}

constexpr uint32_t kCream = 0xF0FBFF;

} // namespace

TSaveDlg::TSaveDlg(QWidget* parent)
    : TRunTableForm(parent, QStringLiteral("SaveDlg"), QStringLiteral("Save data"), SaveDesign())
{
    const auto label = [this](const char* name, const char* text) { return Components::Label(this, name, text); };
    const auto edit = [this](const char* name, int maxLength) {
        auto* e = Components::Make<QLineEdit>(this, name);
        e->setMaxLength(maxLength);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, ColorFromBGR(kCream));
        e->setPalette(p);
        PreviewKeys(e);
        return e;
    };
    Track2L = label("Track2L", "Track:");
    Driver2L = label("Driver2L", "Driver:");
    Car2L = label("Car2L", "Car:");
    Motor2L = label("Motor2L", "Motor:");
    Akku2L = label("Akku2L", "Accu:");
    Date2L = label("Date2L", "Date:");
    Time2L = label("Time2L", "Time:");
    Duration2L = label("Duration2L", "Duration:");
    Name2L = label("Name2L", "Name:");
    File2L = label("File2L", "File:");
    Comment2L = label("Comment2L", "Comment:");
    Track2E = edit("Track2E", 24);
    Driver2E = edit("Driver2E", 24);
    Car2E = edit("Car2E", 24);
    Motor2E = edit("Motor2E", 24);
    Akku2E = edit("Akku2E", 24);
    Name2E = edit("Name2E", 24);
    File2E = edit("File2E", 24);
    Comment2E = edit("Comment2E", 50);
    Date2E = label("Date2E", "");
    Time2E = label("Time2E", "");
    Duration2E = label("Duration2E", "");
    ExtensionL = label("ExtensionL", ".zvr");

    SaveB = Place(new QToolButton(this), "SaveB", FDesign.ActionB.x(), FDesign.ActionB.y(), FDesign.ActionB.width(),
                  FDesign.ActionB.height());
    SaveB->setText(QStringLiteral("Save"));
    SaveB->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SaveB->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SaveB->setAutoRaise(true);
    PreviewKeys(SaveB);
    connect(SaveB, &QToolButton::clicked, this, &TSaveDlg::SaveBClick);

    QWidget* order[] = {Track2E, Driver2E, Car2E, Motor2E, Akku2E, Name2E, File2E, Comment2E};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QString TSaveDlg::ChosenPath() const
{
    return SavePath::Join(Folder(), File2E->text());
}

void TSaveDlg::FormShow()
{
    TRunTableForm::FormShow();
    FillFields();
    ProposedPath = ChosenPath();
    Track2E->setFocus();
}

void TSaveDlg::FillFields()
{
    TKalvoFileInfo info;
    info.FileName = RunPath;
    const bool valid = info.ReadInfo(-1, QString()) && info.Valid;
    const QString folder = Folder();
    const auto exportBase = [&folder] {
        // Never propose the name of an earlier export that is still there.
        TKalvoOptions& options = *GlobalDlg->Options;
        options.SerNr = SavePath::FreeExportNumber(options.SerNr,
                                                   [&folder](const QString& name) { return QFileInfo::exists(folder + name); });
        const QString name = GlobalDlg->NextExportName();
        return name.left(name.size() - 4);
    };
    const SavePath::TFields f = SavePath::Propose(valid ? &info : nullptr, RunPath, exportBase);
    Track2E->setText(f.Track);
    Driver2E->setText(f.Driver);
    Car2E->setText(f.Car);
    Motor2E->setText(f.Motor);
    Akku2E->setText(f.Accu);
    Date2E->setText(f.Date);
    Time2E->setText(f.Time);
    Duration2E->setText(f.Duration);
    Name2E->setText(f.Name);
    File2E->setText(f.File);
    Comment2E->setText(f.Comment);
}

void TSaveDlg::SaveBClick()
{
    if (!SavePath::ValidFileBase(File2E->text())) {
        Msg::Error(QStringLiteral("Invalid file name!"), this);
        return;
    }
    const QString path = ChosenPath();
    const QFileInfo target(path);
    if (SavePath::AskBeforeReplacing(path, ProposedPath, RunPath, target.exists() || target.isSymLink())) {
        switch (Msg::Show(this, QStringLiteral("File exsits.\nWould you like to overwrite it?"), QStringLiteral("Warning"),
                          Msg::Icon::Warning, Msg::Buttons::YesNoCancel)) {
        case Msg::Yes: accept(); return;
        case Msg::No: reject(); return;
        default: return;
        }
    }
    for (QLineEdit* e : {Track2E, Driver2E, Car2E, Motor2E, Akku2E, Comment2E})
        e->setText(SavePath::OrNotAvailable(e->text()));
    accept();
}

void TSaveDlg::TableMouseDown(Qt::MouseButton button, int row)
{
    if (button == Qt::LeftButton) {
        SelectRow(row);
    } else if (button == Qt::RightButton) {
        SelectRow(row);
        CopyRowFields();
    }
}

void TSaveDlg::CopyRowFields()
{
    const TKalvoFileInfo* item = ItemAt(SelRow);
    if (!item)
        return;
    Track2E->setText(item->Track);
    Driver2E->setText(item->Driver);
    Car2E->setText(item->Car);
    Motor2E->setText(item->Motor);
    Akku2E->setText(item->Accu);
}

void TSaveDlg::LayoutFields()
{
    for (QLabel* l : {Track2L, Driver2L, Car2L, Motor2L, Akku2L, Date2L, Time2L, Duration2L, Name2L, File2L, Comment2L, ExtensionL})
        l->resize(l->sizeHint());
    const int m = FMargin;
    const QRect dir = DirectoryLB->geometry();
    const int a = width() - (dir.x() + dir.width());
    const int x0 = dir.x() + dir.width() + m;
    const int x1 = x0 + a / 3;
    const int x2 = x0 + (2 * a) / 3;
    const int y0 = dir.y();
    const int h = RowHeight;
    const int editHeight = Track2E->sizeHint().height();
    const int valueHeight = Date2L->height();

    Track2L->move(x0, y0);
    Motor2L->move(x0, y0 + int(1.5 * h));
    Date2L->move(x0, y0 + 3 * h);
    Name2L->move(x0, y0 + int(4.5 * h));
    Comment2L->move(x0, y0 + 6 * h);
    Driver2L->move(x1, y0);
    Akku2L->move(x1, Motor2L->y());
    Time2L->move(x1, Date2L->y());
    File2L->move(x1, Name2L->y());
    Car2L->move(x2, y0);
    Duration2L->move(x2, Date2L->y());

    const int left0 = x0 + Comment2L->width() + 5;
    const int width0 = Driver2L->x() - left0 - 10;
    Track2E->setGeometry(left0, y0 - 3, width0, editHeight);
    Motor2E->setGeometry(left0, Motor2L->y() - 3, width0, editHeight);
    Date2E->setGeometry(left0, Date2L->y(), width0, valueHeight);
    Name2E->setGeometry(left0, Name2L->y() - 3, width0, editHeight);

    const int left1 = x1 + Driver2L->width() + 5;
    const int width1 = Car2L->x() - left1 - 10;
    Driver2E->setGeometry(left1, Track2E->y(), width1, editHeight);
    Akku2E->setGeometry(left1, Motor2E->y(), width1, editHeight);
    Time2E->setGeometry(left1, Time2L->y(), width1, valueHeight);
    File2E->setGeometry(left1, Name2E->y(), width1, editHeight);
    ExtensionL->move(File2E->x() + File2E->width() + 3, File2L->y());
    Comment2E->setGeometry(left0, Comment2L->y() - 3, File2E->x() + File2E->width() - left0, editHeight);

    const int left2 = x2 + Duration2L->width() + 5;
    Car2E->setGeometry(left2, Track2E->y(), width() - left2 - m, editHeight);
    Duration2E->setGeometry(left2, Duration2L->y(), width() - left2 - m, valueHeight);
}
