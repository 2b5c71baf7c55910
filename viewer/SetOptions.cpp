#include "viewer/SetOptions.h"

#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"
#include "runs/GlobalDlg.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

TSetOptionsDlg* SetOptionsDlg = nullptr;

namespace {

constexpr int kSegmentsAll = 1024; // "complete RAM": every block of the logger
constexpr int kSegmentsRecorded = -1;

QLabel* Text(QWidget* parent, const char* text, int left, int top, int style = 0)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    QFont f = parent->font();
    if (style == 1) { // section heading
        f.setBold(true);
        f.setPixelSize(13);
    } else if (style == 2) { // explanation
        f.setItalic(true);
    }
    l->setFont(f);
    l->move(left, top);
    l->adjustSize();
    return l;
}

} // namespace

TSetOptionsDlg::TSetOptionsDlg(QWidget* parent)
    : TForm(parent, QStringLiteral("SetOptionsDlg"), QStringLiteral("Change settings"), DialogBorder)
{
    FixedLayout(519, 500);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));

    auto check = [this](const char* name, const char* caption, int left, int top) {
        auto* cb = Place(new QCheckBox(QString::fromLatin1(caption), this), name, left, top, 300, 20);
        cb->setCursor(Qt::PointingHandCursor);
        cb->setFocusPolicy(Qt::NoFocus); // the focus stays in the spin edits
        connect(cb, &QCheckBox::clicked, this, &TSetOptionsDlg::HighPerformanceCBClick);
        return cb;
    };
    auto spin = [this](const char* name, int low, int high, int left, int top, int width) {
        auto* e = Place(new QSpinBox(this), name, left, top, width, 20);
        e->setRange(low, high);
        e->setAlignment(Qt::AlignRight);
        e->setFrame(false);
        QPalette cream = e->palette();
        cream.setColor(QPalette::Base, ColorFromBGR(0xF0FBFF));
        e->setPalette(cream);
        // Tab and a click focus it; the wheel steps the focused one instead (see WheelStep).
        e->setFocusPolicy(Qt::StrongFocus);
        PreviewKeys(e);
        e->installEventFilter(this);
        return e;
    };

    Text(this, "Data display", 20, 20, 1);
    HighPerformanceCB = check("HighPerformanceCB", "&Scroll charts simultaneously", 40, 50);
    Text(this, "Enable this option to perform scroll on all charts while dragging the mouse.", 40, 75, 2);
    Text(this, "Disable this option to scroll after releasing the mouse (recommended for slow machines).", 40, 90, 2);
    Text(this, "Set the step width for scrolling the charts using the cursor keys to", 40, 120);
    PanSpeedE = spin("PanSpeedE", 1, 99, 40, 140, 44);
    Text(this, "seconds", 88, 142);
    Text(this, "(1 - 99 seconds)", 144, 142, 2);

    Text(this, "Lap analysis", 20, 175, 1);
    Text(this, "Set the minimum lap time to", 40, 205);
    MinLapE = spin("MinLapE", 5, 99, 40, 225, 44);
    Text(this, "seconds", 88, 227);
    Text(this, "(5 - 99 seconds)", 144, 227, 2);
    Text(this, "Set the sensibility to", 40, 260);
    SensE = spin("SensE", 1, 100, 40, 280, 54);
    Text(this, "%", 100, 282);
    Text(this, "(1 - 100 %)", 124, 282, 2);
    Text(this, "The higher the sensibility the more laps will be detected.", 40, 305, 2);

    Text(this, "Device", 20, 335, 1);
    EnforcedReadCB = check("EnforcedReadCB", "&Transfer complete RAM", 40, 365);
    Text(this, "Enable this option to transfer the content of the complete RAM.", 40, 390, 2);
    Text(this, "Disable this option to transfer the recorded data only.", 40, 405, 2);

    ApplyB = AddToolButton("ApplyB", "&Apply", "Save settings and exit", QStyle::SP_DialogApplyButton, 20, 438);
    DefaultB = AddToolButton("DefaultB", "&Defaults", "Restore defaults", QStyle::SP_DialogResetButton, 447, 438);
    connect(ApplyB, &QToolButton::clicked, this, &TSetOptionsDlg::ApplyBClick);
    connect(DefaultB, &QToolButton::clicked, this, &TSetOptionsDlg::DefaultBClick);

    setTabOrder(PanSpeedE, MinLapE);
    setTabOrder(MinLapE, SensE);
    // A check-box click before any focus change must still find a spin edit.
    FLastSpinEdit = PanSpeedE;
}

void TSetOptionsDlg::LoadControls()
{
    const TKalvoOptions& o = *GlobalDlg->Options;
    HighPerformanceCB->setChecked(o.HighPerformance);
    PanSpeedE->setValue(o.PanSpeed);
    MinLapE->setValue(o.MinLapTime);
    // Whole percents only; an out-of-range float must not reach the integer cast.
    const double sens = std::clamp(o.Sensibility, double(SensE->minimum()), double(SensE->maximum()));
    SensE->setValue(int(sens));
    EnforcedReadCB->setChecked(o.Segments != kSegmentsRecorded);
}

void TSetOptionsDlg::StoreControls()
{
    TKalvoOptions& o = *GlobalDlg->Options;
    o.HighPerformance = HighPerformanceCB->isChecked();
    o.PanSpeed = PanSpeedE->value();
    o.MinLapTime = MinLapE->value();
    o.Sensibility = double(SensE->value());
    o.Segments = EnforcedReadCB->isChecked() ? kSegmentsAll : kSegmentsRecorded;
}

void TSetOptionsDlg::FormShow()
{
    LoadControls();
    FLastSpinEdit->setFocus();
}

void TSetOptionsDlg::FormHide()
{
    if (result() != QDialog::Accepted)
        return;
    StoreControls();
    GlobalDlg->Options->Save();
}

void TSetOptionsDlg::ApplyBClick()
{
    accept();
}

void TSetOptionsDlg::DefaultBClick()
{
    const int answer = Msg::Show(this, QStringLiteral("Settings will be overwritten by the defaults!\n\nContinue?"),
                                 QStringLiteral("Warning"), Msg::Icon::Question, Msg::Buttons::YesNo);
    if (answer != Msg::Yes)
        return;
    GlobalDlg->Options->SetDefaults();
    LoadControls();
}

void TSetOptionsDlg::HighPerformanceCBClick()
{
    FLastSpinEdit->setFocus();
}

void TSetOptionsDlg::PanSpeedEEnter(QSpinBox* edit)
{
    FLastSpinEdit = edit;
}

void TSetOptionsDlg::FormKeyDown(QKeyEvent* event)
{
    // Keypad digits are never letters.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // The captions' letters, in any shift state; a box toggles without a click, so the focus stays.
    QAbstractButton* b = keypad ? nullptr : CaptionButton(event, {ApplyB, DefaultB, HighPerformanceCB, EnforcedReadCB});
    if (b) {
        event->accept();
        if (b == ApplyB)
            ApplyBClick();
        else if (b == DefaultB)
            DefaultBClick();
        else
            b->toggle();
        return;
    }
    const int key = keypad ? 0 : event->key();
    switch (key) {
    case Qt::Key_Return:
        event->accept();
        ApplyBClick();
        return;
    case Qt::Key_Escape:
        event->accept();
        reject();
        return;
    default:
        break;
    }
    if (keypad && event->key() == Qt::Key_Enter) {
        event->accept();
        ApplyBClick();
        return;
    }
    event->ignore();
}

void TSetOptionsDlg::WheelStep(const QWheelEvent* event)
{
    constexpr int kNotch = 120;
    FWheelRest += event->angleDelta().y();
    const int notches = FWheelRest / kNotch;
    FWheelRest -= notches * kNotch;
    // Set, not stepped: a step would select the value's text, and a typed digit would replace it.
    if (notches != 0)
        FLastSpinEdit->setValue(FLastSpinEdit->value() + notches * FLastSpinEdit->singleStep());
}

void TSetOptionsDlg::wheelEvent(QWheelEvent* event)
{
    WheelStep(event);
    event->accept();
}

bool TSetOptionsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && qobject_cast<QSpinBox*>(watched)) {
        WheelStep(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::FocusIn)
        for (QSpinBox* e : {PanSpeedE, MinLapE, SensE})
            if (watched == e) {
                PanSpeedEEnter(e);
                // The value is not selected on entry: a typed digit must not replace it unasked.
                if (QLineEdit* text = e->findChild<QLineEdit*>())
                    QMetaObject::invokeMethod(text, &QLineEdit::deselect, Qt::QueuedConnection);
            }
    return TForm::eventFilter(watched, event);
}
