#pragma once
// The splash window: the maker's picture and a copyright line, shown without modality while a
// program starts; the main window hides it.
#include <QDialog>
#include <QPixmap>

class QLabel;

class TSplashDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSplashDlg(QWidget* parent = nullptr);

    // The picture sizes SplashI; CopyrightL keeps its distance to the right and bottom edges.
    QLabel* SplashI = nullptr;
    QLabel* CopyrightL = nullptr;

    // The maker's logo and slogan, 400 x 300, drawn here.
    static QPixmap Picture();
    static QString CopyrightLine();

public slots:
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCopyright();

    int m_rightGap = 0;
    int m_bottomGap = 0;
};

extern TSplashDlg* SplashDlg;
