#include "viewer/Histo.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

THistoDlg* HistoDlg = nullptr;

THistoDlg::THistoDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HistoDlg"));
    setWindowTitle(QStringLiteral("Histogram"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &THistoDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
}
