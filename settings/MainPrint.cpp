// The settings window's print-out.
#include "settings/Main.h"

void TMainDlg::ConnectPrinting()
{
}

void TMainDlg::PrintBClick()
{
}
