#include "viewer/WaitSplash.h"

#ifdef KALVO_WAIT_SPLASH_STAND_IN
#include <QVBoxLayout>

TWaitDlg* WaitDlg = nullptr;
TSplashDlg* SplashDlg = nullptr;

TWaitDlg::TWaitDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WaitDlg"));
    setWindowTitle(QStringLiteral("Please wait"));
    TextL = new QLabel(this);
    TextL->setObjectName(QStringLiteral("TextL"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TextL);
    layout->addWidget(ProgressBar);
}

TSplashDlg::TSplashDlg(QWidget* parent) : QDialog(parent, Qt::SplashScreen)
{
    setObjectName(QStringLiteral("SplashDlg"));
    resize(400, 300);
}
#endif
