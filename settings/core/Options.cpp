#include "settings/core/Options.h"

#include "framework/ProgramFolder.h"
#include "framework/IniFile.h"

#include <QFileInfo>

namespace {
const QString kDevice = QStringLiteral("Device");
const QString kPrinter = QStringLiteral("Printer");
} // namespace

TZROptions::TZROptions()
{
    FLastPrinter.clear();
    LoadFromIni();
}

QString TZROptions::FileName()
{
    return ProgramFolder() + QStringLiteral("Zandrel.ini");
}

void TZROptions::LoadFromIni()
{
    const QString fileName = FileName();
    const TIniFile ini(fileName);
    FBootLoaderSpeed = ini.ReadInteger(kDevice, QStringLiteral("BootLoaderSpeed"), 8);
    FLastPrinter = ini.ReadString(kPrinter, QStringLiteral("LastPrinter"), QString());
    // Something that exists but cannot be read (a folder of that name) is not replaced.
    if (!QFileInfo::exists(fileName))
        SaveToIni();
}

bool TZROptions::SaveToIni()
{
    TIniFile ini(FileName());
    const bool ok = ini.WriteString(kPrinter, QStringLiteral("LastPrinter"), FLastPrinter);
    return ReportIniSave(ok, ini.FileName(), FErrorReported, OnSaveError);
}
