#include "settings/core/Templates.h"

#include "framework/Ansi.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {

// Fields are read and written through the record's bytes: its numbers are unaligned and
// little-endian.
template <typename T>
T Get(const char* record, std::size_t offset)
{
    return qFromLittleEndian<T>(record + offset);
}

template <typename T>
void Put(char* record, std::size_t offset, T value)
{
    qToLittleEndian<T>(value, record + offset);
}

constexpr std::size_t kValues = offsetof(TTemplateRecord, Values);
constexpr std::size_t kName = offsetof(TTemplateRecord, Name);
constexpr std::size_t kDescription = offsetof(TTemplateRecord, Description);

} // namespace

bool TTemplate::ReadFromStream(QIODevice& stream)
{
    if (!stream.isSequential() && stream.size() - stream.pos() < TemplateRecordSize)
        return false;
    char bytes[TemplateRecordSize];
    if (stream.read(bytes, TemplateRecordSize) != TemplateRecordSize)
        return false;
    if (Get<int16_t>(bytes, offsetof(TTemplateRecord, Version)) != TemplateVersion)
        return false;
    bytes[kName + TemplateNameLength] = '\0';
    bytes[kDescription + TemplateDescriptionLength] = '\0';
    std::memcpy(&FRecord, bytes, TemplateRecordSize);
    Name = Ansi::ReadField(bytes + kName, sizeof FRecord.Name);
    Description = Ansi::ReadField(bytes + kDescription, sizeof FRecord.Description);
    for (int i = 0; i < Levels::Columns; ++i)
        Values[std::size_t(i)] = Get<int32_t>(bytes, kValues + 4 * std::size_t(i));
    return true;
}

QByteArray TTemplate::RecordBytes() const
{
    QByteArray record(TemplateRecordSize, '\0');
    char* bytes = record.data();
    Put<int16_t>(bytes, offsetof(TTemplateRecord, Version), int16_t(TemplateVersion));
    Ansi::WriteField(bytes + kName, sizeof FRecord.Name, Name.left(TemplateNameLength));
    Ansi::WriteField(bytes + kDescription, sizeof FRecord.Description, Description.left(TemplateDescriptionLength));
    for (int i = 0; i < Levels::Columns; ++i)
        Put<int32_t>(bytes, kValues + 4 * std::size_t(i), Values[std::size_t(i)]);
    return record;
}

bool TTemplate::WriteToStream(QIODevice& stream) const
{
    return stream.write(RecordBytes()) == TemplateRecordSize;
}

int TTemplates::LoadFromFile(const QString& fileName)
{
    Clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (;;) {
        auto t = std::make_unique<TTemplate>();
        if (!t->ReadFromStream(file))
            break;
        FItems.push_back(std::move(t));
    }
    return Count();
}
