/*
 * Checks how sequencer ports are named: client and port names are joined by a colon, repeated
 * names are told apart by a number, and names stored with trailing client:port numbers are matched
 * back to a listed name.
 */
#include "device/SequencerPortNames.h"

#include <gtest/gtest.h>

namespace korvo {
namespace {

TEST(SequencerPortNames, SameNamesAreNumberedInTheServicesOrder)
{
    // The first of three equal names stays plain, and the second and third become (2) and (3). The
    // other name between them is left alone.
    std::vector<std::string> names = {"Korvo:Korvo MIDI 1", "Midi Through:Midi Through Port-0", "Korvo:Korvo MIDI 1",
                                      "Korvo:Korvo MIDI 1"};
    NumberSameNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Korvo:Korvo MIDI 1", "Midi Through:Midi Through Port-0",
                                               "Korvo:Korvo MIDI 1 (2)", "Korvo:Korvo MIDI 1 (3)"}));
    EXPECT_EQ(SequencerPortName("Midi Through", "Midi Through Port-0"), "Midi Through:Midi Through Port-0");
}

TEST(SequencerPortNames, NamesRememberedWithNumbersAreFoundByTheirNames)
{
    const std::vector<std::string> listed = {"Midi Through:Midi Through Port-0", "Korvo:Korvo MIDI 1"};
    const struct {
        const char* remembered;
        const char* expected;
    } cases[] = {
        {"Korvo:Korvo MIDI 1 24:0", "Korvo:Korvo MIDI 1"},    // the numbers of an earlier plug-in
        {"Korvo:Korvo MIDI 1 28:0", "Korvo:Korvo MIDI 1"},    // plugged in again elsewhere
        {"Korvo:Korvo MIDI 1", "Korvo:Korvo MIDI 1"},         // already by name
        {"Other:Other MIDI 1 24:0", "Other:Other MIDI 1 24:0"}, // not listed: left for the search to miss
        {"Korvo:Korvo MIDI 1 x:0", "Korvo:Korvo MIDI 1 x:0"},
        {"", ""},
    };
    // A trailing number pair is dropped only when what remains is a listed name. Unlisted names, a
    // non-numeric pair and the empty string come back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(NameWithoutNumbers(c.remembered, listed), c.expected) << c.remembered;
}

} // namespace
} // namespace korvo
