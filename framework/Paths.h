#pragma once
// Parts of a file path, with either separator: paths from stored files may carry '\'.
#include <QString>

// The name part ends at the last separator; a name ending in one is a folder.
inline QString FileNamePart(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    return p.mid(p.lastIndexOf('/') + 1);
}

// The folder with its trailing separator, empty when the path names none.
inline QString FolderPart(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    return p.left(p.lastIndexOf('/') + 1);
}
