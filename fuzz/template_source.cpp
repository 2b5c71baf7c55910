// The template compiler's source parser on arbitrary bytes: every line parsed into one carried
// template, each record written and read back.
#include "settings/core/TemplateCompiler.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TTemplate t;
    for (const QString& line : TemplateCompiler::SourceLines(bytes)) {
        if (!TemplateCompiler::ParseLine(line, t))
            break;
        QByteArray record = t.RecordBytes();
        if (record.size() != TemplateRecordSize)
            std::abort();
        QBuffer buffer(&record);
        buffer.open(QIODevice::ReadOnly);
        TTemplate back;
        if (!back.ReadFromStream(buffer) || back.Values != t.Values || back.Name.size() > TemplateNameLength
            || back.Description.size() > TemplateDescriptionLength)
            std::abort();
    }
    return 0;
}
