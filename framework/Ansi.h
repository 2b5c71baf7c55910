#pragma once
// Single-byte text as the files and the controller store it: Windows-1252, and fixed-width
// fields that end at their first NUL.
#include <QByteArray>
#include <QString>
#include <cstddef>

namespace Ansi {

QString Decode(const char* bytes, qsizetype length);
inline QString Decode(const QByteArray& bytes) { return Decode(bytes.constData(), bytes.size()); }
// Characters that Windows-1252 cannot hold become '?'.
QByteArray Encode(const QString& text);

// Reads a field up to its first NUL, never beyond its width.
QString ReadField(const char* field, std::size_t width);
// Copies the text NUL-padded into the field; the last byte is always NUL, so a field carries
// at most width - 1 characters.
void WriteField(char* field, std::size_t width, const QString& text);

template <std::size_t N> QString ReadField(const char (&field)[N]) { return ReadField(field, N); }
template <std::size_t N> void WriteField(char (&field)[N], const QString& text) { WriteField(field, N, text); }

} // namespace Ansi
