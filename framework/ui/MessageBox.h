#pragma once
// Every message and question of the programs goes through here, so tests can answer them
// without a window and read back what the user would have seen.
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace Msg {

// The answers, numbered as the system's message box numbers them.
enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
enum class Icon { None, Stop, Warning, Question, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

struct Request {
    QString text;
    QString caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

// Shows a modal box (or asks the test answerer) and returns the answer.
int Show(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons);

// The viewer's boxes: "Error" with the stop icon, "Warning", "Question".
void Error(const QString& text, QWidget* parent = nullptr);
void Warning(const QString& text, QWidget* parent = nullptr);
int Question(const QString& text, Buttons buttons = Buttons::YesNo, QWidget* parent = nullptr);

// The settings program's message dialog, with the framework's own (German) captions.
enum class DialogKind { Confirmation, Error, Warning, Information };
int MessageDlg(const QString& text, DialogKind kind, Buttons buttons, QWidget* parent = nullptr);

// Tests: every box is answered by the function instead of being shown.
using Answerer = std::function<int(const Request&)>;
void SetAnswerer(Answerer answerer); // an empty function restores real boxes
Answerer CurrentAnswerer();

// Answers every box with a fixed answer (or the queued ones, first to last) and records them.
class ScopedAnswerer {
public:
    explicit ScopedAnswerer(int defaultAnswer = Ok);
    ~ScopedAnswerer();
    ScopedAnswerer(const ScopedAnswerer&) = delete;
    ScopedAnswerer& operator=(const ScopedAnswerer&) = delete;

    void Queue(int answer) { m_queue.push_back(answer); }
    const std::vector<Request>& Requests() const { return m_requests; }
    QString LastText() const { return m_requests.empty() ? QString() : m_requests.back().text; }
    void Clear() { m_requests.clear(); }

private:
    Answerer m_previous; // an enclosing answerer takes over again at the end
    int m_default;
    std::vector<int> m_queue;
    std::vector<Request> m_requests;
};

} // namespace Msg
