#pragma once
// 1-based numeric containers with range statistics. Every range is forgiving in the same
// way: each bound is clamped to 1..size and reversed bounds are exchanged, so a range over
// a non-empty container always takes at least one element.
#include "framework/UnsetAllocator.h"

#include <cstdint>
#include <algorithm>
#include <vector>

namespace RangeRule {
// Returns false only for an empty container.
bool Clamp(int size, int& low, int& high);
// Sorts the values, then quartile k is s[j] + f * (s[j + 1] - s[j]) with m = count - 1,
// j = (k * m) div 4 and f = ((k * m) mod 4) / 4; a single value is all three. Needs a value.
void QuartilesOfSorted(std::vector<double>& values, double& q1, double& q2, double& q3);
}

template <typename T>
class TNumVector {
public:
    explicit TNumVector(int size = 1) { Resize(size); }

    int NrOfElem() const { return int(m_data.size()); }
    void Resize(int size) { m_data.assign(size > 0 ? std::size_t(size) : 0, T{}); }
    // Resize for a caller that writes every element before it reads one: nothing is zeroed, so
    // the elements hold whatever they held.
    void ResizeForOverwrite(int size) { m_data.resize(size > 0 ? std::size_t(size) : 0); }
    void Fill(T value) { std::fill(m_data.begin(), m_data.end(), value); }

    // Unchecked 1-based access: callers keep i within 1..NrOfElem().
    T& operator[](int i) { return m_data[std::size_t(i - 1)]; }
    const T& operator[](int i) const { return m_data[std::size_t(i - 1)]; }
    bool InRange(int i) const { return i >= 1 && i <= NrOfElem(); }
    T Elem(int i) const { return InRange(i) ? (*this)[i] : T{}; }
    void SetElem(int i, T value) { if (InRange(i)) (*this)[i] = value; }

    const T* Data() const { return m_data.data(); }
    T* Data() { return m_data.data(); }

    bool MinMax(int low, int high, T& minimum, T& maximum) const;
    bool MeanVar(int low, int high, double& mean, double& variance) const;
    bool Quartiles(int low, int high, double& q1, double& q2, double& q3) const;
    double Sum(int low, int high) const;

private:
    TUnsetVector<T> m_data;
};

using TVector = TNumVector<double>;
using TIntVector = TNumVector<int32_t>;

class TIntMatrix {
public:
    TIntMatrix(int columns = 1, int rows = 1) { Resize(columns, rows); }

    int NrOfColumns() const { return m_columns; }
    int NrOfRows() const { return m_rows; }
    void Resize(int columns, int rows);
    // Resize for a caller that writes every cell before it reads one: nothing is zeroed.
    void ResizeForOverwrite(int columns, int rows);
    void Fill(int32_t value);

    // Unchecked 1-based access, row-major: callers keep the indexes in range.
    int32_t& operator()(int column, int row) { return m_data[index(column, row)]; }
    int32_t operator()(int column, int row) const { return m_data[index(column, row)]; }
    bool InRange(int column, int row) const { return column >= 1 && column <= m_columns && row >= 1 && row <= m_rows; }
    int32_t Elem(int column, int row) const { return InRange(column, row) ? (*this)(column, row) : 0; }
    void SetElem(int column, int row, int32_t value) { if (InRange(column, row)) (*this)(column, row) = value; }

    // Row r's columns start at Data() + (r - 1) * NrOfColumns().
    const int32_t* Data() const { return m_data.data(); }
    int32_t* Data() { return m_data.data(); }

    // Over the block of cells columns lowCol..highCol, rows lowRow..highRow.
    bool MinMax(int lowCol, int lowRow, int highCol, int highRow, int32_t& minimum, int32_t& maximum) const;
    // Sample variance (count - 1); 0 for a single cell.
    bool MeanVar(int lowCol, int lowRow, int highCol, int highRow, double& mean, double& variance) const;
    // Quartiles of the block's values, as RangeRule::QuartilesOfSorted takes them.
    bool Quartiles(int lowCol, int lowRow, int highCol, int highRow, double& q1, double& q2, double& q3) const;
    double Sum(int lowCol, int lowRow, int highCol, int highRow) const;

private:
    std::size_t index(int column, int row) const { return std::size_t(row - 1) * std::size_t(m_columns) + std::size_t(column - 1); }

    int m_columns = 0;
    int m_rows = 0;
    TUnsetVector<int32_t> m_data;
};

template <typename T>
bool TNumVector<T>::MinMax(int low, int high, T& minimum, T& maximum) const
{
    if (!RangeRule::Clamp(NrOfElem(), low, high))
        return false;
    minimum = maximum = (*this)[low];
    for (int i = low + 1; i <= high; ++i) {
        T v = (*this)[i];
        if (v < minimum) minimum = v;
        if (v > maximum) maximum = v;
    }
    return true;
}

// The pack's rule, which the lap detection relies on: mean = sum / count; variance =
// (sum of squares - sum * sum / count) / (count - 1) from three elements on, exactly 1.0 for one
// or two. Rounding can leave the difference a hair below zero; it counts as 0.
template <typename T>
bool TNumVector<T>::MeanVar(int low, int high, double& mean, double& variance) const
{
    if (!RangeRule::Clamp(NrOfElem(), low, high))
        return false;
    double sum = 0, squares = 0;
    for (int i = low; i <= high; ++i) {
        double v = double((*this)[i]);
        sum += v;
        squares += v * v;
    }
    int n = high - low + 1;
    mean = sum / n;
    variance = n >= 3 ? std::max(0.0, (squares - sum * sum / n) / (n - 1)) : 1.0;
    return true;
}

template <typename T>
bool TNumVector<T>::Quartiles(int low, int high, double& q1, double& q2, double& q3) const
{
    if (!RangeRule::Clamp(NrOfElem(), low, high))
        return false;
    std::vector<double> sorted(m_data.begin() + (low - 1), m_data.begin() + high);
    RangeRule::QuartilesOfSorted(sorted, q1, q2, q3);
    return true;
}

template <typename T>
double TNumVector<T>::Sum(int low, int high) const
{
    if (!RangeRule::Clamp(NrOfElem(), low, high))
        return 0.0;
    double sum = 0;
    for (int i = low; i <= high; ++i)
        sum += double((*this)[i]);
    return sum;
}
