#pragma once
// Where every property editor and its caption sit in their panel, in tab order
// (which is also the order the editors and captions are made in). Captions take
// their text from the editor's binding and sit 4 pixels below its top.

#include "editor/PropertyBindings.h"

namespace korvo {

struct EditorPlace {
    PropertyEditor editor;
    const char* captionName;
    int left, top;   // the editor's place in its panel
    int captionLeft;
};

inline constexpr int PanelWidth = 583, PanelHeight = 166;
inline constexpr int EditorWidth = 145, EditorHeight = 24;
inline constexpr int CaptionDrop = 4;
// The pad number box leaves room for its step button on its right.
inline constexpr int PadNumberWidth = 124;
inline constexpr int StepButtonWidth = 21, StepButtonHeight = 23;

inline constexpr EditorPlace EditorPlaces[] = {
    {PropertyEditor::SceneName, "Label22", 136, 8, 51},
    {PropertyEditor::SceneMIDICh, "Label23", 136, 40, 37},
    {PropertyEditor::PianoKeyCh, "Label24", 136, 72, 13},
    {PropertyEditor::BendSpeed, "Label25", 136, 104, 18},
    {PropertyEditor::KeyTrans, "Label30", 418, 8, 293},
    {PropertyEditor::KeyVelocityCurve, "Label26", 418, 40, 293},
    {PropertyEditor::KeyConstVelocity, "Label27", 418, 72, 293},
    {PropertyEditor::PadVelocityCurve, "Label29", 418, 104, 293},
    {PropertyEditor::PadConstVelocity, "Label28", 418, 136, 293},

    {PropertyEditor::GroupMIDICh, "Label21", 136, 8, 40},

    {PropertyEditor::KnobEnable, "Label1", 136, 8, 80},
    {PropertyEditor::KnobCCNumber, "Label3", 136, 40, 51},
    {PropertyEditor::KnobURValue, "Label4", 136, 72, 9},
    {PropertyEditor::KnobLLValue, "Label5", 136, 104, 18},

    {PropertyEditor::PadAssignType, "Label10", 136, 8, 46},
    {PropertyEditor::PadCCNumber, "Label11", 136, 40, 18},
    {PropertyEditor::PadONValue, "Label12", 136, 72, 64},
    {PropertyEditor::PadOFFValue, "Label13", 136, 104, 55},
    {PropertyEditor::PadBehavior, "Label14", 392, 40, 302},
    {PropertyEditor::PadMIDICh, "Label15", 392, 72, 302},

    {PropertyEditor::KeyAssignType, "Label16", 136, 8, 46},
    {PropertyEditor::KeyCCNumber, "Label17", 136, 40, 18},
    {PropertyEditor::KeyONValue, "Label18", 136, 72, 64},
    {PropertyEditor::KeyOFFValue, "Label19", 136, 104, 55},
    {PropertyEditor::KeyBehavior, "Label20", 392, 40, 302},
};

static_assert(std::size(EditorPlaces) == PropertyEditorCount);

} // namespace korvo
