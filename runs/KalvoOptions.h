#pragma once
// The viewer's settings, held in memory and kept in "Kalvo.ini" beside the program.
#include <QString>
#include <cstdint>
#include <functional>

class TKalvoOptions {
public:
    // Reads "Kalvo.ini" and writes it with the defaults when it is missing; a folder that
    // cannot be written leaves the defaults in memory and nothing else happens.
    TKalvoOptions();

    // Each member bears the name of its ini key.
    int32_t SerNr = 1;               // [Counter] next export number
    int32_t Delay = 5;               // [Device] read only
    QString COMPort;                 // [Device]
    int32_t Segments = -1;           // [Device] logger blocks to read; -1 the device's count
    bool HighPerformance = true;     // [Settings]
    int32_t CurrentX = 200;          // [Histogram]
    int32_t CurrentY = 100;          // [Histogram]
    int32_t ThrottleY = 100;         // [Histogram]
    int32_t BrakeY = -100;           // [Histogram]
    int32_t PanSpeed = 5;            // [Settings] seconds
    bool ObsoleteFileFormat = false; // [Settings] read only
    QString LastPrinter;             // [Printer]
    int32_t LoadSaveSort = 8;        // [Settings] |value| column, > 0 descending
    int32_t MinLapTime = 10;         // [Analysis] seconds
    double Sensibility = 50;         // [Analysis] percent, whole numbers only
    int32_t BootLoaderSpeed = 8;     // [Device] read only
    int32_t TransmissionSpeed = 8;   // [Device] read only
    bool UseUSB = true;              // [Device] read only

    // Never fails: a missing, unreadable or non-numeric key keeps its default.
    void Load();
    // Writes the thirteen saved keys; false when the file could not be written. It stops at
    // the first failed write, so one failure is reported once.
    bool Save();
    // What the options dialog's Defaults button resets; writes nothing.
    void SetDefaults();

    // True while the last Save failed.
    bool SaveFailed() const { return FSaveFailed; }
    // Called with the file name when a Save fails after a good one (or the first time), not
    // again until a Save succeeds, so a window can say it once. Unset during construction:
    // a start in a read-only folder goes on quietly with the defaults.
    std::function<void(const QString& fileName)> OnSaveError;

    // The program folder followed by "Kalvo.ini".
    static QString FileName();

private:
    bool FSaveFailed = false;
    bool FErrorReported = false;
};
