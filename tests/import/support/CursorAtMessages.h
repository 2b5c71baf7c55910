#pragma once
// Notes for every message box whether the hourglass was still shown when it appeared, then
// hands the box on to the answerer that was in place.
#include "framework/ui/MessageBox.h"

#include <QApplication>
#include <vector>

class CursorAtMessages {
public:
    CursorAtMessages()
        : m_previous(Msg::CurrentAnswerer())
    {
        Msg::SetAnswerer([this](const Msg::Request& request) {
            HourglassShown.push_back(QApplication::overrideCursor() != nullptr);
            return m_previous(request);
        });
    }
    ~CursorAtMessages() { Msg::SetAnswerer(m_previous); }
    CursorAtMessages(const CursorAtMessages&) = delete;
    CursorAtMessages& operator=(const CursorAtMessages&) = delete;

    std::vector<bool> HourglassShown;

private:
    Msg::Answerer m_previous;
};
