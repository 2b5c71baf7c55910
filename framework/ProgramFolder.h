#pragma once
// The program folder: ini files and "Data/" live beside the executable (a portable layout).
#include <QString>

// The folder of the executable with its trailing separator.
QString ProgramFolder();
// Tests point the programs at a folder of their own.
void SetProgramFolder(const QString& folder);
