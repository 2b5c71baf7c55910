#include "viewer/Show.h"

void TShowDlg::ConnectPrinting() {}
