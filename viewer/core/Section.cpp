#include "viewer/core/Section.h"

#include "framework/Formats.h"

#include <algorithm>
#include <array>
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

// Extremes and sum of one vector over the section; a NaN never replaces a bound.
struct TStats {
    double min = 0, max = 0, sum = 0;
    void Start(double v) { min = max = v; }
    void Add(double v)
    {
        min = std::min(min, v);
        max = std::max(max, v);
        sum += v;
    }
};

// The four columns side by side, so the pass can treat a row's four cells as one.
struct TSectionStats {
    std::array<int32_t, 4> min{}, max{};
    std::array<double, 4> sum{};
    TStats power, impedance;
    int onThrottle = 0;
};

// Rows first..last of all six channels in one pass: a section of a long run is read once, not
// once per channel. Each channel's sum still runs from the first row to the last, so the means
// are the same to the last bit.
template <bool WithPower, bool WithImpedance>
TSectionStats Scan(const TIntMatrix& data, const TVector& power, const TVector& impedance, int first, int last)
{
    TSectionStats s;
    const std::size_t stride = std::size_t(data.NrOfColumns());
    const int32_t* row = data.Data() + std::size_t(first - 1) * stride;
    std::array<int32_t, 4> mn, mx;
    std::array<double, 4> sum{};
    for (std::size_t c = 0; c < 4; ++c)
        mn[c] = mx[c] = row[c];
    const double* p = power.Data();
    const double* z = impedance.Data();
    if constexpr (WithPower)
        s.power.Start(p[first - 1]);
    if constexpr (WithImpedance)
        s.impedance.Start(z[first - 1]);
    int onThrottle = 0;
    for (int i = first; i <= last; ++i, row += stride) {
        for (std::size_t c = 0; c < 4; ++c) {
            const int32_t v = row[c];
            mn[c] = v < mn[c] ? v : mn[c];
            mx[c] = v > mx[c] ? v : mx[c];
            sum[c] += double(v);
        }
        onThrottle += row[3] >= 1;
        if constexpr (WithPower)
            s.power.Add(p[i - 1]);
        if constexpr (WithImpedance)
            s.impedance.Add(z[i - 1]);
    }
    s.min = mn;
    s.max = mx;
    s.sum = sum;
    s.onThrottle = onThrottle;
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
    const bool withPower = any && power.NrOfElem() >= last;
    const bool withImpedance = any && impedance.NrOfElem() >= last;

    TSectionStats s;
    if (any) {
        using TScan = TSectionStats (*)(const TIntMatrix&, const TVector&, const TVector&, int, int);
        constexpr TScan scans[2][2] = {{Scan<false, false>, Scan<false, true>}, {Scan<true, false>, Scan<true, true>}};
        s = scans[withPower][withImpedance](data, power, impedance, first, last);
    }
    const double rows = double(last - first + 1);

    for (int ch = 0; ch < 4; ++ch) {
        if (!any) {
            texts[RowMin][ch] = texts[RowMax][ch] = texts[RowMean][ch] = na;
            continue;
        }
        const std::size_t c = std::size_t(ch);
        texts[RowMin][ch] = QString::number(s.min[c]);
        texts[RowMax][ch] = QString::number(s.max[c]);
        texts[RowMean][ch] = FormatFloat(QStringLiteral(",0"), s.sum[c] / rows);
    }

    auto vector = [&](bool with, const TStats& v, int ch, const char* meanPattern) {
        if (!with) {
            texts[RowMin][ch] = texts[RowMax][ch] = texts[RowMean][ch] = na;
            return;
        }
        texts[RowMin][ch] = FormatFloat(QStringLiteral(",0.00"), v.min);
        texts[RowMax][ch] = FormatFloat(QStringLiteral(",0.00"), v.max);
        texts[RowMean][ch] = FormatFloat(QString::fromLatin1(meanPattern), v.sum / rows);
    };
    vector(withPower, s.power, Channels::Power, ",0.00");
    vector(withImpedance, s.impedance, Channels::Impedance, ",0.0");

    texts[RowMin][Channels::Time] = TimeText(range.First);
    texts[RowMax][Channels::Time] = TimeText(range.Last);
    texts[RowTotal][Channels::Time] = DurationText(double(count));
    texts[RowTotal][Channels::Throttle] =
        any ? FormatFloat(QStringLiteral(",0"), double(s.onThrottle) / double(count) * 100.0) : na;
    return true;
}

} // namespace Section
