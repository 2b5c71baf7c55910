#include "viewer/SetOptions.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TSetOptionsDlg* SetOptionsDlg = nullptr;

TSetOptionsDlg::TSetOptionsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetOptionsDlg"));
    setWindowTitle(QStringLiteral("Change settings"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &TSetOptionsDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
}
