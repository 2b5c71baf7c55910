#include "tests/support/NotAFile.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace NotAFile {

namespace {
const QString kDevice = QStringLiteral("/dev/zero");
}

bool Make(Kind kind, const QString& path)
{
    switch (kind) {
    case Kind::Pipe:
#ifdef Q_OS_UNIX
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
        return false;
#endif
    case Kind::Device:
        return QFile::link(kDevice, path);
    case Kind::Folder:
        return QDir().mkdir(path);
    }
    return false;
}

bool IsStill(Kind kind, const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    switch (kind) {
    case Kind::Pipe:
        return S_ISFIFO(st.st_mode);
    case Kind::Device:
        return S_ISLNK(st.st_mode) && QFile::symLinkTarget(path) == kDevice;
    case Kind::Folder:
        return S_ISDIR(st.st_mode);
    }
#else
    (void)kind;
    (void)path;
#endif
    return false;
}

} // namespace NotAFile
