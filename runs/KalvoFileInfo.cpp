#include "runs/KalvoFileInfo.h"

#include "framework/Ansi.h"
#include "framework/Formats.h"
#include "runs/RunRecords.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <limits>

namespace {

struct Failure {};

constexpr char16_t kSectionSign = 0xA7;

// The first line of a text file as the line list would hold it; false when the file has none.
bool ReadFirstLine(QIODevice& device, QByteArray& line)
{
    line.clear();
    char chunk[4096];
    for (;;) {
        const qint64 got = device.read(chunk, sizeof chunk);
        if (got < 0)
            throw Failure();
        if (got == 0)
            return !line.isEmpty();
        for (qint64 i = 0; i < got; ++i) {
            const char c = chunk[i];
            if (c == '\0') {
                line.append(chunk, qsizetype(i));
                return !line.isEmpty();
            }
            if (c == '\r' || c == '\n') {
                line.append(chunk, qsizetype(i));
                return true;
            }
        }
        line.append(chunk, qsizetype(got));
    }
}

} // namespace

TKalvoFileInfo::TKalvoFileInfo()
{
    Clear();
}

void TKalvoFileInfo::Clear()
{
    Valid = false;
    Name.clear();
    Track.clear();
    Driver.clear();
    Car.clear();
    Motor.clear();
    Accu.clear();
    Comment.clear();
    DateTime = DateTimeNow();
    Duration = 0.0;
}

void TKalvoFileInfo::ParseInfoLine(const QString& line)
{
    Clear();
    QString dateText, durationText;
    QString* fields[11] = {nullptr, nullptr, &Name, &dateText, &durationText, &Track, &Driver, &Car, &Motor, &Accu, &Comment};
    int count = 0;
    bool stopped = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool sign = i < line.size() && line[i] == QChar(kSectionSign);
        if (i < line.size() && !sign) {
            if (count == 0 || count > 10) {
                stopped = true;
                break;
            }
            continue;
        }
        // A run of ordinary characters ends here: it belongs to the field numbered by count.
        if (count >= 1 && count <= 10 && fields[count] && i > start)
            fields[count]->append(QStringView(line).mid(start, i - start));
        if (!sign)
            break;
        ++count;
        start = i + 1;
    }
    if (!stopped) {
        DateTime = StrToFloat(dateText).value_or(0.0);
        Duration = StrToFloat(durationText).value_or(0.0);
    }
    if (count == 11)
        Valid = true;
    else
        Clear();
}

bool TKalvoFileInfo::TakeHeader(const RunHeader& header)
{
    if (header.FormatId != 1 || header.Version > 2) {
        Valid = false;
        return false;
    }
    Name = Ansi::ReadField(header.Name);
    Track = Ansi::ReadField(header.Track);
    Driver = Ansi::ReadField(header.Driver);
    Car = Ansi::ReadField(header.Car);
    Motor = Ansi::ReadField(header.Motor);
    Accu = Ansi::ReadField(header.Accu);
    Comment = Ansi::ReadField(header.Comment);
    DateTime = header.DateTime;
    Duration = header.Duration;
    Valid = true;
    return true;
}

bool TKalvoFileInfo::ReadInfo(int kind, const QString& line, QIODevice& device)
{
    try {
        if (kind == 0) {
            if (!line.isEmpty()) {
                ParseInfoLine(line);
                return true;
            }
            QByteArray first;
            if (!ReadFirstLine(device, first))
                throw Failure();
            ParseInfoLine(Ansi::Decode(first));
            return true;
        }
        if (kind != 1)
            throw Failure();
        RunHeader header;
        std::memset(&header, 0, sizeof header);
        // A file shorter than a header is no run: judged on the bytes present it would be stale.
        char* p = reinterpret_cast<char*>(&header);
        qint64 left = sizeof header;
        while (left > 0) {
            const qint64 got = device.read(p, left);
            if (got <= 0)
                throw Failure();
            p += got;
            left -= got;
        }
        return TakeHeader(header);
    } catch (...) {
        Clear();
        return false;
    }
}

bool TKalvoFileInfo::ReadInfo(int kind, const QString& line)
{
    try {
        if (!QFileInfo(FileName).isFile())
            throw Failure();
        if (kind != 0 && kind != 1) {
            const QString ext = RunFileExtension(FileName).toLower();
            if (ext == QLatin1String(".txt"))
                kind = 0;
            else if (ext == QLatin1String(".zvr"))
                kind = 1;
            else
                throw Failure();
        }
        if (kind == 0 && !line.isEmpty()) {
            ParseInfoLine(line);
            return true;
        }
        QFile file(FileName);
        if (!file.open(QIODevice::ReadOnly))
            throw Failure();
        return ReadInfo(kind, line, file);
    } catch (...) {
        Clear();
        return false;
    }
}

QString TKalvoFileInfo::DateString() const
{
    if (!Valid || !(DateTime >= 1.0))
        return {};
    return FormatShortDate(DateTime);
}

QString TKalvoFileInfo::TimeString() const
{
    if (!Valid || !(DateTime > 0.0))
        return {};
    return FormatLongTime(DateTime);
}

QString TKalvoFileInfo::DurationString() const
{
    if (!Valid || !(Duration > 0.0))
        return {};
    // A duration from a foreign file can be anything: no text rather than a wrapped number.
    const std::optional<int64_t> minutes = TruncToInt(Duration * (1.0 / 60.0));
    const std::optional<int64_t> seconds = TruncToInt(Duration);
    if (!minutes || !seconds || *minutes > std::numeric_limits<int>::max())
        return {};
    return FormatDuration(int(*minutes), int(*seconds % 60));
}
