#pragma once
// The compile dialog: a template source text (".csv") compiled into a template file (".tpl"),
// appended to the target or replacing it. Its result says whether compiling ran (accepted) or
// not (rejected).
#include "framework/ui/Form.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

class TCompileDlg : public TForm {
    Q_OBJECT
public:
    explicit TCompileDlg(QWidget* parent = nullptr);

    // File edits, each with a browse button beside it.
    QLineEdit* FromE;
    QToolButton* FromBrowseB;
    QLineEdit* ToE;
    QToolButton* ToBrowseB;
    QRadioButton* AppendRB;
    QRadioButton* CreateRB;
    QToolButton* CompileB;
    QToolButton* CancelB;

    // The folder both browse dialogs start in.
    QString InitialDir;

public slots:
    void FormCreate();
    void FormShow() override;
    void CompileBClick();
    void CancelBClick();
    void FromBrowseBClick();
    void ToBrowseBClick();

protected:
    void FormKeyDown(QKeyEvent* event) override;
};

extern TCompileDlg* CompileDlg;
