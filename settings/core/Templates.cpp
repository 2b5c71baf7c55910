#include "settings/core/Templates.h"

#include "framework/Ansi.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {

// The record lives in memory as on disk; on a big-endian host its numbers are swapped.
void FromLittleEndian(TTemplateRecord& r)
{
    r.Version = qFromLittleEndian(r.Version);
    for (int32_t& v : r.Values)
        v = qFromLittleEndian(v);
}

} // namespace

bool TTemplate::ReadFromStream(QIODevice& stream)
{
    if (!stream.isSequential() && stream.size() - stream.pos() < TemplateRecordSize)
        return false;
    TTemplateRecord record;
    if (stream.read(reinterpret_cast<char*>(&record), TemplateRecordSize) != TemplateRecordSize)
        return false;
    FromLittleEndian(record);
    if (record.Version != TemplateVersion)
        return false;
    record.Name[TemplateNameLength] = '\0';
    record.Description[TemplateDescriptionLength] = '\0';
    FRecord = record;
    Name = Ansi::ReadField(FRecord.Name);
    Description = Ansi::ReadField(FRecord.Description);
    std::copy(std::begin(FRecord.Values), std::end(FRecord.Values), Values.begin());
    return true;
}

QByteArray TTemplate::RecordBytes() const
{
    TTemplateRecord record;
    std::memset(&record, 0, sizeof record);
    record.Version = qToLittleEndian(int16_t(TemplateVersion));
    Ansi::WriteField(record.Name, Name.left(TemplateNameLength));
    Ansi::WriteField(record.Description, Description.left(TemplateDescriptionLength));
    for (int i = 0; i < Levels::Columns; ++i)
        record.Values[i] = qToLittleEndian(Values[std::size_t(i)]);
    return QByteArray(reinterpret_cast<const char*>(&record), TemplateRecordSize);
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
