// Section-marker numbers, the "Delete marker" menu layout and the section range against tables
// of marker counts and positions.
#include "viewer/core/SectionMarkers.h"

#include <gtest/gtest.h>

#include <vector>

using namespace SectionMarkers;

namespace {

TEST(SectionNumbers, AddingAMarker)
{
    struct Case {
        const char* name;
        TSection before;
        int count, index; // count after adding, 0-based index of the new marker
        TSection after;
    };
    const Case cases[] = {
        {"first marker of a run", {1, 2}, 1, 0, {1, 2}},
        {"second marker after the first", {1, 2}, 2, 1, {1, 2}},
        {"second marker before the first", {1, 2}, 2, 0, {1, 2}},
        {"before the first of two: the section spans all three", {1, 2}, 3, 0, {1, 3}},
        {"inside the section keeps the right marker", {1, 3}, 4, 1, {1, 4}},
        {"beyond the right marker reaches one further", {1, 2}, 4, 3, {1, 3}},
        {"before the left marker: its number now names the new one", {2, 3}, 4, 0, {2, 4}},
        {"numbers beyond the count are clamped", {5, 9}, 3, 2, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AfterAdd(c.before, c.count, c.index), c.after);
    }
}

TEST(SectionNumbers, DeletingMarkers)
{
    struct Case {
        const char* name;
        TSection before;
        int count; // left after deleting
        TSection after;
    };
    const Case cases[] = {
        {"a marker before the left one keeps the numbers", {2, 4}, 4, {2, 4}},
        {"the right marker was the last", {1, 3}, 2, {1, 2}},
        {"down to one marker", {1, 2}, 1, {1, 1}},
        {"the last marker", {1, 2}, 0, {1, 1}},
        {"left pushed down below right", {3, 4}, 3, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AfterDelete(c.before, c.count), c.after);
    }
    EXPECT_EQ(AfterDeleteAll(0), (TSection{1, 1}));
    EXPECT_EQ(AfterDeleteAll(1), (TSection{1, 1}));
    EXPECT_EQ(AfterDeleteAll(2), (TSection{1, 2}));
    EXPECT_EQ(AfterDeleteAll(7), (TSection{1, 7}));
}

TEST(SectionNumbers, ChoosingInABoxMovesTheOtherOnlyToKeepLeftBeforeRight)
{
    struct Case {
        const char* name;
        TSection before;
        bool rightBox;
        int index;
        TSection after;
    };
    const Case cases[] = {
        {"left box, inside", {1, 5}, false, 2, {3, 5}},
        {"left box onto the right", {1, 3}, false, 2, {3, 4}},
        {"right box, inside", {2, 5}, true, 1, {2, 3}},
        {"right box onto the left", {3, 5}, true, 1, {2, 3}},
        {"right box, first entry", {4, 6}, true, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Select(c.before, c.rightBox, c.index), c.after);
    }
    EXPECT_EQ(PopupNumbers(false, 4), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PopupNumbers(true, 4), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(PopupNumbers(false, 1).empty());
    EXPECT_TRUE(PopupNumbers(true, 1).empty());
}

TEST(DeleteMenu, ColumnsOfTwentyFiveAndAllApart)
{
    EXPECT_TRUE(DeleteMenu(0).empty());
    EXPECT_EQ(DeleteMenuColumns(0), 0);

    const std::vector<TMenuEntry> one = DeleteMenu(1);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0], (TMenuEntry{"1", 0, 0}));
    EXPECT_EQ(one[1], (TMenuEntry{"All", 1, 0}));

    const std::vector<TMenuEntry> m = DeleteMenu(26);
    ASSERT_EQ(m.size(), 27u);
    EXPECT_EQ(m[24], (TMenuEntry{"25", 0, 24}));
    EXPECT_EQ(m[25], (TMenuEntry{"26", 1, 0}));
    EXPECT_EQ(m[26], (TMenuEntry{"All", 2, 0}));
    EXPECT_EQ(DeleteMenuColumns(26), 3);
    EXPECT_EQ(DeleteMenuColumns(25), 2);

    const std::vector<TMenuEntry> big = DeleteMenu(51);
    EXPECT_EQ(big[50], (TMenuEntry{"51", 2, 0}));
    EXPECT_EQ(big.back().Column, 3);
    EXPECT_EQ(DeleteMenuColumns(51), 4);
    EXPECT_FALSE(OpensColumn(0));
    EXPECT_TRUE(OpensColumn(75));
}

TEST(SectionRange, FromTheSectionMarkersOrTheRun)
{
    struct Case {
        const char* name;
        std::vector<int> positions;
        TSection s;
        TRange range;
    };
    const Case cases[] = {
        {"no marker: the whole run", {}, {1, 2}, {1, 5000}},
        {"one marker: from it to the end", {1200}, {1, 2}, {1200, 5000}},
        {"two markers", {100, 900}, {1, 2}, {100, 900}},
        {"inner section", {100, 900, 1500, 4000}, {2, 3}, {900, 1500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetSectionRange(c.positions, 5000, c.s), c.range);
    }
}

} // namespace
