#pragma once
// The main window's fixed layout, in pixels: where each element sits in its
// parent, and where every property editor and its caption sit in their panel, in
// tab order. The overlay labels' places are in app/OverlayLabelPlaces.h, which
// the picture's artwork shares.

#include "editor/PropertyBindings.h"

#include <iterator>

namespace korvo {

// A widget's place in its parent.
struct Box {
    int left, top, width, height;
};

inline constexpr int ClientWidth = 792, ClientHeight = 546;

// The picture part, lowest first.
inline constexpr Box PicturePlace{38, 26, 713, 306};        // Image1
inline constexpr Box FrameStartPlace{7, 224, 50, 50};       // Panel2, the selection frame, before a selection
inline constexpr int FrameOutOfView = -100;                 // the frame's left while "Common" is selected
inline constexpr Box ControlAreaPlace{25, 333, 742, 209};   // Shape1
inline constexpr Box ControlCaptionPlace{46, 334, 100, 23}; // Label2
inline constexpr Box SceneBarPlace{43, 0, 361, 27};         // Panel1
inline constexpr int SceneStride = 90;                      // scene n's shape and button lie n * 90 further right
inline constexpr Box SceneShapePlace{0, 0, 91, 27};         // Shape2..Shape5 in the bar
inline constexpr Box SceneButtonPlace{1, 1, 89, 25};        // SceneButton1..SceneButton4 in the bar

// The control area and the display selector.
inline constexpr Box ControlListPlace{25, 356, 145, 166};
inline constexpr Box DisplaySelectCaptionPlace{517, 4, 96, 20}; // StaticText1
inline constexpr Box DisplaySelectPlace{616, 1, 137, 24};       // SelDisp; wider when its font needs it
inline constexpr int PanelGap = 5;                              // the panels stand this far right of the list

// The link part.
inline constexpr Box ProgressPlace{46, 173, 697, 16};       // ProgressBar1
inline constexpr Box TransferStatusPlace{46, 189, 697, 30}; // TransferStatus1

// The property panels. Captions take their text from the editor's binding and
// sit CaptionDrop pixels below its top; editors are made in this order.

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
