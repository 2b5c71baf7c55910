#include "runs/KalvoOptions.h"

#include "framework/ProgramFolder.h"
#include "framework/Formats.h"
#include "framework/IniFile.h"

#include <QFileInfo>

namespace {
const QString kCounter = QStringLiteral("Counter");
const QString kDevice = QStringLiteral("Device");
const QString kSettings = QStringLiteral("Settings");
const QString kPrinter = QStringLiteral("Printer");
const QString kHistogram = QStringLiteral("Histogram");
const QString kAnalysis = QStringLiteral("Analysis");
} // namespace

TKalvoOptions::TKalvoOptions()
{
    COMPort.clear();
    LastPrinter.clear();
    Load();
}

QString TKalvoOptions::FileName()
{
    return ProgramFolder() + QStringLiteral("Kalvo.ini");
}

void TKalvoOptions::Load()
{
    const QString fileName = FileName();
    const TIniFile ini(fileName);
    SerNr = ini.ReadInteger(kCounter, QStringLiteral("SerNr"), 1);
    COMPort = ini.ReadString(kDevice, QStringLiteral("COMPort"), QStringLiteral("COM1"));
    Delay = ini.ReadInteger(kDevice, QStringLiteral("Delay"), 5);
    Segments = ini.ReadInteger(kDevice, QStringLiteral("Segments"), -1);
    UseUSB = ini.ReadBool(kDevice, QStringLiteral("UseUSB"), true);
    BootLoaderSpeed = ini.ReadInteger(kDevice, QStringLiteral("BootLoaderSpeed"), 8);
    TransmissionSpeed = ini.ReadInteger(kDevice, QStringLiteral("TransmissionSpeed"), 8);
    HighPerformance = ini.ReadBool(kSettings, QStringLiteral("HighPerformance"), true);
    PanSpeed = ini.ReadInteger(kSettings, QStringLiteral("PanSpeed"), 5);
    LoadSaveSort = ini.ReadInteger(kSettings, QStringLiteral("LoadSaveSort"), 8);
    ObsoleteFileFormat = ini.ReadBool(kSettings, QStringLiteral("ObsoleteFileFormat"), false);
    LastPrinter = ini.ReadString(kPrinter, QStringLiteral("LastPrinter"), QString());
    CurrentX = ini.ReadInteger(kHistogram, QStringLiteral("CurrentX"), 200);
    CurrentY = ini.ReadInteger(kHistogram, QStringLiteral("CurrentY"), 100);
    ThrottleY = ini.ReadInteger(kHistogram, QStringLiteral("ThrottleY"), 100);
    BrakeY = ini.ReadInteger(kHistogram, QStringLiteral("BrakeY"), -100);
    MinLapTime = ini.ReadInteger(kAnalysis, QStringLiteral("MinLapTime"), 10);
    Sensibility = ini.ReadInteger(kAnalysis, QStringLiteral("Sensibility"), 50);
    // Something that exists but cannot be read (a folder of that name) is not replaced.
    if (!QFileInfo::exists(fileName))
        Save();
}

bool TKalvoOptions::Save()
{
    TIniFile ini(FileName());
    const bool ok = ini.WriteInteger(kCounter, QStringLiteral("SerNr"), SerNr)
        && ini.WriteString(kDevice, QStringLiteral("COMPort"), COMPort)
        && ini.WriteInteger(kDevice, QStringLiteral("Segments"), Segments)
        && ini.WriteBool(kSettings, QStringLiteral("HighPerformance"), HighPerformance)
        && ini.WriteInteger(kSettings, QStringLiteral("PanSpeed"), PanSpeed)
        && ini.WriteInteger(kSettings, QStringLiteral("LoadSaveSort"), LoadSaveSort)
        && ini.WriteString(kPrinter, QStringLiteral("LastPrinter"), LastPrinter)
        && ini.WriteInteger(kHistogram, QStringLiteral("CurrentX"), CurrentX)
        && ini.WriteInteger(kHistogram, QStringLiteral("CurrentY"), CurrentY)
        && ini.WriteInteger(kHistogram, QStringLiteral("ThrottleY"), ThrottleY)
        && ini.WriteInteger(kHistogram, QStringLiteral("BrakeY"), BrakeY)
        && ini.WriteInteger(kAnalysis, QStringLiteral("MinLapTime"), MinLapTime)
        && ini.WriteInteger(kAnalysis, QStringLiteral("Sensibility"), ClampTrunc(Sensibility));
    FSaveFailed = !ok;
    return ReportIniSave(ok, ini.FileName(), FErrorReported, OnSaveError);
}

void TKalvoOptions::SetDefaults()
{
    HighPerformance = true;
    PanSpeed = 5;
    Segments = -1;
}
