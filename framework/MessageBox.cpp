#include "framework/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Msg {
namespace {

Answerer& TheAnswerer()
{
    static Answerer answerer;
    return answerer;
}

QMessageBox::Icon ToQt(Icon icon)
{
    switch (icon) {
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonDef {
    int answer;
    QMessageBox::StandardButton standard;
};

std::vector<ButtonDef> ButtonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return {{Ok, QMessageBox::Ok}};
    case Buttons::OkCancel: return {{Ok, QMessageBox::Ok}, {Cancel, QMessageBox::Cancel}};
    case Buttons::YesNo: return {{Yes, QMessageBox::Yes}, {No, QMessageBox::No}};
    case Buttons::YesNoCancel: return {{Yes, QMessageBox::Yes}, {No, QMessageBox::No}, {Cancel, QMessageBox::Cancel}};
    }
    return {{Ok, QMessageBox::Ok}};
}

int ShowWithLabels(QWidget* parent, const Request& r, const QStringList& labels)
{
    if (TheAnswerer())
        return TheAnswerer()(r);
    QMessageBox box(ToQt(r.icon), r.caption, r.text, QMessageBox::NoButton, parent ? parent : QApplication::activeWindow());
    std::vector<ButtonDef> defs = ButtonsOf(r.buttons);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        QPushButton* b = box.addButton(defs[i].standard);
        if (i < std::size_t(labels.size()))
            b->setText(labels[qsizetype(i)]);
    }
    // Escape answers like the box's close button: Cancel where there is one, else No or Ok.
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const ButtonDef& s : defs)
        if (clicked == box.button(s.standard))
            return s.answer;
    for (const ButtonDef& s : defs)
        if (s.answer == Cancel)
            return Cancel;
    return defs.back().answer;
}

} // namespace

int Show(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons)
{
    return ShowWithLabels(parent, Request{text, caption, icon, buttons}, {});
}

void Error(const QString& text, QWidget* parent)
{
    Show(parent, text, QStringLiteral("Error"), Icon::Stop, Buttons::Ok);
}

void Warning(const QString& text, QWidget* parent)
{
    Show(parent, text, QStringLiteral("Warning"), Icon::Warning, Buttons::Ok);
}

int Question(const QString& text, Buttons buttons, QWidget* parent)
{
    return Show(parent, text, QStringLiteral("Question"), Icon::Question, buttons);
}

int MessageDlg(const QString& text, DialogKind kind, Buttons buttons, QWidget* parent)
{
    Request r;
    r.text = text;
    r.buttons = buttons;
    switch (kind) {
    case DialogKind::Confirmation: r.caption = QStringLiteral("Bestätigen"); r.icon = Icon::Question; break;
    case DialogKind::Error: r.caption = QStringLiteral("Fehler"); r.icon = Icon::Stop; break;
    case DialogKind::Warning: r.caption = QStringLiteral("Warnung"); r.icon = Icon::Warning; break;
    case DialogKind::Information: r.caption = QStringLiteral("Information"); r.icon = Icon::Information; break;
    }
    QStringList labels;
    switch (buttons) {
    case Buttons::Ok: labels = {QStringLiteral("OK")}; break;
    case Buttons::OkCancel: labels = {QStringLiteral("OK"), QStringLiteral("Abbrechen")}; break;
    case Buttons::YesNo: labels = {QStringLiteral("&Ja"), QStringLiteral("&Nein")}; break;
    case Buttons::YesNoCancel: labels = {QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}; break;
    }
    return ShowWithLabels(parent, r, labels);
}

void SetAnswerer(Answerer answerer)
{
    TheAnswerer() = std::move(answerer);
}

Answerer CurrentAnswerer()
{
    return TheAnswerer();
}

ScopedAnswerer::ScopedAnswerer(int defaultAnswer) : m_previous(TheAnswerer()), m_default(defaultAnswer)
{
    SetAnswerer([this](const Request& r) {
        m_requests.push_back(r);
        if (!m_queue.empty()) {
            int a = m_queue.front();
            m_queue.erase(m_queue.begin());
            return a;
        }
        return m_default;
    });
}

ScopedAnswerer::~ScopedAnswerer()
{
    SetAnswerer(std::move(m_previous));
}

} // namespace Msg
