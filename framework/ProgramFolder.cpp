#include "framework/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& FolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    QString folder = FolderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : FolderOverride();
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

void SetProgramFolder(const QString& folder)
{
    FolderOverride() = folder;
}
