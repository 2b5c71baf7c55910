// The data module's marker deletions against both marker lists, with repeated and empty names.
#include "runs/GlobalDlg.h"

#include "framework/ui/MessageBox.h"
#include "support/marker_contents.h"
#include "support/scan_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace ScanFixture;

namespace {

class MarkerDeletion : public ::testing::Test {
protected:
    ProgramFolder folder;
    Msg::ScopedAnswerer answers;

    // The sorted list's contents, after checking that both lists hold the same markers.
    static std::vector<MarkerTuple> Agreed(const TGlobalDlg& dm)
    {
        auto inserted = Contents(*dm.Markers);
        auto sorted = Contents(*dm.SortedMarkers);
        auto a = inserted, b = sorted;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b);
        return sorted;
    }
};

TEST_F(MarkerDeletion, ASortedEntryRemovesThatVeryMarker)
{
    struct Case {
        const char* name;
        std::vector<MarkerTuple> add; // in the order added
        int index;                    // in position order
        std::vector<MarkerTuple> left; // in position order
    };
    const Case cases[] = {
        {"a namesake added first stays", {{300, "Lap", 0}, {100, "lap", 0}}, 1, {{100, "lap", 0}}},
        {"empty names", {{50, "", 0}, {20, "", 1}, {80, "", 0}}, 1, {{20, "", 1}, {80, "", 0}}},
        {"twins: one of them goes", {{40, "A", 0}, {40, "A", 0}}, 0, {{40, "A", 0}}},
        {"index outside the list", {{40, "A", 0}}, 1, {{40, "A", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGlobalDlg dm;
        for (const auto& [position, name, kind] : c.add)
            dm.AddMarker(position, name, kind);
        dm.DeleteSortedMarker(c.index);
        EXPECT_EQ(Agreed(dm), c.left);
    }
}

TEST_F(MarkerDeletion, AllKeepsExactlyTheAnalysisMarkersOfEveryNonZeroKindWhenAsked)
{
    const char top = char(uint8_t(255));
    TGlobalDlg dm;
    dm.AddMarker(500, "M 1", 0);
    dm.AddMarker(100, "A", 1);
    dm.AddMarker(300, "B", 2);
    dm.AddMarker(200, "A", 0);
    dm.AddMarker(700, "D", top);
    dm.AddMarker(900, "C", 1);
    dm.DeleteAllMarkers(true);
    EXPECT_EQ(Agreed(dm), (std::vector<MarkerTuple>{{100, "A", 1}, {300, "B", 2}, {700, "D", top}, {900, "C", 1}}));
    dm.DeleteAllMarkers(false);
    EXPECT_EQ(dm.Markers->Count(), 0);
    EXPECT_EQ(dm.SortedMarkers->Count(), 0);
}

} // namespace
