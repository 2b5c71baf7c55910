#pragma once
// Serves the emulated controller, and optionally the RS-232 logger, on pseudo-terminals.
#include "emulator/ControllerModel.h"
#include "emulator/SerialLoggerModel.h"

#include <QString>
#include <memory>

namespace Emu {

class PtyServer {
public:
    PtyServer(ControllerModel& controller, SerialLoggerModel* logger, bool pace);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    bool Open(QString* error);
    QString ControllerPath() const;
    QString LoggerPath() const;
    // Serves until SIGTERM or SIGINT; returns the exit code.
    int Run();

private:
    struct Line;
    void Serve(Line& line, bool isController);
    void Drain(Line& line);

    ControllerModel& FController;
    SerialLoggerModel* FLogger;
    bool FPace;
    std::unique_ptr<Line> FControllerLine;
    std::unique_ptr<Line> FLoggerLine;
};

} // namespace Emu
