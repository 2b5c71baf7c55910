// The level table, its clamped lookup, the default ramp and template curves, computed by
// settings_core's Levels against values worked out by hand.
#include "settings/core/Levels.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphLevels, FrequenciesRiseFrom500To8000)
{
    struct Case { const char* name; int64_t level; int hz; };
    const Case cases[] = {
        {"level 0", 0, 500},        {"level 20", 20, 850},      {"level 64", 64, 2100},
        {"level 128", 128, 7850},   {"level 129", 129, 8000},   {"below 0 reads level 0", -1, 500},
        {"far below", INT32_MIN, 500}, {"above 129 reads level 129", 130, 8000}, {"far above", INT32_MAX, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Levels::Frequency(c.level), c.hz);
    }
    for (int l = 1; l < Levels::Count; ++l)
        EXPECT_GT(Levels::Frequencies[std::size_t(l)], Levels::Frequencies[std::size_t(l - 1)]) << l;
}

TEST(GraphLevels, DefaultRampEndsAt129NotAt128)
{
    const Levels::TCurve ramp = Levels::DefaultRamp();
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(ramp[std::size_t(i)], 4 * i) << i;
    EXPECT_EQ(ramp[32], 129);
}

TEST(GraphLevels, TemplateValuesBecomeHalfTheirValueTruncated)
{
    std::array<int32_t, Levels::Columns> values{};
    const int32_t given[] = {0, 1, 2, 3, 257, 258, 259, -1, -3, INT32_MAX, INT32_MIN};
    std::copy(std::begin(given), std::end(given), values.begin());
    const Levels::TCurve curve = Levels::FromTemplateValues(values);
    const int32_t expected[] = {0, 0, 1, 1, 128, 129, 129, 0, -1, 1073741823, -1073741824};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(curve[i], expected[i]) << i;
}

TEST(GraphLevels, TickTextsNameEveryTwentiethLevel)
{
    EXPECT_EQ(Levels::TickText(), "500|850|1250|1980|2960|4420|6930|");
}

} // namespace
