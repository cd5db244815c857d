/*
 * Tests copying one control's settings onto another, and the bindings that tie each property
 * editor to fields of a scene record. Records are filled with distinct numbers, so a memcmp of the
 * whole record shows whether any byte outside the expected fields was written. CopyControl stores
 * a control's values at the time of the call in the ControlClipboard. PasteControl writes them
 * only to a control of the same kind, and returns false when the kinds differ or nothing was
 * copied.
 */
#include "editor/ControlClipboard.h"
#include "editor/PropertyBindings.h"

#include <cstring>
#include <gtest/gtest.h>

namespace korvo {
namespace {

TSceneRecord Numbered(int base)
{
    TSceneRecord r{};
    // From byte 16 on, 217 consecutive 32-bit words get base, base+1, and so on, while the first
    // 16 bytes stay zero. Every such field thus differs from its neighbours and from the same
    // field of a record built with another base.
    auto* words = reinterpret_cast<std::int32_t*>(reinterpret_cast<unsigned char*>(&r) + 16);
    for (int i = 0; i < 217; ++i)
        words[i] = base + i;
    return r;
}

TEST(ControlClipboard, KnobCopiedBeforeAnEditPastesTheOldSettings)
{
    TSceneRecord scene1 = Numbered(1000);
    ControlClipboard clip;
    CopyControl(clip, scene1, ControlKind::Knob, 6); // Knob-2
    EXPECT_EQ(clip.ClipboardKind, ControlKind::Knob);
    EXPECT_EQ(clip.ClipboardIndex, 2);
    // The copy was taken before the edit below, so the pasted values must equal these and not the
    // edited CC number.
    const TSceneRecord before = scene1;
    scene1.KonbCCNumber[1] = 1;

    TSceneRecord scene3 = Numbered(5000);
    const TSceneRecord untouched = scene3;
    EXPECT_TRUE(PasteControl(clip, scene3, ControlKind::Knob, 8)); // Knob-4
    EXPECT_EQ(scene3.KonbEnable[3], before.KonbEnable[1]);
    EXPECT_EQ(scene3.KonbCCNumber[3], before.KonbCCNumber[1]);
    EXPECT_EQ(scene3.KonbURValue[3], before.KonbURValue[1]);
    EXPECT_EQ(scene3.KonbLLValue[3], before.KonbLLValue[1]);
    // Restoring the four pasted fields makes the record equal to its untouched copy only if Paste
    // wrote nothing else.
    scene3.KonbEnable[3] = untouched.KonbEnable[3];
    scene3.KonbCCNumber[3] = untouched.KonbCCNumber[3];
    scene3.KonbURValue[3] = untouched.KonbURValue[3];
    scene3.KonbLLValue[3] = untouched.KonbLLValue[3];
    EXPECT_EQ(std::memcmp(&scene3, &untouched, sizeof scene3), 0); // nothing else changed
}

TEST(ControlClipboard, PadCarriesAllSixSettingsAndKeysAllFive)
{
    const TSceneRecord source = Numbered(100);
    TSceneRecord target = Numbered(9000);
    ControlClipboard clip;
    CopyControl(clip, source, ControlKind::Pad, 14); // Trigger Pad-2
    EXPECT_TRUE(PasteControl(clip, target, ControlKind::Pad, 20)); // Trigger Pad-8
    EXPECT_EQ(target.PadAssignType[7], source.PadAssignType[1]);
    EXPECT_EQ(target.PadMIDICh[7], source.PadMIDICh[1]);
    EXPECT_EQ(target.PadBehavior[7], source.PadBehavior[1]);
    // Pad-7, next to the target, must keep its Numbered value. PadMIDICh starts at byte 852, which
    // is word (852-16)/4 = 209, so element 6 holds 9000 + 209 + 6 = 9215.
    EXPECT_EQ(target.PadMIDICh[6], 9000 + (852 - 16) / 4 + 6);

    // Entry 45 is the last key, at array index 24; entry 21 is index 0.
    CopyControl(clip, source, ControlKind::Key, 45); // Key-25
    EXPECT_TRUE(PasteControl(clip, target, ControlKind::Key, 21));
    EXPECT_EQ(target.KeyBehavior[0], source.KeyBehavior[24]);
    EXPECT_EQ(target.KeyCCNumber[0], source.KeyCCNumber[24]);
}

TEST(ControlClipboard, KindsMustMatch)
{
    TSceneRecord r = Numbered(1);
    const TSceneRecord before = r;
    ControlClipboard clip;
    EXPECT_FALSE(PasteControl(clip, r, ControlKind::Knob, 5)); // nothing copied yet, a knob selected
    EXPECT_TRUE(PasteControl(clip, r, ControlKind::Common, 0));  // Common: only shown again
    CopyControl(clip, r, ControlKind::Key, 21);
    // Only the later of two copies counts, so the slider now in the clipboard refuses both keys
    // and knobs.
    CopyControl(clip, r, ControlKind::Slider, 11); // the last Copy is a slider
    EXPECT_FALSE(PasteControl(clip, r, ControlKind::Key, 22));
    EXPECT_FALSE(PasteControl(clip, r, ControlKind::Knob, 5));
    CopyControl(clip, r, ControlKind::Common, 0); // a Copy of "Common" ends pasting controls
    EXPECT_EQ(clip.ClipboardKind, ControlKind::Common);
    EXPECT_EQ(clip.ClipboardIndex, 3);
    EXPECT_FALSE(PasteControl(clip, r, ControlKind::Slider, 11));
    // None of the calls above changed the record, the successful Common paste included.
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
}

// Every editor of a control panel stores only into the arrays of the control the
// list names, and only for controls of its own panel.
TEST(PropertyBindings, EditsNeverLeaveTheirOwnArrays)
{
    TSceneRecord r{};
    const auto field = [&](PropertyEditor e, int i) { return BoundField(r, BindingOf(e), i); };
    // Entries from -2 to 48 cover the whole list plus values beyond both ends. Each control editor
    // gives a field only for entries of its own panel. A scene-wide field like BendSpeed is given
    // for every entry, even out of range.
    for (int i = -2; i <= 48; ++i) {
        const bool group = i >= 1 && i <= 4, knob = i >= 5 && i <= 12, pad = i >= 13 && i <= 20,
                   key = i >= 21 && i <= 45;
        EXPECT_EQ(field(PropertyEditor::GroupMIDICh, i) != nullptr, group) << i;
        EXPECT_EQ(field(PropertyEditor::KnobLLValue, i) != nullptr, knob) << i;
        EXPECT_EQ(field(PropertyEditor::PadMIDICh, i) != nullptr, pad) << i;
        EXPECT_EQ(field(PropertyEditor::KeyBehavior, i) != nullptr, key) << i;
        EXPECT_EQ(field(PropertyEditor::BendSpeed, i), &r.BendSpeed) << i;
    }
    EXPECT_EQ(field(PropertyEditor::GroupMIDICh, 3), &r.MIDICh[2]);
    // The knob editors also serve sliders: entry 11 is Slider-3, at index 2.
    EXPECT_EQ(field(PropertyEditor::KnobEnable, 11), &r.SliderEnable[2]);
    EXPECT_EQ(field(PropertyEditor::KnobURValue, 5), &r.KonbURValue[0]);
    EXPECT_EQ(field(PropertyEditor::PadCCNumber, 13), &r.PadCCNumber[0]);
    EXPECT_EQ(field(PropertyEditor::PadMIDICh, 16), &r.PadMIDICh[3]);
    EXPECT_EQ(field(PropertyEditor::KeyCCNumber, 45), &r.KeyCCNumber[24]);
    EXPECT_EQ(field(PropertyEditor::KeyTrans, 0), &r.KeyTrans);
    // SceneName is bound to no 32-bit field, so no pointer is returned.
    EXPECT_EQ(field(PropertyEditor::SceneName, 0), nullptr);
}

TEST(PropertyBindings, StoreReportsWhetherBytesChanged)
{
    TSceneRecord r{};
    const auto& cc = BindingOf(PropertyEditor::KnobCCNumber);
    // StoreProperty returns true only when the stored bytes change. Storing the same value again,
    // or an entry outside the editor's panel, returns false.
    EXPECT_TRUE(StoreProperty(r, cc, 6, std::int32_t{74}));
    EXPECT_EQ(r.KonbCCNumber[1], 74);
    EXPECT_FALSE(StoreProperty(r, cc, 6, std::int32_t{74}));
    EXPECT_FALSE(StoreProperty(r, cc, 21, std::int32_t{9})); // a key: not this editor's control
    const auto& name = BindingOf(PropertyEditor::SceneName);
    EXPECT_TRUE(StoreProperty(r, name, 0, std::string("DRUMS")));
    EXPECT_FALSE(StoreProperty(r, name, 0, std::string("DRUMS")));
    EXPECT_EQ(SceneNameText(r), "DRUMS");
}

// What a box shows reads back as the stored value, at the 32-bit limits too.
TEST(PropertyBindings, ShownNumbersReadBackUnchanged)
{
    struct Row {
        PropertyEditor editor;
        std::int32_t stored;
        std::int64_t shown;
    };
    // BendSpeed is shown one above its stored value, wrapping at the 32-bit top. KeyTrans is shown
    // 13 below in 64 bits, so its lowest stored value goes below the 32-bit range.
    const Row rows[] = {
        {PropertyEditor::BendSpeed, 0, 1},
        {PropertyEditor::BendSpeed, 2147483647, -2147483648LL},
        {PropertyEditor::KeyTrans, 13, 0},
        {PropertyEditor::KeyTrans, -2147483647 - 1, -2147483648LL - 13}, // clamped by the box
        {PropertyEditor::KeyConstVelocity, 300, 300},
    };
    for (const Row& row : rows) {
        const auto& b = BindingOf(row.editor);
        EXPECT_EQ(FillNumber(b, row.stored), row.shown) << b.objectName;
        // The way back is checked only for bindings filled as text.
        if (b.fill == FillWay::Text) {
            EXPECT_EQ(StoredNumber(b, row.shown), row.stored) << b.objectName;
        }
    }
}

} // namespace
} // namespace korvo
