// The run-information reader on arbitrary bytes, from memory: as a ".zvr" header, as the first
// line of a text run, and as an info line; then the texts the dialogs show.
#include "runs/KalvoFileInfo.h"

#include "framework/Ansi.h"

#include <QBuffer>
#include <cstdint>

namespace {

void ShowTexts(const TKalvoFileInfo& info)
{
    volatile qsizetype sink = info.DateString().size() + info.TimeString().size() + info.DurationString().size();
    (void)sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int kind : {1, 0}) {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::ReadOnly))
            return 0;
        TKalvoFileInfo info;
        info.ReadInfo(kind, QString(), buffer);
        ShowTexts(info);
    }
    TKalvoFileInfo info;
    info.ParseInfoLine(Ansi::Decode(bytes));
    ShowTexts(info);
    return 0;
}
