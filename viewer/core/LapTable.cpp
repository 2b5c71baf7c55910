#include "viewer/core/LapTable.h"

#include "framework/Formats.h"

#include <algorithm>
#include <cmath>

namespace LapTable {

namespace {

constexpr double TotalSecondsPerSample = 0.016384;

struct TCounts {
    int64_t brake = 0, roll = 0, throttle = 0, full = 0;
    int64_t current = 0; // sum of the current over the rows counted
    int rows = 0;
    bool exact = true;   // the rows are the ones the pack's range rule would take
};

// Throttle counts and the current over samples from..to-1, clamped to the run.
TCounts Count(const TIntMatrix& data, int from, int to)
{
    TCounts c;
    const int n = data.NrOfRows();
    const int first = std::max(from, 1), last = std::min(to - 1, n);
    int ruleLow = from, ruleHigh = to - 1;
    RangeRule::Clamp(n, ruleLow, ruleHigh);
    c.exact = first == ruleLow && last == ruleHigh;
    if (data.NrOfColumns() < 4 || first > last)
        return c;
    const std::size_t stride = std::size_t(data.NrOfColumns());
    const int32_t* row = data.Data() + std::size_t(first - 1) * stride;
    // Brake, roll and throttle share out every sample, so throttle is what the other two leave;
    // the counters are as wide as the row count, and only the current's sum needs 64 bits.
    int brake = 0, roll = 0, full = 0;
    int64_t current = 0;
    for (int s = first; s <= last; ++s, row += stride) {
        const int32_t t = row[3];
        brake += t < 0;
        roll += t == 0;
        full += t >= 98;
        current += row[2];
    }
    c.brake = brake;
    c.roll = roll;
    c.throttle = int64_t(last - first + 1) - brake - roll;
    c.full = full;
    c.current = current;
    c.rows = last - first + 1;
    return c;
}

// The capacity over rows first..last whose current the pass summed.
long double CapacityOf(const TCapacity& capacity, int first, int last, const TCounts& k)
{
    if (!k.exact || k.rows == 0)
        return capacity(first, last, true, 0.0);
    return capacity(first, last, false, double(k.current) / double(k.rows));
}

QString Share(int64_t count, int64_t span)
{
    return FormatFloat(QStringLiteral(",0.0"), double(count) / double(span) * 100.0);
}

} // namespace

int TrackMinMax(double value, double& minimum, double& maximum)
{
    int result = 0;
    if (value < minimum) {
        minimum = value;
        result += 1;
    }
    if (value > maximum) {
        maximum = value;
        result += 10;
    }
    return result;
}

TResult Build(const TIntMatrix& data, const std::vector<int>& positions, const TCapacity& capacity)
{
    TResult t;
    const int c = int(positions.size());
    const int n = data.NrOfRows();
    t.Count = c >= 2 ? c - 1 : c == 1 ? 1 : 0;
    t.ShowTotals = t.Count >= 1;
    for (QStringList& list : t.Texts)
        list.reserve(t.Count);
    t.Empty.assign(std::size_t(t.Count), false);

    std::array<double, Columns> mn, mx;
    mn.fill(1.7E308);
    mx.fill(-1.7E308);
    int first = 1, last = n + 1;
    TCounts total;
    auto put = [&](Column col, double value, const QString& text) {
        t.Texts[col].append(text);
        const int r = TrackMinMax(value, mn[col], mx[col]);
        if (r % 2 == 1)
            t.MinText[col] = text;
        if (r / 10 > 0)
            t.MaxText[col] = text;
    };

    for (int i = 0; i < c; ++i) {
        const int from = positions[std::size_t(i)];
        const int to = i + 1 < c ? positions[std::size_t(i + 1)] : n + 1;
        if (i == 0)
            first = from;
        last = c == 1 ? to : from;
        if (i == c - 1 && i > 0)
            break;
        // Positions from a file may lie anywhere in 32 bits: their distance needs 64.
        const int64_t span = int64_t(to) - from;
        if (span <= 0) {
            // Two markers on one sample: nothing to share out, nothing to compare.
            t.Empty[std::size_t(i)] = true;
            t.Texts[Time].append(FormatFloat(QStringLiteral(",0.0"), 0.0));
            t.Texts[Cap].append(FormatFloat(QStringLiteral(",0"), 0.0));
            for (Column col : {Brake, Roll, Throttle, Full})
                t.Texts[col].append(QStringLiteral("n/a"));
            continue;
        }
        const double time = double(span) * 16.384 * 0.001;
        put(Time, time, FormatFloat(QStringLiteral(",0.0"), time));
        const TCounts k = Count(data, from, to);
        const double cap = double(CapacityOf(capacity, from, to - 1, k));
        put(Cap, cap, FormatFloat(QStringLiteral(",0"), cap));
        const std::array<std::pair<Column, int64_t>, 4> shares = {
            std::pair{Brake, k.brake}, {Roll, k.roll}, {Throttle, k.throttle}, {Full, k.full}};
        for (const auto& [col, count] : shares)
            put(col, double(count) / double(span) * 100.0, Share(count, span));
        total.brake += k.brake;
        total.roll += k.roll;
        total.throttle += k.throttle;
        total.full += k.full;
        total.current += k.current;
        total.rows += k.rows;
        total.exact = total.exact && k.exact;
    }

    // A single marker beyond the run's end gives no range either.
    if (t.ShowTotals && last > first) {
        const int64_t span = int64_t(last) - first;
        const int s = ClampTrunc(double(span) * TotalSecondsPerSample);
        t.Totals[Time] = FormatDuration(s / 60, s % 60);
        // The laps tile the range from the first to the last marker, so their sums are its sums.
        TCounts whole = total;
        int low = first, high = last - 1;
        RangeRule::Clamp(n, low, high);
        whole.exact = total.exact && whole.rows == high - low + 1;
        t.Totals[Cap] = FormatFloat(QStringLiteral(",0"), double(CapacityOf(capacity, first, last - 1, whole)));
        t.Totals[Brake] = Share(total.brake, span);
        t.Totals[Roll] = Share(total.roll, span);
        t.Totals[Throttle] = Share(total.throttle, span);
        t.Totals[Full] = Share(total.full, span);
    }
    return t;
}

uint32_t CellColour(const TResult& table, Column column, int row)
{
    if (row < 0 || row >= table.Count || table.Empty[std::size_t(row)])
        return Black;
    const QString& text = table.Texts[column][row];
    if (text == table.MinText[column])
        return Green;
    if (text == table.MaxText[column])
        return Red;
    return Black;
}

} // namespace LapTable
