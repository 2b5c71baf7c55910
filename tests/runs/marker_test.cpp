#include "runs/Marker.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(MarkerAutoName, TakesTheFirstFreeNumberFromCountPlusOne)
{
    struct Case {
        const char* what;
        QStringList existing;
        const char* expected;
    };
    const Case cases[] = {
        {"empty list", {}, "M 1"},
        {"M 1 and M 3", {"M 1", "M 3"}, "M 4"},
        {"other names", {"Start", "Finish"}, "M 3"},
        {"candidate taken in other case", {"Start", "m 2"}, "M 3"},
        {"several taken in a row", {"M 2", "M 3", "M 4"}, "M 5"},
        {"lower numbers free", {"M 5", "x", "M 4"}, "M 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMarkerList list;
        for (const QString& n : c.existing)
            list.Add(10, n, 0);
        QString name;
        const int index = list.AddAutoNamed(42, name, 1);
        EXPECT_EQ(name, c.expected);
        ASSERT_EQ(index, int(c.existing.size()));
        EXPECT_EQ(list.Items(index)->Name, c.expected);
        EXPECT_EQ(list.Items(index)->Position, 42);
        EXPECT_EQ(list.Items(index)->Kind, 1);
    }
}

TEST(MarkerAutoName, GivenNameIsKeptEvenWhenTaken)
{
    TMarkerList list;
    list.Add(1, "Lap", 0);
    QString name = "Lap";
    EXPECT_EQ(list.AddAutoNamed(5, name, 0), 1);
    EXPECT_EQ(name, "Lap");
    EXPECT_EQ(list.Items(1)->Name, "Lap");
}

TEST(MarkerList, IndexOfNameIgnoresCaseAndFindsTheFirst)
{
    TMarkerList list;
    EXPECT_EQ(list.IndexOfName("x"), -1);
    list.Add(1, "Start", 0);
    list.Add(2, "LAP \u00C4", 0);
    list.Add(3, "lap \u00E4", 1);
    EXPECT_EQ(list.IndexOfName("start"), 0);
    EXPECT_EQ(list.IndexOfName("Lap \u00E4"), 1);
    EXPECT_EQ(list.IndexOfName("Lap"), -1);

    list.DeleteByName("lap \u00C4");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1)->Position, 3); // only the first of the two went
    list.DeleteByName("nothing");
    EXPECT_EQ(list.Count(), 2);
}

TEST(MarkerList, InsertFollowsTheListRule)
{
    TMarkerList list;
    list.Insert(0, 2, "b", 0);
    list.Insert(0, 1, "a", 0);
    list.Insert(2, 3, "c", 0);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0]->Name, "a");
    EXPECT_EQ(list[1]->Name, "b");
    EXPECT_EQ(list[2]->Name, "c");
    EXPECT_THROW(list.Insert(4, 0, "x", 0), std::out_of_range);
    EXPECT_THROW(list.Insert(-1, 0, "x", 0), std::out_of_range);
    EXPECT_THROW(list.Items(3), std::out_of_range);
    EXPECT_THROW(list.Items(-1), std::out_of_range);
    list.Exchange(0, 2);
    EXPECT_EQ(list[0]->Name, "c");
    EXPECT_EQ(list.Count(), 3);
}

TEST(MarkerList, ClearKeepsTheFileName)
{
    TMarkerList list;
    list.FileName = "run.zvr";
    list.Add(1, "a", 0);
    list.Add(2, "b", 0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.FileName, "run.zvr");
    QString name;
    list.AddAutoNamed(1, name, 0);
    EXPECT_EQ(name, "M 1");
}

} // namespace
