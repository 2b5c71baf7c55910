#include "viewer/SetOptions.h"

TSetOptionsDlg* SetOptionsDlg = nullptr;

TSetOptionsDlg::TSetOptionsDlg(QWidget* parent)
    : TForm(parent, QStringLiteral("SetOptionsDlg"), QStringLiteral("Change settings"))
{
    AddCloseButton();
}
