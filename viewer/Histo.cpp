#include "viewer/Histo.h"

THistoDlg* HistoDlg = nullptr;

THistoDlg::THistoDlg(QWidget* parent) : TForm(parent, QStringLiteral("HistoDlg"), QStringLiteral("Histogram"))
{
    AddCloseButton();
}
