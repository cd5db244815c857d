/*
 * Tests ControlSelection, the set of selected control entries with one current entry, driven by
 * plain, toggle and run clicks. Each case starts from a fresh selection, applies its clicks in
 * order, and compares the sorted entries, the current entry, and the kind, which must be the kind
 * of the current entry.
 */
#include "editor/ControlSelection.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvo {
namespace {

// Entries: 1-4 groups, 5-8 knobs, 9-12 sliders, 13-20 pads, 21-45 keys.
struct Click {
    int entry;
    ClickWay way;
};

struct SelectionCase {
    const char* what;
    std::vector<Click> clicks;
    std::vector<int> selected;
    int current;
};

// Short names keep the case table readable: P is plain, C is toggle (ctrl), S is run (shift).
constexpr ClickWay P = ClickWay::Plain;
constexpr ClickWay C = ClickWay::Toggle;
constexpr ClickWay S = ClickWay::Run;

// A run reaches from the last plainly clicked or toggled-on entry to the clicked one, and keeps
// that start across further runs. A toggle or run on another kind, or on Common, starts over
// there. Entries outside 0 to 45 are ignored.
const SelectionCase Cases[] = {
    {"nothing clicked: Common", {}, {0}, 0},
    {"plain click selects one", {{6, P}}, {6}, 6},
    {"plain click replaces", {{6, P}, {7, C}, {14, P}}, {14}, 14},
    {"ctrl adds, in list order", {{8, P}, {5, C}}, {5, 8}, 5},
    {"ctrl takes away; current goes to the one before", {{5, P}, {6, C}, {7, C}, {7, C}}, {5, 6}, 6},
    {"ctrl takes away the first: current goes after", {{5, P}, {7, C}, {5, C}}, {7}, 7},
    {"ctrl takes away a non-current one", {{5, P}, {6, C}, {5, C}}, {6}, 6},
    {"ctrl on the only one keeps it", {{5, P}, {5, C}}, {5}, 5},
    {"shift runs forward", {{22, P}, {26, S}}, {22, 23, 24, 25, 26}, 26},
    {"shift runs backward", {{16, P}, {13, S}}, {13, 14, 15, 16}, 13},
    {"shift from the last ctrl-added", {{21, P}, {30, C}, {32, S}}, {30, 31, 32}, 32},
    {"shift again keeps the run's start", {{22, P}, {26, S}, {24, S}}, {22, 23, 24}, 24},
    {"shift across the start", {{22, P}, {26, S}, {21, S}}, {21, 22}, 21},
    {"shift after ctrl took the start away", {{5, P}, {7, C}, {7, C}, {8, S}}, {5, 6, 7, 8}, 8},
    {"ctrl on another kind starts there", {{5, P}, {6, C}, {13, C}}, {13}, 13},
    {"shift on another kind starts there", {{5, P}, {12, S}}, {12}, 12},
    {"Common stays alone", {{0, P}, {5, C}}, {5}, 5},
    {"ctrl on Common from a control", {{5, P}, {0, C}}, {0}, 0},
    {"outside the list changes nothing", {{5, P}, {46, C}, {-1, S}}, {5}, 5},
};

TEST(ControlSelection, Clicks)
{
    for (const SelectionCase& c : Cases) {
        ControlSelection s;
        for (const Click& k : c.clicks)
            s.click(k.entry, k.way);
        EXPECT_EQ(s.entries(), c.selected) << c.what;
        EXPECT_EQ(s.current(), c.current) << c.what;
        EXPECT_EQ(s.kind(), ControlAt(c.current).kind) << c.what;
    }
}

TEST(ControlSelection, GenerationCountsChangesOnly)
{
    ControlSelection s;
    s.click(5, ClickWay::Plain);
    // generation changes only when the selection changes. Clicking the same entry again, or
    // toggling off the only one, leaves it as it was.
    const unsigned one = s.generation();
    s.click(5, ClickWay::Plain);
    s.click(5, ClickWay::Toggle); // the only one stays
    EXPECT_EQ(s.generation(), one);
    s.click(6, ClickWay::Toggle);
    EXPECT_NE(s.generation(), one);
}

TEST(ControlSelection, SelectAllOfTheKind)
{
    ControlSelection s;
    // With only Common selected, this keeps just Common. With a pad or a key selected, it takes
    // every entry of that kind and keeps the current entry.
    s.selectAllOfKind();
    EXPECT_EQ(s.entries(), std::vector<int>{0});

    s.click(15, ClickWay::Plain);
    s.selectAllOfKind();
    EXPECT_EQ(s.entries(), (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(s.current(), 15);

    s.click(45, ClickWay::Plain);
    s.selectAllOfKind();
    EXPECT_EQ(s.count(), 25);
    EXPECT_TRUE(s.contains(21) && s.contains(45) && !s.contains(20));
}

} // namespace
} // namespace korvo
