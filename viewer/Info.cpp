#include "viewer/Info.h"

TInfoDlg* InfoDlg = nullptr;

TInfoDlg::TInfoDlg(QWidget* parent) : TForm(parent, QStringLiteral("InfoDlg"), QStringLiteral("Info"))
{
    AddCloseButton();
}
