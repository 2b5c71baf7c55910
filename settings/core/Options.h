#pragma once
// The settings program's two settings, kept in "Zandrel.ini" beside the program: the speed code
// the controller is opened with (read only) and the printer confirmed last.
#include <QString>
#include <cstdint>
#include <functional>

class TZROptions {
public:
    // Reads the file, and creates it when it is missing; a folder that cannot be written
    // leaves the defaults and the start goes on.
    TZROptions();

    QString FLastPrinter;          // [Printer] LastPrinter
    int32_t FBootLoaderSpeed = 8;  // [Device] BootLoaderSpeed, never written

    void LoadFromIni();
    // Writes [Printer] LastPrinter only; false when the file could not be written.
    bool SaveToIni();

    // Called with the file name when a write fails, once until a write succeeds again. Unset
    // during construction, so a start in a read-only folder stays quiet.
    std::function<void(const QString& fileName)> OnSaveError;

    // The program folder followed by "Zandrel.ini".
    static QString FileName();

private:
    bool FErrorReported = false;
};
