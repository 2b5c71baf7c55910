// The legacy ".txt" run: data lines of up to four integers, "*" marker lines and one or more
// "§" info lines.
#include "runs/KalvoFile.h"

#include "framework/Ansi.h"
#include "framework/Formats.h"

namespace {

constexpr char16_t kSectionSign = 0xA7;

QString TrimControls(const QString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

void StoreColumn(SampleRecord& sample, int column, int32_t value)
{
    const auto low = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
    switch (column) {
    case 1: sample.Temperature = low; break;
    case 2: sample.Voltage = low; break;
    case 3: sample.Current = low; break;
    case 4: sample.Throttle = low; break;
    }
}

} // namespace

QStringList TKalvoFile::SplitLines(const QByteArray& bytes)
{
    qsizetype end = bytes.indexOf('\0');
    if (end < 0)
        end = bytes.size();
    const char* data = bytes.constData();
    QStringList lines;
    qsizetype start = 0, i = 0;
    while (i < end) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            lines.append(Ansi::Decode(data + start, i - start));
            if (c == '\r' && i + 1 < end && data[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < end)
        lines.append(Ansi::Decode(data + start, end - start));
    return lines;
}

bool TKalvoFile::ParseText()
{
    try {
        if (!Header || !Lines || !FileInfo)
            return false;
        const QStringList& lines = *Lines;
        QStringList markerLines;

        SetSampleCount(int(lines.size()));
        Header->SampleCount = 0;
        for (const QString& line : lines) {
            if (line.isEmpty())
                return false;
            const QChar first = line[0];
            if (first == '*') {
                markerLines.append(line);
            } else if (first == QChar(kSectionSign)) {
                if (!FileInfo->ReadInfo(0, line))
                    return false;
                const TKalvoFileInfo& info = *FileInfo;
                Header->FormatId = Kind;
                Header->Version = 1;
                Ansi::WriteField(Header->MakerName, QStringLiteral("Dravelmont"));
                Ansi::WriteField(Header->YearText, QStringLiteral("2005"));
                Ansi::WriteField(Header->Name, info.Name);
                Ansi::WriteField(Header->Track, info.Track);
                Ansi::WriteField(Header->Driver, info.Driver);
                Ansi::WriteField(Header->Car, info.Car);
                Ansi::WriteField(Header->Motor, info.Motor);
                Ansi::WriteField(Header->Accu, info.Accu);
                Ansi::WriteField(Header->Comment, info.Comment);
                Header->DateTime = info.DateTime;
                Header->Duration = info.Duration;
            } else {
                // Sample slots were sized by the line count, so this index is always inside.
                SampleRecord& sample = Samples[std::size_t(Header->SampleCount)];
                int column = 1;
                QString value;
                for (qsizetype i = 0; i < line.size() && column <= 4; ++i) {
                    if (line[i] == ' ') {
                        const std::optional<int32_t> v = StrToInt(TrimControls(value));
                        if (!v)
                            return false;
                        StoreColumn(sample, column, *v);
                        value.clear();
                        ++column;
                    } else {
                        value += line[i];
                    }
                }
                ++Header->SampleCount;
            }
        }

        SetMarkerCount(int(markerLines.size()));
        Header->MarkerCount = 0;
        for (const QString& line : markerLines) {
            int32_t position = -1;
            QString name;
            QString current;
            int field = 1;
            bool accepted = true;
            for (qsizetype i = 1; i < line.size() && field <= 2 && accepted; ++i) {
                if (line[i] == '*') {
                    const QString text = TrimControls(current);
                    if (field == 1) {
                        const std::optional<int32_t> v = StrToInt(text);
                        if (v)
                            position = *v;
                        else
                            accepted = false;
                    } else {
                        name = text;
                    }
                    current.clear();
                    ++field;
                } else {
                    current += line[i];
                }
                if (!current.isEmpty())
                    name = current;
            }
            if (!accepted)
                continue;
            MarkerRecord& marker = Markers[std::size_t(Header->MarkerCount)];
            Ansi::WriteField(marker.Name, name);
            marker.Position = position;
            marker.Kind = 0;
            ++Header->MarkerCount;
        }

        Header->SampleBytes = Header->SampleCount * int(sizeof(SampleRecord));
        Header->MarkerBytes = Header->MarkerCount * int(sizeof(MarkerRecord));
        return true;
    } catch (...) {
        return false;
    }
}
