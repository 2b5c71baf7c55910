#include "framework/IniFile.h"

#include "framework/Ansi.h"
#include "framework/Formats.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace {

std::optional<QString> SectionName(const QString& line)
{
    QString t = line.trimmed();
    if (!t.startsWith('['))
        return std::nullopt;
    qsizetype close = t.indexOf(']');
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool SplitKey(const QString& line, QString& key, QString& value)
{
    qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    if (value.size() >= 2 && ((value.startsWith('"') && value.endsWith('"')) || (value.startsWith('\'') && value.endsWith('\''))))
        value = value.mid(1, value.size() - 2);
    return true;
}

// Index range [begin, end) of the section's body, begin = -1 when absent.
struct SectionSpan {
    qsizetype header = -1;
    qsizetype end = -1;
};

SectionSpan FindSection(const QStringList& lines, const QString& section)
{
    SectionSpan span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i]);
        if (!name)
            continue;
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (name->compare(section, Qt::CaseInsensitive) == 0)
            span.header = i;
    }
    if (span.header >= 0)
        span.end = lines.size();
    return span;
}

qsizetype FindKey(const QStringList& lines, const SectionSpan& span, const QString& key)
{
    if (span.header < 0)
        return -1;
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        QString k, v;
        if (SplitKey(lines[i], k, v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

TIniFile::TIniFile(QString fileName) : m_fileName(std::move(fileName)) {}

QStringList TIniFile::readLines(bool* ok) const
{
    if (ok)
        *ok = true;
    // Only a regular file is opened: a pipe would wait for a writer, a device never end, and
    // either would stop the program. Such a thing counts as a file that cannot be read.
    const QFileInfo info(m_fileName);
    if (info.exists() && !info.isFile()) {
        if (ok)
            *ok = false;
        return {};
    }
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that is there but cannot be read must not be replaced by the one new key.
        if (ok)
            *ok = !file.exists();
        return {};
    }
    QString text = Ansi::Decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace('\r', '\n');
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool TIniFile::writeLines(const QStringList& lines)
{
    // A read-only file refuses the write, as on Windows, also for an administrator;
    // renaming over it would not. (The "user" bit asks the system, which lets root write.)
    QFileInfo info(m_fileName);
    constexpr QFile::Permissions kWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && (!info.isFile() || !info.isWritable() || !(info.permissions() & kWrite)))
        return false;
    QSaveFile file(m_fileName);
    // A folder we may not create files in can still hold a writable ini file.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += Ansi::Encode(line);
        bytes += "\r\n";
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    QStringList lines = readLines();
    qsizetype i = FindKey(lines, FindSection(lines, section), key);
    if (i < 0)
        return def;
    QString k, v;
    SplitKey(lines[i], k, v);
    return v;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    QString text = ReadString(section, key, QString());
    if (text.isEmpty())
        return def;
    return StrToIntDef(text, def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FindSection(readLines(), section).header >= 0;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    QStringList lines = readLines();
    return FindKey(lines, FindSection(lines, section), key) >= 0;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList lines = readLines();
    SectionSpan span = FindSection(lines, section);
    QStringList keys;
    if (span.header < 0)
        return keys;
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        QString k, v;
        if (SplitKey(lines[i], k, v) && !k.startsWith(';'))
            keys << k;
    }
    return keys;
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    bool readable = false;
    QStringList lines = readLines(&readable);
    if (!readable)
        return false;
    SectionSpan span = FindSection(lines, section);
    QString entry = key + '=' + value;
    if (span.header < 0) {
        lines << ('[' + section + ']') << entry;
    } else {
        qsizetype i = FindKey(lines, span, key);
        if (i >= 0) {
            lines[i] = entry;
        } else {
            // After the section's last non-blank line, so blank separators stay between sections.
            qsizetype at = span.end;
            while (at > span.header + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    return writeLines(lines);
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::EraseSection(const QString& section)
{
    bool readable = false;
    QStringList lines = readLines(&readable);
    if (!readable)
        return false;
    SectionSpan span = FindSection(lines, section);
    if (span.header < 0)
        return true;
    lines.erase(lines.begin() + span.header, lines.begin() + span.end);
    return writeLines(lines);
}

bool TIniFile::DeleteKey(const QString& section, const QString& key)
{
    bool readable = false;
    QStringList lines = readLines(&readable);
    if (!readable)
        return false;
    qsizetype i = FindKey(lines, FindSection(lines, section), key);
    if (i < 0)
        return true;
    lines.removeAt(i);
    return writeLines(lines);
}

bool ReportIniSave(bool ok, const QString& fileName, bool& reported,
                   const std::function<void(const QString& fileName)>& onError)
{
    if (ok) {
        reported = false;
    } else if (!reported && onError) {
        reported = true;
        onError(fileName);
    }
    return ok;
}
