#include "viewer/Load.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QVBoxLayout>

TLoadDlg* LoadDlg = nullptr;

TLoadDlg::TLoadDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LoadDlg"));
    setWindowTitle(QStringLiteral("Load data"));
    FileLB = new QListWidget(this);
    FileLB->setObjectName(QStringLiteral("FileLB"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TLoadDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TLoadDlg::reject);
    connect(FileLB, &QListWidget::itemDoubleClicked, this, &TLoadDlg::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FileLB);
    layout->addWidget(buttons);
    resize(420, 360);
}

void TLoadDlg::showEvent(QShowEvent* event)
{
    FileLB->clear();
    QDir dir(StartFolder);
    FileLB->addItems(dir.entryList({QStringLiteral("*.zvr"), QStringLiteral("*.ZVR")}, QDir::Files, QDir::Name));
    if (FileLB->count() > 0)
        FileLB->setCurrentRow(0);
    QDialog::showEvent(event);
}

void TLoadDlg::accept()
{
    QListWidgetItem* item = FileLB->currentItem();
    if (!item)
        return;
    ChosenPath = QDir(StartFolder).filePath(item->text());
    QDialog::accept();
}
