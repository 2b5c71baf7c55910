#include "chart/ChartData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double Inf = std::numeric_limits<double>::infinity();

} // namespace

TChartData::TChartData(const TSampleView& data, Unscanned) : m_data(data)
{
    const int n = m_data.Count();
    if (n <= 0)
        return;
    const std::size_t blocks = std::size_t((n + TSampleView::BlockSize - 1) / TSampleView::BlockSize);
    m_min.emplace_back(blocks);
    m_max.emplace_back(blocks);
}

TChartData::TChartData(const TSampleView& data) : TChartData(data, Unscanned{})
{
    if (m_min.empty())
        return;
    m_data.ScanBlocks(m_min[0].data(), m_max[0].data());
    BuildLevels();
}

void TChartData::BuildLevels()
{
    while (m_min.back().size() > 1) {
        const TUnsetVector<double>& pl = m_min.back();
        const TUnsetVector<double>& ph = m_max.back();
        const std::size_t size = (pl.size() + 1) / 2;
        TUnsetVector<double> nl(size), nh(size);
        for (std::size_t j = 0; j < size; ++j) {
            const std::size_t a = 2 * j, b = std::min(2 * j + 1, pl.size() - 1);
            nl[j] = std::min(pl[a], pl[b]);
            nh[j] = std::max(ph[a], ph[b]);
        }
        m_min.push_back(std::move(nl));
        m_max.push_back(std::move(nh));
    }
}

std::vector<TChartDataPtr> TChartData::CreateSideBySide(const std::vector<TSampleView>& views)
{
    std::vector<std::shared_ptr<TChartData>> made;
    int longest = 0;
    for (const TSampleView& v : views) {
        made.push_back(std::shared_ptr<TChartData>(new TChartData(v, Unscanned{})));
        longest = std::max(longest, v.Count());
    }
    // A stretch of records small enough to stay in the cache while every view takes its column.
    constexpr int Stretch = 512 * TSampleView::BlockSize;
    for (int first = 0; first < longest; first += Stretch)
        for (const std::shared_ptr<TChartData>& d : made)
            if (!d->m_min.empty())
                d->m_data.ScanBlocks(d->m_min[0].data(), d->m_max[0].data(), first, std::min(first + Stretch, d->Count()));
    std::vector<TChartDataPtr> result;
    for (const std::shared_ptr<TChartData>& d : made) {
        if (!d->m_min.empty())
            d->BuildLevels();
        result.push_back(d);
    }
    return result;
}

bool TChartData::MinMax(int first, int last, double& lo, double& hi) const
{
    first = std::max(first, 0);
    last = std::min(last, Count());
    double l = Inf, h = -Inf; // locals: the stores through lo/hi would alias the levels
    if (first < last) {
        const int block = 1 << BaseShift;
        int a = first, b = last;
        if (b - a < 2 * block) {
            m_data.Scan(a, b, l, h);
        } else {
            const int headEnd = (a + block - 1) / block * block, tailStart = b / block * block;
            m_data.Scan(a, headEnd, l, h);
            m_data.Scan(tailStart, b, l, h);
            a = headEnd;
            b = tailStart;
            // Whole blocks [a, b) climb the levels, taking the odd ends at each one.
            std::size_t ba = std::size_t(a >> BaseShift), bb = std::size_t(b >> BaseShift);
            const std::size_t levels = m_min.size();
            for (std::size_t level = 0; ba < bb && level < levels; ++level) {
                const double* mn = m_min[level].data();
                const double* mx = m_max[level].data();
                if (ba & 1) {
                    l = std::min(l, mn[ba]);
                    h = std::max(h, mx[ba]);
                    ++ba;
                }
                if (bb & 1) {
                    --bb;
                    l = std::min(l, mn[bb]);
                    h = std::max(h, mx[bb]);
                }
                ba >>= 1;
                bb >>= 1;
            }
        }
    }
    lo = l;
    hi = h;
    return l <= h; // false when empty or every sample was NaN
}

int TChartData::ColumnOf(double x, double xLow, double xHigh, int width)
{
    const double c = std::floor((x - xLow) / (xHigh - xLow) * width);
    if (!(c >= -1))
        return -1;
    if (c > width)
        return width;
    return int(c);
}

std::vector<TColumnEnvelope> TChartData::Columns(double firstX, double step, double xLow, double xHigh,
                                                 int width) const
{
    std::vector<TColumnEnvelope> cols(std::size_t(std::max(width, 0)));
    const int n = Count();
    if (width <= 0 || n == 0 || !(xHigh > xLow) || !(step > 0) || !std::isfinite(firstX))
        return cols;
    auto col = [&](int i) { return ColumnOf(firstX + i * step, xLow, xHigh, width); };
    // First sample index of column p; the column's samples end where the next one's start.
    auto start = [&](int p) {
        const double guess = std::ceil((xLow + (xHigh - xLow) * p / width - firstX) / step);
        int i = guess < 0 ? 0 : guess > n ? n : int(guess);
        while (i > 0 && col(i - 1) >= p)
            --i;
        while (i < n && col(i) < p)
            ++i;
        return i;
    };
    int a = start(0);
    for (int p = 0; p < width; ++p) {
        const int b = start(p + 1);
        TColumnEnvelope& c = cols[std::size_t(p)];
        if (a < b && MinMax(a, b, c.Min, c.Max)) {
            c.Empty = false;
            c.FirstIndex = a;
            c.LastIndex = b - 1;
            c.First = At(a);
            c.Last = At(b - 1);
        }
        a = b;
    }
    return cols;
}
