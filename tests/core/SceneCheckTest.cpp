// The scene check: its findings on hand-made scenes, the list of values outside
// the offer, and the shipped defaults.

#include "TestBanks.h"

#include "editor/PropertyBindings.h"
#include "editor/SceneCheck.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace korvo {
namespace {

// Nothing wrong: knobs on CC 21-24, sliders on 25-28, Note pads 36-43 on channel
// 10, keys without an assignment, everything else on "Global" = channel 1.
TSceneRecord CleanScene()
{
    // The record starts value-initialised, so every field not set here is zero, such as the key
    // assign types, the lower/left values and the key behaviours.
    TSceneRecord r{};
    StoreSceneName(r, "CLEAN");
    // Stored channels are one below the shown ones: 0 is channel 1 and 9 is channel 10. A control
    // channel of 16 means Global, which here resolves through SceneMIDICh 0 to channel 1.
    r.SceneMIDICh = 0;
    r.PianoKeyCh = 16;
    r.BendSpeed = 1;
    // Key Transpose is shown as stored minus 13, so 13 shows 0; a case below stores 0 and expects
    // -13.
    r.KeyTrans = 13;
    r.KeyVelocityCurve = r.PadVelocityCurve = 1;
    r.KeyConstVelocity = r.PadConstVelocity = 100;
    for (int k = 0; k < 4; ++k) {
        r.MIDICh[k] = 16;
        r.KonbEnable[k] = r.SliderEnable[k] = 1;
        r.KonbCCNumber[k] = 21 + k;
        r.SliderCCNumber[k] = 25 + k;
        // Upper/right 127 against the zero lower/left keeps every knob and slider clear of the
        // equal-ends finding.
        r.KonbURValue[k] = r.SliderURValue[k] = 127;
    }
    for (int p = 0; p < PadCount; ++p) {
        // Assign type 2 is Note, so the CC Number field holds the note number; pads 0 to 7 get
        // notes 36 to 43.
        r.PadAssignType[p] = 2;
        r.PadCCNumber[p] = 36 + p;
        r.PadONValue[p] = 127;
        r.PadMIDICh[p] = 9;
    }
    for (int k = 0; k < KeyCount; ++k) {
        // The keys carry CC 48 onwards, but with assign type 0 they send nothing, so these numbers
        // never meet the knobs or sliders.
        r.KeyCCNumber[k] = 48 + k;
        r.KeyONValue[k] = 127;
    }
    return r;
}

// Only the message texts are compared, so each expectation fixes both the wording and the order of
// the findings.
std::vector<std::string> Texts(const std::vector<Finding>& findings)
{
    std::vector<std::string> texts;
    for (const Finding& f : findings)
        texts.push_back(f.text);
    return texts;
}

TEST(SceneCheck, FindingsOfOneScene)
{
    using Change = std::function<void(TSceneRecord&)>;
    // Each case names itself, edits a clean scene and lists the exact finding texts in order; an
    // empty list means the edit must give no finding.
    const struct {
        const char* what;
        Change change;
        std::vector<std::string> findings;
    } cases[] = {
        {"a clean scene", [](TSceneRecord&) {}, {}},
        // The same message twice.
        {"knob and slider on Global", [](TSceneRecord& r) { r.SliderCCNumber[2] = 22; },
         {"scene 1, Knob-2 and Slider-3: both send Control Change 22 on channel 1, so the receiving program cannot "
          "tell them apart."}},
        {"two Note pads on a numbered channel", [](TSceneRecord& r) { r.PadCCNumber[1] = 36; },
         {"scene 1, Trigger Pad-1 and Trigger Pad-2: both send Note C2 (36) on channel 10, so the receiving program "
          "cannot tell them apart."}},
        {"a key on the numbered channel Global stands for",
         [](TSceneRecord& r) { r.KeyAssignType[0] = 1, r.KeyCCNumber[0] = 21, r.PianoKeyCh = 0; },
         {"scene 1, Knob-1 and Key-1: both send Control Change 21 on channel 1, so the receiving program cannot tell "
          "them apart."}},
        {"the same number on another channel",
         [](TSceneRecord& r) { r.KeyAssignType[0] = 1, r.KeyCCNumber[0] = 21, r.PianoKeyCh = 1; }, {}},
        {"three controls",
         [](TSceneRecord& r) { r.SliderCCNumber[0] = 21, r.KeyAssignType[4] = 1, r.KeyCCNumber[4] = 21; },
         {"scene 1, Knob-1, Slider-1 and Key-5: all send Control Change 21 on channel 1, so the receiving program "
          "cannot tell them apart."}},
        {"a disabled knob sends nothing",
         [](TSceneRecord& r) {
             // The disabled knob keeps equal ends (0 and 0) and shares CC 21 with Slider-1, and
             // Knob-2 is disabled on bank select CC 0; none of these may be reported.
             r.KonbEnable[0] = 0, r.SliderCCNumber[0] = 21, r.KonbURValue[0] = 0;
             r.KonbEnable[1] = 0, r.KonbCCNumber[1] = 0;
         },
         {}},
        {"a disabled knob's value outside the offer is still sent",
         [](TSceneRecord& r) { r.KonbEnable[0] = 0, r.KonbURValue[0] = 128; },
         {"scene 1, Knob-1: Upper/Right Value 128 is not among the values the editor offers (0 to 127); it would be "
          "sent as it stands."}},
        {"a pad in No Assign sends nothing",
         [](TSceneRecord& r) {
             // No Assign pads are skipped both for a duplicate with Pad-2's note 37 and for note
             // 0.
             r.PadAssignType[0] = 0, r.PadCCNumber[0] = 37;
             r.PadAssignType[2] = 0, r.PadCCNumber[2] = 0;
         },
         {}},
        {"Note pads against keys on CC",
         [](TSceneRecord& r) { r.KeyAssignType[0] = 1, r.KeyCCNumber[0] = 36, r.PianoKeyCh = 9; }, {}},
        // Values outside the offer.
        {"numbers, channels, lists and shown offsets",
         [](TSceneRecord& r) {
             // Stored values: CC 200, channel 17 (shown 18), transpose 0 (shown -13), assign type
             // 3, bend speed 9 (shown 10), scene channel 16 (shown 17, since the scene channel has
             // no Global entry) and behaviour -1. The expected texts follow the control list with
             // Common first, not the order of these assignments.
             r.KonbCCNumber[2] = 200, r.MIDICh[1] = 17, r.KeyTrans = 0, r.PadAssignType[5] = 3, r.BendSpeed = 9;
             r.SceneMIDICh = 16, r.KeyBehavior[24] = -1;
         },
         {"scene 1, Common: Global MIDI Ch 17 is not among the values the editor offers (1 to 16); it would be sent as "
          "it stands.",
          "scene 1, Common: Pitch Bend Speed 10 is not among the values the editor offers (1 to 4); it would be sent "
          "as it stands.",
          "scene 1, Common: Key Transpose -13 is not among the values the editor offers (-12 to 12); it would be sent "
          "as it stands.",
          "scene 1, Group Common-2: MIDI Channel 18 is not among the values the editor offers (1 to 16 or Global); it "
          "would be sent as it stands.",
          "scene 1, Knob-3: CC Number 200 is not among the values the editor offers (0 to 127); it would be sent as "
          "it stands.",
          "scene 1, Trigger Pad-6: Assign Type 3 is not among the values the editor offers (No Assign, Control Change "
          "or Note); it would be sent as it stands.",
          "scene 1, Key-25: Key Behavior -1 is not among the values the editor offers (Momentary or Toggle); it would "
          "be sent as it stands."}},
        {"a Global channel whose scene channel is outside the offer takes part in no duplicate",
         [](TSceneRecord& r) { r.SceneMIDICh = 20, r.SliderCCNumber[0] = 21; },
         {"scene 1, Common: Global MIDI Ch 21 is not among the values the editor offers (1 to 16); it would be sent as "
          "it stands."}},
        // Equal ends.
        {"a slider with equal ends", [](TSceneRecord& r) { r.SliderLLValue[1] = r.SliderURValue[1] = 64; },
         {"scene 1, Slider-2: Lower/Left Value and Upper/Right Value are both 64, so it sends that one value only."}},
        // Bank select and channel mode.
        {"bank select and channel mode",
         [](TSceneRecord& r) {
             // Knob CC 0 and key CC 32 are the two bank select numbers. Pad 3 becomes a Control
             // Change pad on stored channel 3, shown as channel 4, with CC 123.
             r.KonbCCNumber[0] = 0, r.PadAssignType[2] = 1, r.PadCCNumber[2] = 123, r.PadMIDICh[2] = 3;
             r.KeyAssignType[6] = 1, r.KeyCCNumber[6] = 32;
         },
         {"scene 1, Knob-1: sends Control Change 0 on channel 1, which is bank select: it changes the sound's bank.",
          "scene 1, Trigger Pad-3: sends Control Change 123 on channel 4, which is a channel mode message (All Notes "
          "Off), not a controller.",
          "scene 1, Key-7: sends Control Change 32 on channel 1, which is bank select (its fine part): it changes the "
          "sound's bank."}},
        {"a Note pad on note 0 is no bank select", [](TSceneRecord& r) { r.PadCCNumber[7] = 0; }, {}},
        {"findings in control-list order",
         [](TSceneRecord& r) { r.KeyAssignType[1] = 1, r.KeyCCNumber[1] = 127, r.KonbLLValue[3] = 127; },
         {"scene 1, Knob-4: Lower/Left Value and Upper/Right Value are both 127, so it sends that one value only.",
          "scene 1, Key-2: sends Control Change 127 on channel 1, which is a channel mode message (Poly Mode On), not "
          "a controller."}},
    };
    // Every case starts from a fresh clean scene and is checked as scene 1, so no edit carries
    // over into the next case.
    for (const auto& c : cases) {
        TSceneRecord r = CleanScene();
        c.change(r);
        EXPECT_EQ(Texts(CheckScene(r, 1, test::ShippedNoteNames())), c.findings) << c.what;
    }
}

TEST(SceneCheck, FindingsNameTheirSceneAndControls)
{
    SceneBank bank;
    for (auto& r : bank.Scenes)
        r = CleanScene();
    // All four scenes send the same messages, yet nothing is found: duplicates are sought within
    // one scene only.
    EXPECT_TRUE(CheckScenes(bank, test::ShippedNoteNames()).empty()) << "the same messages in other scenes are fine";

    // Key-24 (element 23) gets Control Change 22 on the key channel Global, which is channel 1.
    // That matches Knob-2's message, but only in scene 3.
    bank.Scenes[2].KeyAssignType[23] = 1;
    bank.Scenes[2].KeyCCNumber[23] = 22;
    const auto findings = CheckScenes(bank, test::ShippedNoteNames());
    ASSERT_EQ(findings.size(), 1u);
    // Scene numbers in findings are 1-based while control elements stay 0-based: scene index 2
    // reports 3, and element 23 is shown as Key-24.
    EXPECT_EQ(findings[0].scene, 3);
    EXPECT_EQ(findings[0].kind, FindingKind::SameMessage);
    ASSERT_EQ(findings[0].controls.size(), 2u);
    EXPECT_EQ(findings[0].controls[0].kind, ControlKind::Knob);
    EXPECT_EQ(findings[0].controls[0].element, 1);
    EXPECT_EQ(findings[0].controls[1].kind, ControlKind::Key);
    EXPECT_EQ(findings[0].controls[1].element, 23);
    // rfind from position 0 only tests that the text begins with this prefix.
    EXPECT_EQ(findings[0].text.rfind("scene 3, Knob-2 and Key-24: both send Control Change 22 on channel 1", 0), 0u);
}

TEST(SceneCheck, ValuesOutsideTheOfferAreListedTenAtMost)
{
    SceneBank bank;
    for (auto& r : bank.Scenes)
        r = CleanScene();
    EXPECT_TRUE(OutsideValueLines(ValuesOutsideOffer(bank)).empty());

    bank.Scenes[1].KonbCCNumber[2] = 200;
    // PadMIDICh -1 is listed as 0, since channels are shown one above their stored value.
    bank.Scenes[1].PadMIDICh[0] = -1;
    EXPECT_EQ(OutsideValueLines(ValuesOutsideOffer(bank)),
              (std::vector<std::string>{"scene 2, Knob-3, CC Number: 200 (0 to 127)",
                                        "scene 2, Trigger Pad-1, MIDI Channel: 0 (1 to 16 or Global)"}));

    // Ten more values in scene 4 make twelve in all, against the default limit of ten lines.
    for (int k = 0; k < 10; ++k)
        bank.Scenes[3].KeyONValue[k] = 128 + k;
    const auto lines = OutsideValueLines(ValuesOutsideOffer(bank));
    // Ten value lines, then one summary line for the two not listed.
    ASSERT_EQ(lines.size(), 11u);
    // Lines follow scene and control order. Scene 2's two values come first, so the tenth line is
    // scene 4's eighth key, stored 128 + 7 = 135.
    EXPECT_EQ(lines[9], "scene 4, Key-8, ON Value: 135 (0 to 127)");
    EXPECT_EQ(lines[10], "and 2 more");
    EXPECT_EQ(OutsideValueLines(ValuesOutsideOffer(bank), 12).size(), 12u) << "exactly as many as allowed: no \"more\"";
}

TEST(SceneCheck, WildValuesGiveFindingsAndNoFault)
{
    // Twenty pattern banks with wide values run the check over arbitrary data. Each value outside
    // the offer must yield at least one finding, and every finding must name a control.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const SceneBank bank = test::PatternBank(seed);
        const auto findings = CheckScenes(bank, test::ShippedNoteNames());
        EXPECT_GE(findings.size(), ValuesOutsideOffer(bank).size());
        for (const Finding& f : findings)
            EXPECT_FALSE(f.controls.empty());
    }
}

// The check takes what the editor offers from the form table; the panels take it
// from the property bindings built on that table. The two must agree.
TEST(SceneCheck, WhatTheCheckCallsOfferedIsWhatThePanelsOffer)
{
    // A value counts as offered when setting it in element 0 of this field in scene 1 leaves no
    // outside-value entry for that field there. Other fields of the default bank may be outside
    // the offer without affecting the answer.
    const auto checkOffers = [](const SceneField& field, std::int32_t v) {
        SceneBank bank;
        SetFieldValue(bank.Scenes[0], field, 0, v);
        const auto outside = ValuesOutsideOffer(bank);
        return std::none_of(outside.begin(), outside.end(),
                            [&](const OutsideValue& o) { return o.scene == 1 && o.field == &field; });
    };
    const TSceneRecord r{};
    // The field a binding writes is found by its byte offset within a record and then matched to
    // the form-table entry with the same recordOffset.
    const auto* base = reinterpret_cast<const unsigned char*>(&r);
    int compared = 0;
    for (const PropertyBinding& b : AllBindings()) {
        if (b.form != ShownForm::ListPosition && b.form != ShownForm::Number)
            continue; // the name, and the pad number with its own entry
        // The binding's field for the first control of its panel.
        const std::int32_t* stored = nullptr;
        // A binding may give no field for a given control index, so the first index that yields
        // one is taken.
        for (int index = 0; index < ControlEntryCount && !stored; ++index)
            stored = BoundField(r, b, index);
        ASSERT_NE(stored, nullptr) << b.objectName;
        const auto offset = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(stored) - base);
        const auto field = std::find_if(SceneFields.begin(), SceneFields.end(),
                                        [&](const SceneField& f) { return f.recordOffset == offset; });
        ASSERT_NE(field, SceneFields.end()) << b.objectName;
        // The range -3 to 300 straddles every offered range and list, so both the lower and the
        // upper edges are compared.
        for (std::int32_t v = -3; v <= 300; ++v) {
            // A list offers positions 0 to its item count minus one. A number offers stored values
            // whose shown value, stored plus shownOffset, lies between minimum and maximum.
            const bool panelOffers = b.form == ShownForm::ListPosition
                                         ? v >= 0 && v < static_cast<std::int32_t>(b.items.size())
                                         : v + b.shownOffset >= b.minimum && v + b.shownOffset <= b.maximum;
            EXPECT_EQ(panelOffers, checkOffers(*field, v)) << b.objectName << " " << v;
        }
        ++compared;
    }
    // The count pins how many bindings take part, so a binding that drops out of the comparison
    // fails here.
    EXPECT_EQ(compared, 23);
}

// The shipped keys send CC 48 to 72 on "Global" like the knobs, so Key-24 and Key-25
// meet Knob-2 and Knob-4 (CC 71 and 72); DefPara.ini says so in its comments.
TEST(SceneCheck, TheShippedDefaultsHoldOnlyTheFindingsTheirCommentsExplain)
{
    std::vector<std::string> expected;
    // Two findings per scene, scene by scene, with the Knob-2 pair before the Knob-4 pair.
    for (int s = 1; s <= 4; ++s) {
        const std::string scene = "scene " + std::to_string(s);
        expected.push_back(scene + ", Knob-2 and Key-24: both send Control Change 71 on channel 1, so the receiving "
                                   "program cannot tell them apart.");
        expected.push_back(scene + ", Knob-4 and Key-25: both send Control Change 72 on channel 1, so the receiving "
                                   "program cannot tell them apart.");
    }
    EXPECT_EQ(Texts(CheckScenes(test::ShippedDefaults(), test::ShippedNoteNames())), expected);
    // The shipped defaults also hold no value outside the offer.
    EXPECT_TRUE(ValuesOutsideOffer(test::ShippedDefaults()).empty());
}

} // namespace
} // namespace korvo
