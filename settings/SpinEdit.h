#pragma once
// A spin edit whose value changes only by its arrows (and the arrow keys), in its steps; a
// value set from code outside its range becomes the nearer bound.
#include <QSpinBox>

class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    TSpinEdit(QWidget* parent, const char* name, int min, int max, int step, int value);
};
