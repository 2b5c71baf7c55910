// The ".zvr" reader on arbitrary bytes, from memory; whatever it accepts must lie inside its arrays.
#include "runs/KalvoFile.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    TKalvoFile run;
    if (!run.ReadBinary(buffer))
        return 0;
    const RunHeader& h = *run.Header;
    if (h.SampleCount < 0 || h.SampleCount > run.SampleCapacity() || h.MarkerCount < 0
        || h.MarkerCount > run.MarkerCapacity())
        std::abort();
    int64_t sum = 0;
    for (int i = 0; i < h.SampleCount; ++i)
        sum += int64_t(run.Samples[i].Temperature) + run.Samples[i].Throttle;
    for (int i = 0; i < h.MarkerCount; ++i)
        sum += int64_t(run.Markers[i].Position) + run.Markers[i].Kind + run.Markers[i].Name[24];
    if (h.Version < 2)
        for (int i = 0; i < h.MarkerCount; ++i)
            if (run.Markers[i].Kind != 0)
                std::abort();
    volatile int64_t sink = sum;
    (void)sink;
    return 0;
}
