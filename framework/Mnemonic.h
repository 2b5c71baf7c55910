#pragma once
// The letter a control's caption underlines, and which of several captions a key picks: the one
// place where a button's key comes from its caption, in the windows of both programs, so a
// renamed caption takes its key along.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace Keys {

// The letter a caption underlines ("&Zoom" -> 'Z', "Impe&d." -> 'D'), upper case; a null
// character when it has none ("&&" is a plain ampersand).
QChar Mnemonic(const QString& caption);
// The first caption whose letter is `letter` (either case) and whose button is enabled; -1 when
// none.
int AcceleratorIndex(QChar letter, const QStringList& captions, const QList<bool>& enabled);
// True for keys that may click a tool-bar button: a plain letter, with or without Shift.
bool IsAcceleratorKey(int key, bool ctrl, bool alt, bool meta);
// The capital letter of a letter key's code; a null character for every other key.
QChar KeyLetter(int key);

} // namespace Keys
