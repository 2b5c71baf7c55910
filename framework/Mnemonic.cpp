#include "framework/Mnemonic.h"

#include <Qt>

namespace Keys {

QChar Mnemonic(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return QChar();
}

int AcceleratorIndex(QChar letter, const QStringList& captions, const QList<bool>& enabled)
{
    if (letter.isNull())
        return -1;
    const QChar wanted = letter.toUpper();
    for (qsizetype i = 0; i < captions.size(); ++i)
        if (enabled.value(i) && Mnemonic(captions[i]) == wanted)
            return int(i);
    return -1;
}

bool IsAcceleratorKey(int key, bool ctrl, bool alt, bool meta)
{
    return KeyLetter(key) != QChar() && !ctrl && !alt && !meta;
}

QChar KeyLetter(int key)
{
    return key >= Qt::Key_A && key <= Qt::Key_Z ? QChar(u'A' + (key - Qt::Key_A)) : QChar();
}

} // namespace Keys
