#pragma once
// Samples a chart reads in place, and the min/max envelope that keeps a repaint in proportion to
// the plot width however many samples are on show.
#include "framework/UnsetAllocator.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

// A read-only view of `count` numbers of one type, `strideBytes` apart (a column of a matrix, a
// field of packed records, a plain array). The memory stays with its owner and must outlive
// every chart that shows it.
class TSampleView {
public:
    TSampleView() = default;
    template <class T>
    TSampleView(const T* first, int count, std::ptrdiff_t strideBytes = sizeof(T))
        : m_base(reinterpret_cast<const unsigned char*>(first)), m_stride(strideBytes),
          m_count(first && count > 0 ? count : 0), m_read(&Read<T>), m_scan(&Scan<T>), m_blocks(&ScanBlocks<T>)
    {
        static_assert(std::is_arithmetic_v<T>, "samples are numbers");
    }

    int Count() const { return m_count; }
    // 0-based.
    double At(int i) const { return m_read(m_base + std::ptrdiff_t(i) * m_stride); }
    // Widens lo..hi by samples first..last - 1 (in range, 0-based); NaN is skipped.
    void Scan(int first, int last, double& lo, double& hi) const
    {
        if (first < last)
            m_scan(m_base + std::ptrdiff_t(first) * m_stride, m_stride, last - first, lo, hi);
    }
    // Samples per block of ScanBlocks.
    static constexpr int BlockSize = 8;
    // The extremes of each block of BlockSize samples (the last one may be shorter) into lo[j]
    // and hi[j], as Scan from +inf and -inf would give them: a block of NaN alone stays at both
    // infinities. One call for the whole view, so the type is looked up once, not per block.
    // Only samples first..last - 1 (first a multiple of BlockSize), into their blocks' slots.
    void ScanBlocks(double* lo, double* hi, int first = 0, int last = -1) const
    {
        last = last < 0 || last > m_count ? m_count : last;
        if (first >= 0 && first < last)
            m_blocks(m_base + std::ptrdiff_t(first) * m_stride, m_stride, last - first, lo + first / BlockSize,
                     hi + first / BlockSize);
    }

private:
    template <class T>
    static T Load(const unsigned char* p)
    {
        T v; // records may be packed, so never dereference in place
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    template <class T>
    static double Read(const unsigned char* p)
    {
        return double(Load<T>(p));
    }
    template <class T>
    static void Scan(const unsigned char* p, std::ptrdiff_t stride, int count, double& lo, double& hi)
    {
        double l = lo, h = hi;
        for (int i = 0; i < count; ++i, p += stride) {
            const double v = Read<T>(p);
            if (v < l)
                l = v;
            if (v > h)
                h = v;
        }
        lo = l;
        hi = h;
    }
    template <class T>
    static void ScanBlocks(const unsigned char* p, std::ptrdiff_t stride, int count, double* lo, double* hi)
    {
        for (int first = 0; first < count; first += BlockSize, ++lo, ++hi) {
            if constexpr (std::is_integral_v<T>) {
                // Widening to double keeps the order, so the extremes can be found in the
                // samples' own type: the comparisons then do not wait on each other's rounding.
                T l = Load<T>(p), h = l;
                auto take = [&](const unsigned char* q) {
                    const T v = Load<T>(q);
                    l = v < l ? v : l;
                    h = v > h ? v : h;
                };
                if (count - first >= BlockSize) {
                    for (int i = 0; i < BlockSize; ++i) // a fixed count: the loop unrolls
                        take(p + std::ptrdiff_t(i) * stride);
                    p += std::ptrdiff_t(BlockSize) * stride;
                } else {
                    for (int i = first; i < count; ++i, p += stride)
                        take(p);
                }
                *lo = double(l);
                *hi = double(h);
            } else {
                double l = std::numeric_limits<double>::infinity(), h = -l;
                for (int i = 0, n = std::min(BlockSize, count - first); i < n; ++i, p += stride) {
                    const double v = Read<T>(p);
                    if (v < l)
                        l = v;
                    if (v > h)
                        h = v;
                }
                *lo = l;
                *hi = h;
            }
        }
    }
    const unsigned char* m_base = nullptr;
    std::ptrdiff_t m_stride = 0;
    int m_count = 0;
    double (*m_read)(const unsigned char*) = nullptr;
    void (*m_scan)(const unsigned char*, std::ptrdiff_t, int, double&, double&) = nullptr;
    void (*m_blocks)(const unsigned char*, std::ptrdiff_t, int, double*, double*) = nullptr;
};

// What one pixel column of a plot holds: its samples' extremes and the first and last sample,
// through which the line joins the neighbouring columns.
struct TColumnEnvelope {
    bool Empty = true;
    int FirstIndex = 0, LastIndex = -1; // 0-based sample indexes
    double Min = 0, Max = 0, First = 0, Last = 0;
};

// One data set (a channel of a run) with its envelope, built once and shared by every chart
// that shows it. Level k holds min and max of blocks of 8 * 2^k samples.
class TChartData {
public:
    explicit TChartData(const TSampleView& data);
    static std::shared_ptr<const TChartData> Create(const TSampleView& data)
    {
        return std::make_shared<const TChartData>(data);
    }
    // The envelopes of views that share their records (the columns of one matrix), the same as
    // Create gives each: built side by side a stretch of records at a time, so the records come
    // from memory once, not once a view.
    static std::vector<std::shared_ptr<const TChartData>> CreateSideBySide(const std::vector<TSampleView>& views);

    const TSampleView& Data() const { return m_data; }
    int Count() const { return m_data.Count(); }
    double At(int i) const { return m_data.At(i); }
    // Extremes of samples first..last - 1 (0-based, clamped to the data); false when empty.
    bool MinMax(int first, int last, double& lo, double& hi) const;

    // The pixel column of sample i when sample i lies at x = firstX + i * step and a plot of
    // `width` columns shows x from xLow to xHigh: floor((x - xLow) / (xHigh - xLow) * width).
    static int ColumnOf(double x, double xLow, double xHigh, int width);
    // The envelope of every column 0..width - 1 (columns without samples are Empty).
    std::vector<TColumnEnvelope> Columns(double firstX, double step, double xLow, double xHigh, int width) const;

private:
    struct Unscanned {};
    TChartData(const TSampleView& data, Unscanned); // the first level sized, not yet scanned
    void BuildLevels();                             // the levels above the first
    static constexpr int BaseShift = 3; // the first level's blocks hold 8 samples
    static_assert(TSampleView::BlockSize == 1 << BaseShift, "the first level is the view's blocks");
    TSampleView m_data;
    // [level][block]; every element is written once, when the level is built.
    std::vector<TUnsetVector<double>> m_min, m_max;
};
using TChartDataPtr = std::shared_ptr<const TChartData>;
