#include "framework/Matrix.h"

#include <algorithm>

bool RangeRule::Clamp(int size, int& low, int& high)
{
    if (size <= 0)
        return false;
    low = std::clamp(low, 1, size);
    high = std::clamp(high, 1, size);
    if (low > high)
        std::swap(low, high);
    return true;
}

void RangeRule::QuartilesOfSorted(std::vector<double>& values, double& q1, double& q2, double& q3)
{
    std::sort(values.begin(), values.end());
    const std::size_t m = values.size() - 1;
    auto quartile = [&](std::size_t k) {
        std::size_t j = (k * m) / 4;
        double f = double((k * m) % 4) / 4.0;
        return f == 0.0 ? values[j] : values[j] + f * (values[j + 1] - values[j]);
    };
    q1 = quartile(1);
    q2 = quartile(2);
    q3 = quartile(3);
}

void TIntMatrix::Resize(int columns, int rows)
{
    m_columns = std::max(columns, 0);
    m_rows = std::max(rows, 0);
    m_data.assign(std::size_t(m_columns) * std::size_t(m_rows), 0);
}

void TIntMatrix::ResizeForOverwrite(int columns, int rows)
{
    m_columns = std::max(columns, 0);
    m_rows = std::max(rows, 0);
    m_data.resize(std::size_t(m_columns) * std::size_t(m_rows));
}

void TIntMatrix::Fill(int32_t value)
{
    std::fill(m_data.begin(), m_data.end(), value);
}

bool TIntMatrix::MinMax(int lowCol, int lowRow, int highCol, int highRow, int32_t& minimum, int32_t& maximum) const
{
    if (!RangeRule::Clamp(m_columns, lowCol, highCol) || !RangeRule::Clamp(m_rows, lowRow, highRow))
        return false;
    minimum = maximum = (*this)(lowCol, lowRow);
    for (int r = lowRow; r <= highRow; ++r)
        for (int c = lowCol; c <= highCol; ++c) {
            int32_t v = (*this)(c, r);
            minimum = std::min(minimum, v);
            maximum = std::max(maximum, v);
        }
    return true;
}

bool TIntMatrix::MeanVar(int lowCol, int lowRow, int highCol, int highRow, double& mean, double& variance) const
{
    if (!RangeRule::Clamp(m_columns, lowCol, highCol) || !RangeRule::Clamp(m_rows, lowRow, highRow))
        return false;
    double sum = 0;
    for (int r = lowRow; r <= highRow; ++r)
        for (int c = lowCol; c <= highCol; ++c)
            sum += double((*this)(c, r));
    double n = double(highRow - lowRow + 1) * double(highCol - lowCol + 1);
    mean = sum / n;
    double sq = 0;
    for (int r = lowRow; r <= highRow; ++r)
        for (int c = lowCol; c <= highCol; ++c) {
            double d = double((*this)(c, r)) - mean;
            sq += d * d;
        }
    variance = n > 1 ? sq / (n - 1) : 0.0;
    return true;
}

double TIntMatrix::Sum(int lowCol, int lowRow, int highCol, int highRow) const
{
    if (!RangeRule::Clamp(m_columns, lowCol, highCol) || !RangeRule::Clamp(m_rows, lowRow, highRow))
        return 0.0;
    double sum = 0;
    for (int r = lowRow; r <= highRow; ++r)
        for (int c = lowCol; c <= highCol; ++c)
            sum += double((*this)(c, r));
    return sum;
}

bool TIntMatrix::Quartiles(int lowCol, int lowRow, int highCol, int highRow, double& q1, double& q2, double& q3) const
{
    if (!RangeRule::Clamp(m_columns, lowCol, highCol) || !RangeRule::Clamp(m_rows, lowRow, highRow))
        return false;
    std::vector<double> values;
    values.reserve(std::size_t(highRow - lowRow + 1) * std::size_t(highCol - lowCol + 1));
    for (int r = lowRow; r <= highRow; ++r)
        for (int c = lowCol; c <= highCol; ++c)
            values.push_back(double((*this)(c, r)));
    RangeRule::QuartilesOfSorted(values, q1, q2, q3);
    return true;
}
