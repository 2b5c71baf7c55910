#include "settings/SpinEdit.h"

#include <QLineEdit>

TSpinEdit::TSpinEdit(QWidget* parent, const char* name, int min, int max, int step, int value) : QSpinBox(parent)
{
    setObjectName(QString::fromLatin1(name));
    setRange(min, max);
    setSingleStep(step);
    setValue(value);
    setAlignment(Qt::AlignRight);
    lineEdit()->setReadOnly(true);
    // A tab stop of its window: the arrow keys step it once Tab has brought the focus here.
    setFocusPolicy(Qt::StrongFocus);
}
