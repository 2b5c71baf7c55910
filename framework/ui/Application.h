#pragma once
// The application object of both programs, the conversion of the system's 0x00BBGGRR colours
// and the hourglass cursor; the program folder comes with it for the windows.
#include "framework/ProgramFolder.h"

#include <QApplication>
#include <QColor>
#include <QString>
#include <cstdint>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    // Whatever escapes an event handler is shown in one box; the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an exception that escaped a handler, the way the standard exception box did.
void ShowException(const QString& what);


// Colours of the system's tables are 0x00BBGGRR.
inline QColor ColorFromBGR(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Shows the hourglass for its lifetime and then puts back the cursor that was set before; nests.
class THourglass {
public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;

private:
    bool m_active;
};
