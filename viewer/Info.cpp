#include "viewer/Info.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TInfoDlg* InfoDlg = nullptr;

TInfoDlg::TInfoDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InfoDlg"));
    setWindowTitle(QStringLiteral("Info"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &TInfoDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
}
