#include "settings/core/TemplateCompiler.h"

#include "framework/Ansi.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>
#include <optional>

namespace TemplateCompiler {

std::optional<int32_t> ParseValue(const QString& field)
{
    qsizetype i = 0;
    while (i < field.size() && field[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == QLatin1Char('+') || field[i] == QLatin1Char('-'))) {
        negative = field[i] == QLatin1Char('-');
        ++i;
    }
    if (i == field.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(value);
}

bool ParseLine(const QString& line, TTemplate& t)
{
    int field = 0;
    int values = 0;
    QString text;
    for (const QChar c : line) {
        if (c != QLatin1Char(';')) {
            text += c;
            continue;
        }
        if (field == 0) {
            t.Name = text;
        } else if (field == 1) {
            t.Description = text;
        } else if (values < Levels::Columns) {
            const std::optional<int32_t> v = ParseValue(text);
            if (!v)
                return false;
            t.Values[std::size_t(values++)] = *v;
        }
        ++field;
        text.clear();
    }
    return true;
}

QStringList SourceLines(const QByteArray& text)
{
    QString s = Ansi::Decode(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = s.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the final line break, or an empty text
    return lines;
}

bool SameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

TResult Compile(const QString& source, const QString& target, bool append)
{
    TResult result;
    if (SameFile(source, target)) {
        result.Status = TStatus::SameFile;
        return result;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        result.Status = TStatus::SourceUnreadable;
        return result;
    }
    const QStringList lines = SourceLines(in.readAll());
    in.close();

    QByteArray records;
    TTemplate t;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!ParseLine(lines[i], t)) {
            result.Status = TStatus::BadLine;
            result.BadLine = int(i + 1);
            break;
        }
        records += t.RecordBytes();
    }
    const int compiled = int(records.size() / TemplateRecordSize);
    if (compiled == 0 && append)
        return result;

    QByteArray bytes;
    if (append) {
        QFile old(target);
        if (old.exists()) {
            if (!old.open(QIODevice::ReadOnly)) {
                result.Status = TStatus::WriteFailed;
                return result;
            }
            bytes = old.readAll();
        }
    }
    bytes += records;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        result.Status = TStatus::WriteFailed;
        return result;
    }
    result.Compiled = compiled;
    return result;
}

} // namespace TemplateCompiler
