#include "tests/import/support/ViewerFolder.h"

#include "framework/ui/Application.h"

#include <QDir>
#include <QFile>

ViewerFolder::ViewerFolder()
{
    SetProgramFolder(Dir.path());
    Global = std::make_unique<TGlobalDlg>();
}

ViewerFolder::~ViewerFolder()
{
    Global.reset();
    SetProgramFolder(QString());
}

QString ViewerFolder::ImportFile() const
{
    return Dir.filePath(QStringLiteral("Data/Last Import.zvr"));
}

QByteArray ViewerFolder::ImportBytes() const
{
    QFile f(ImportFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ViewerFolder::BlockDataFolder()
{
    if (!QDir(Dir.path()).rename("Data", "Data.old"))
        return false;
    QFile blocker(Dir.filePath("Data"));
    return blocker.open(QIODevice::WriteOnly);
}
