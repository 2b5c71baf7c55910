#include "runs/RunRecords.h"

QString RunFileExtension(const QString& fileName)
{
    for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
        QChar c = fileName[i];
        if (c == '.')
            return fileName.mid(i);
        if (c == '/' || c == '\\' || c == ':')
            break;
    }
    return {};
}
