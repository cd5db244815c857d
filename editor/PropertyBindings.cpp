/*
 * Builds, at compile time, the table of property editors and the table of panels, and converts
 * between an editor, the record field it edits and the number its widget shows. Bind makes each
 * row from its panel's field list, so captions, ranges, offsets and list items follow the field's
 * form. A static_assert keeps the rows in editor order and each panel's rows together, and
 * BindingOf and PanelBindings rely on that. BoundField turns a row and a selected control into a
 * pointer into the record, and FillNumber and StoredNumber convert between stored and shown
 * numbers. StoreProperty writes through BoundField and reports whether the record's bytes changed.
 */
#include "editor/PropertyBindings.h"

#include <array>
#include <cstring>

namespace korvo {

namespace {

using E = PropertyEditor;
using P = PropertyPanel;
using S = ShownForm;
using F = FillWay;
using R = EnableRule;

// The kind whose fields a panel's rows name; knobs and sliders share their captions
// and forms, so the shared panel names the knobs'.
constexpr ControlKind RowKind(PropertyPanel panel)
{
    switch (panel) {
    case P::Group:
        return ControlKind::Group;
    case P::KnobOrSlider:
        return ControlKind::Knob;
    case P::Pad:
        return ControlKind::Pad;
    case P::Key:
        return ControlKind::Key;
    default:
        return ControlKind::Common;
    }
}

// Field -1 stands for the scene name, which has no scene field, so that row gets the name caption
// and no range. The pad number form is tested before the list test, so it becomes a PadNumber row
// with its range whatever items its shape has. Other forms with items become lists, and the rest
// become spin boxes with the form's range and shown offset.
constexpr PropertyBinding Bind(E editor, const char* objectName, P panel, int field, F fill, R rule)
{
    if (field < 0)
        return {editor, objectName, panel, field, fill, rule, SceneNameCaption, S::Name, 0, 0, 0, {}};
    // Indexing through RowKind means a KnobOrSlider row reads the knob fields; TableIsInOrder
    // checks that field falls within that list.
    const SceneField& f = FieldsOf(RowKind(panel))[static_cast<std::size_t>(field)];
    const FormShape& shape = ShapeOf(f.form);
    if (f.form == ValueForm::PadNumber) {
        const ShownRange range = ShownRangeOf(f.form);
        return {editor, objectName, panel, field, fill, rule, f.caption, S::PadNumber, range.minimum, range.maximum, 0, {}};
    }
    if (!shape.items.empty())
        return {editor, objectName, panel, field, fill, rule, f.caption, S::ListPosition, 0, 0, 0, shape.items};
    const ShownRange range = ShownRangeOf(f.form);
    return {editor, objectName, panel, field, fill, rule, f.caption, S::Number, range.minimum, range.maximum,
            shape.shownOffset, {}};
}

// clang-format off
constexpr PropertyBinding Bindings[] = {
    //   editor               widget                   panel            field  fill        rule
    Bind(E::SceneName,        "EditSceneName",         P::Common,       -1,    F::Text,     R::None),
    Bind(E::SceneMIDICh,      "SelSceneMIDICh",        P::Common,        0,    F::Position, R::None),
    Bind(E::PianoKeyCh,       "SelPianoKeyCh",         P::Common,        1,    F::Position, R::None),
    Bind(E::BendSpeed,        "EditBendSpeed",         P::Common,        2,    F::Text,     R::None),
    Bind(E::KeyTrans,         "EditKeyTrans",          P::Common,        3,    F::Value,    R::None),
    Bind(E::KeyVelocityCurve, "SelKeyVelocityCurve",   P::Common,        4,    F::Position, R::Velocity),
    Bind(E::KeyConstVelocity, "EditKeyConstVelocity",  P::Common,        5,    F::Text,     R::None),
    Bind(E::PadVelocityCurve, "SelPadVelocityCurve",   P::Common,        6,    F::Position, R::Velocity),
    Bind(E::PadConstVelocity, "EditPadConstVelocity",  P::Common,        7,    F::Text,     R::None),
    Bind(E::GroupMIDICh,      "SelMIDICh",             P::Group,         0,    F::Position, R::None),
    Bind(E::KnobEnable,       "SelKonbEnable",         P::KnobOrSlider,  0,    F::Position, R::Knob),
    Bind(E::KnobCCNumber,     "EditKonbCCNumber",      P::KnobOrSlider,  1,    F::Value,    R::None),
    Bind(E::KnobURValue,      "EditKonbURValue",       P::KnobOrSlider,  2,    F::Value,    R::None),
    Bind(E::KnobLLValue,      "EditKonbLLValue",       P::KnobOrSlider,  3,    F::Value,    R::None),
    Bind(E::PadAssignType,    "SelPadAssignType",      P::Pad,           0,    F::Position, R::Pad),
    Bind(E::PadCCNumber,      "EditPadCCNumber",       P::Pad,           1,    F::Text,     R::None),
    Bind(E::PadONValue,       "EditPadONValue",        P::Pad,           2,    F::Value,    R::None),
    Bind(E::PadOFFValue,      "EditPadOFFValue",       P::Pad,           3,    F::Value,    R::None),
    Bind(E::PadBehavior,      "SelPadBehavior",        P::Pad,           4,    F::Position, R::None),
    Bind(E::PadMIDICh,        "SelPadMIDICh",          P::Pad,           5,    F::Position, R::None),
    Bind(E::KeyAssignType,    "SelKeyAssignType",      P::Key,           0,    F::Position, R::Key),
    Bind(E::KeyCCNumber,      "EditKeyCCNumber",       P::Key,           1,    F::Value,    R::None),
    Bind(E::KeyONValue,       "EditKeyONValue",        P::Key,           2,    F::Value,    R::None),
    Bind(E::KeyOFFValue,      "EditKeyOFFValue",       P::Key,           3,    F::Value,    R::None),
    Bind(E::KeyBehavior,      "SelKeyBehavior",        P::Key,           4,    F::Position, R::None),
};

// Listed in PropertyPanel order, because PanelInfoOf indexes this array by the panel's value.
constexpr PanelInfo Panels[] = {
    {P::Common, "PanelCommon", R::Velocity},
    {P::Group, "PanelGroup", R::None},
    {P::KnobOrSlider, "PanelKonb", R::Knob},
    {P::Pad, "PanelPad", R::Pad},
    {P::Key, "PanelKey", R::Key},
};
// clang-format on

// The rows stand in the order of the editors, so an editor finds its row directly;
// each panel's rows are together; and knobs and sliders, which share a panel, have
// the same captions and forms field by field.
constexpr bool TableIsInOrder()
{
    for (int i = 0; i < PropertyEditorCount; ++i) {
        const auto& b = Bindings[i];
        if (static_cast<int>(b.editor) != i)
            return false;
        // Panel values never decrease down the table, which keeps each panel's rows in one run for
        // PanelBindings.
        if (i > 0 && static_cast<int>(b.panel) < static_cast<int>(Bindings[i - 1].panel))
            return false;
        if (b.field >= static_cast<int>(FieldsOf(RowKind(b.panel)).size()))
            return false;
    }
    // FieldOf reads a slider's own field list at a row built from the knob fields, so the two
    // lists must match field by field.
    const auto knobs = FieldsOf(ControlKind::Knob);
    const auto sliders = FieldsOf(ControlKind::Slider);
    if (knobs.size() != sliders.size())
        return false;
    for (std::size_t f = 0; f < knobs.size(); ++f)
        if (knobs[f].form != sliders[f].form || std::string_view(knobs[f].caption) != sliders[f].caption)
            return false;
    return true;
}
// Checked while compiling: a row out of order, a field past its list, or a knob and slider
// mismatch stops the build.
static_assert(std::size(Bindings) == PropertyEditorCount && TableIsInOrder());

} // namespace

const PropertyBinding& BindingOf(PropertyEditor editor)
{
    // A direct index, which is valid because the static_assert ties each row's position to its
    // editor's value.
    return Bindings[static_cast<std::size_t>(editor)];
}

std::span<const PropertyBinding> AllBindings()
{
    return Bindings;
}

std::span<const PropertyBinding> PanelBindings(PropertyPanel panel)
{
    // Skips to the panel's first row, then takes rows while the panel matches. A panel with no
    // rows leaves first at the end of the table and gives an empty span.
    std::size_t first = 0;
    while (first < std::size(Bindings) && Bindings[first].panel != panel)
        ++first;
    std::size_t end = first;
    while (end < std::size(Bindings) && Bindings[end].panel == panel)
        ++end;
    return std::span<const PropertyBinding>(Bindings).subspan(first, end - first);
}

const PanelInfo& PanelInfoOf(PropertyPanel panel)
{
    return Panels[static_cast<std::size_t>(panel)];
}

std::span<const PanelInfo> AllPanels()
{
    return Panels;
}

PropertyPanel PanelOf(ControlKind kind)
{
    // Knobs and sliders both map to the shared panel; Common and any kind not listed here map to
    // Common.
    switch (kind) {
    case ControlKind::Group:
        return P::Group;
    case ControlKind::Knob:
    case ControlKind::Slider:
        return P::KnobOrSlider;
    case ControlKind::Pad:
        return P::Pad;
    case ControlKind::Key:
        return P::Key;
    default:
        return P::Common;
    }
}

const SceneField* FieldOf(const PropertyBinding& b, ControlKind kind)
{
    // Uses the kind's own field list, so for a slider this returns the slider field at the knob
    // row's index.
    if (b.field < 0 || PanelOf(kind) != b.panel)
        return nullptr;
    return &FieldsOf(kind)[static_cast<std::size_t>(b.field)];
}

const std::int32_t* BoundField(const TSceneRecord& r, const PropertyBinding& b, int controlIndex)
{
    // A Common row addresses its one field whatever control is selected.
    const ControlRef c = b.panel == P::Common ? ControlRef{ControlKind::Common, 0} : ControlAt(controlIndex);
    const SceneField* f = FieldOf(b, c.kind);
    if (!f)
        return nullptr;
    // The field is an array of 32-bit values starting recordOffset bytes into the record, and the
    // control's element picks its entry.
    return reinterpret_cast<const std::int32_t*>(reinterpret_cast<const unsigned char*>(&r) + f->recordOffset) +
           c.element;
}

std::int32_t* BoundField(TSceneRecord& r, const PropertyBinding& b, int controlIndex)
{
    // Reuses the const lookup; the returned pointer points into r, which the caller passed as
    // non-const.
    return const_cast<std::int32_t*>(BoundField(static_cast<const TSceneRecord&>(r), b, controlIndex));
}

std::int64_t FillNumber(const PropertyBinding& b, std::int32_t stored)
{
    // Example: a stored 2147483647 with offset 1 fills a text box with -2147483648, and
    // StoredNumber wraps that back to 2147483647. A value fill gets 2147483648 instead and leaves
    // the clamping to the box.
    if (b.fill == F::Text)
        return WrappedSum(stored, b.shownOffset);
    return std::int64_t{stored} + b.shownOffset;
}

std::int32_t StoredNumber(const PropertyBinding& b, std::int64_t shown)
{
    // Subtracts the offset with the same wrap: a shown 1 with offset 1 stores 0.
    return WrappedSum(shown, -std::int64_t{b.shownOffset});
}

bool StoreProperty(TSceneRecord& r, const PropertyBinding& b, int controlIndex, const StoredValue& value)
{
    // Copies the whole record so that the byte compare below can tell a real change from writing
    // back the same value.
    const TSceneRecord before = r;
    // A value of the other alternative (a number for the name row, a string for a number row)
    // writes nothing, and the call returns false.
    if (b.form == S::Name) {
        if (const auto* name = std::get_if<std::string>(&value))
            StoreSceneName(r, *name);
    } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
        // BoundField is null for a control of another panel, so such a store leaves the record
        // unchanged.
        if (std::int32_t* field = BoundField(r, b, controlIndex))
            *field = *number;
    }
    return std::memcmp(&before, &r, sizeof r) != 0;
}

} // namespace korvo
