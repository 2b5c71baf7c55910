#include "framework/ui/MessageBox.h"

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

namespace {

// The settings program's dialog speaks German in its frame; the messages keep their texts.
struct GermanKind {
    DialogKind kind;
    const char* caption; // UTF-8
    Icon icon;
};
constexpr GermanKind kGermanKinds[] = {
    {DialogKind::Confirmation, "Best\u00e4tigung", Icon::Question},
    {DialogKind::Error, "Fehler", Icon::Stop},
    {DialogKind::Warning, "Warnung", Icon::Warning},
    {DialogKind::Information, "Information", Icon::Information},
};
struct GermanButton {
    int answer;
    const char* label;
};
constexpr GermanButton kGermanButtons[] = {
    {Yes, "&Ja"},
    {No, "&Nein"},
    {Cancel, "Abbrechen"},
    {Ok, "OK"},
};

QString GermanLabel(int answer)
{
    for (const GermanButton& b : kGermanButtons)
        if (b.answer == answer)
            return QString::fromUtf8(b.label);
    return {};
}

} // namespace

int MessageDlg(const QString& text, DialogKind kind, Buttons buttons, QWidget* parent)
{
    Request r;
    r.text = text;
    r.buttons = buttons;
    for (const GermanKind& k : kGermanKinds)
        if (k.kind == kind) {
            r.caption = QString::fromUtf8(k.caption);
            r.icon = k.icon;
        }
    QStringList labels;
    for (const ButtonDef& b : ButtonsOf(buttons))
        labels << GermanLabel(b.answer);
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
