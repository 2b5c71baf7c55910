#include "viewer/Save.h"

#include "runs/KalvoFileInfo.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TSaveDlg* SaveDlg = nullptr;

namespace {
QLineEdit* Edit(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}
} // namespace

TSaveDlg::TSaveDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SaveDlg"));
    setWindowTitle(QStringLiteral("Save data"));
    DirectoryLB = Edit(this, "DirectoryLB", 32767);
    Name2E = Edit(this, "Name2E", 24);
    File2E = Edit(this, "File2E", 255);
    Track2E = Edit(this, "Track2E", 24);
    Driver2E = Edit(this, "Driver2E", 24);
    Car2E = Edit(this, "Car2E", 24);
    Motor2E = Edit(this, "Motor2E", 24);
    Akku2E = Edit(this, "Akku2E", 24);
    Comment2E = Edit(this, "Comment2E", 50);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Folder"), DirectoryLB);
    form->addRow(QStringLiteral("File"), File2E);
    form->addRow(QStringLiteral("Name"), Name2E);
    form->addRow(QStringLiteral("Track"), Track2E);
    form->addRow(QStringLiteral("Driver"), Driver2E);
    form->addRow(QStringLiteral("Car"), Car2E);
    form->addRow(QStringLiteral("Motor"), Motor2E);
    form->addRow(QStringLiteral("Accu"), Akku2E);
    form->addRow(QStringLiteral("Comment"), Comment2E);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TSaveDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TSaveDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void TSaveDlg::showEvent(QShowEvent* event)
{
    // Start from the run's own information.
    DirectoryLB->setText(StartFolder);
    File2E->setText(QFileInfo(RunPath).completeBaseName());
    TKalvoFileInfo info;
    info.FileName = RunPath;
    if (info.ReadInfo(-1, QString()) && info.Valid) {
        Name2E->setText(info.Name);
        Track2E->setText(info.Track);
        Driver2E->setText(info.Driver);
        Car2E->setText(info.Car);
        Motor2E->setText(info.Motor);
        Akku2E->setText(info.Accu);
        Comment2E->setText(info.Comment);
    }
    QDialog::showEvent(event);
}
