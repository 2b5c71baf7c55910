#pragma once
// The wait and splash windows of the device link, with a plain stand-in for builds in which
// they are not there yet.
#if __has_include("devicelink/Wait.h") && __has_include("devicelink/Splash.h")
#include "devicelink/Splash.h"
#include "devicelink/Wait.h"
#else
#define KALVO_WAIT_SPLASH_STAND_IN 1
#include <QDialog>
#include <QLabel>
#include <QProgressBar>

class TWaitDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWaitDlg(QWidget* parent = nullptr);
    QLabel* TextL;
    QProgressBar* ProgressBar;
};

class TSplashDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSplashDlg(QWidget* parent = nullptr);
};

extern TWaitDlg* WaitDlg;
extern TSplashDlg* SplashDlg;
#endif
