#include "viewer/core/Section.h"

#include "framework/Formats.h"

#include <algorithm>
#include <cmath>

namespace Section {

TRange Range(int sampleCount, const std::vector<int>& positions, int leftMarker, int rightMarker)
{
    const int m = int(positions.size());
    auto at = [&](int number) { return positions[std::size_t(std::clamp(number, 1, m) - 1)]; };
    TRange r;
    if (m == 0) {
        r.First = 1;
        r.Last = sampleCount + 1;
    } else if (m == 1) {
        r.First = at(leftMarker);
        r.Last = sampleCount + 1;
    } else {
        r.First = at(leftMarker);
        r.Last = at(rightMarker);
    }
    return r;
}

TRange TRange::Inside(int sampleCount) const
{
    const int end = std::max(sampleCount, 0) + 1;
    TRange r;
    r.First = std::clamp(First, 1, end);
    r.Last = std::clamp(Last, 1, end);
    return r;
}

QString DurationText(double samples)
{
    double t = samples * SamplePeriod;
    int minutes = ClampTrunc(t / 60.0);
    int seconds = ClampTrunc(t) % 60;
    return FormatDuration(minutes, seconds);
}

QString TimeText(double sample)
{
    return FormatFloat(QStringLiteral(",0"), sample * SamplePeriod);
}

namespace {

struct TStats {
    double min = 0, max = 0, mean = 0;
};

template <typename Get>
TStats Scan(int first, int last, Get get)
{
    TStats s;
    s.min = s.max = get(first);
    double sum = 0;
    for (int i = first; i <= last; ++i) {
        double v = get(i);
        s.min = std::min(s.min, v);
        s.max = std::max(s.max, v);
        sum += v;
    }
    s.mean = sum / double(last - first + 1);
    return s;
}

} // namespace

bool ComputeTexts(const TIntMatrix& data, const TVector& power, const TVector& impedance, const TRange& range,
                  TReadoutTexts& texts)
{
    const int n = data.NrOfRows();
    if (n < 2 || data.NrOfColumns() < 4)
        return false;
    const QString na = QStringLiteral("n/a");

    // The rows of the section that the run holds.
    const TRange inside = range.Inside(n);
    const int64_t count = inside.Count();
    const int first = inside.First;
    const int last = inside.Last - 1;
    const bool any = count > 0;

    int onThrottle = 0;
    for (int c = 1; c <= 4; ++c) {
        const int ch = c - 1;
        if (!any) {
            texts[RowMin][ch] = texts[RowMax][ch] = texts[RowMean][ch] = na;
            continue;
        }
        const int32_t* col = data.Data() + (c - 1);
        const int stride = data.NrOfColumns();
        int32_t mn = col[std::size_t(first - 1) * stride], mx = mn;
        double sum = 0;
        for (int s = first; s <= last; ++s) {
            int32_t v = col[std::size_t(s - 1) * stride];
            mn = std::min(mn, v);
            mx = std::max(mx, v);
            sum += v;
            if (c == 4 && v >= 1)
                ++onThrottle;
        }
        texts[RowMin][ch] = QString::number(mn);
        texts[RowMax][ch] = QString::number(mx);
        texts[RowMean][ch] = FormatFloat(QStringLiteral(",0"), sum / double(last - first + 1));
    }

    auto vector = [&](const TVector& v, int ch, const char* meanPattern) {
        if (!any || v.NrOfElem() < last) {
            texts[RowMin][ch] = texts[RowMax][ch] = texts[RowMean][ch] = na;
            return;
        }
        TStats s = Scan(first, last, [&](int i) { return v[i]; });
        texts[RowMin][ch] = FormatFloat(QStringLiteral(",0.00"), s.min);
        texts[RowMax][ch] = FormatFloat(QStringLiteral(",0.00"), s.max);
        texts[RowMean][ch] = FormatFloat(QString::fromLatin1(meanPattern), s.mean);
    };
    vector(power, Channels::Power, ",0.00");
    vector(impedance, Channels::Impedance, ",0.0");

    texts[RowMin][Channels::Time] = TimeText(range.First);
    texts[RowMax][Channels::Time] = TimeText(range.Last);
    texts[RowTotal][Channels::Time] = DurationText(double(count));
    texts[RowTotal][Channels::Throttle] =
        any ? FormatFloat(QStringLiteral(",0"), double(onThrottle) / double(count) * 100.0) : na;
    return true;
}

} // namespace Section
