#pragma once
// How the editor shows each value form of scene/SceneFields.h and which stored
// values it offers: the stored range shown as numbers, the offset from stored to
// shown, and the list items. The panels, the overview, the undo texts, dump, diff,
// the JSON form and the range checks all read this one table.

#include "editor/ListItems.h"
#include "scene/SceneFields.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace korvo {

struct FormShape {
    ValueForm form;
    std::int32_t low, high;  // stored values offered as numbers; none when low > high
    std::int32_t shownOffset; // shown = stored + shownOffset
    std::span<const std::string_view> items; // a list's items; a stored value is a position
    constexpr bool hasNumbers() const { return low <= high; }
};

// clang-format off
inline constexpr FormShape FormShapes[] = {
    // form                       stored range  offset  items
    {ValueForm::Number,        0, 127,   0, {}},
    {ValueForm::SceneChannel,  0, 15,    1, SceneChannelItems},
    {ValueForm::Channel,       0, 15,    1, ChannelItems},     // 16 is "Global"
    {ValueForm::BendSpeed,     0, 3,     1, {}},
    {ValueForm::Transpose,     1, 25,  -13, {}},
    {ValueForm::VelocityCurve, 1, 0,     0, VelocityCurveItems},
    {ValueForm::Enable,        1, 0,     0, EnableItems},
    {ValueForm::Behavior,      1, 0,     0, BehaviorItems},
    {ValueForm::PadAssign,     1, 0,     0, PadAssignItems},
    {ValueForm::PadNumber,     0, 127,   0, {}},               // with assign type Note shown by name
};
// clang-format on

constexpr const FormShape& ShapeOf(ValueForm form)
{
    return FormShapes[static_cast<std::size_t>(form)];
}

constexpr bool FormShapesInOrder()
{
    for (std::size_t i = 0; i < std::size(FormShapes); ++i)
        if (static_cast<std::size_t>(FormShapes[i].form) != i)
            return false;
    return true;
}
static_assert(FormShapesInOrder());

// The drop-down list of a list form (channels included); empty for the others.
constexpr std::span<const std::string_view> ListItemsOf(ValueForm form) { return ShapeOf(form).items; }

// Whether the editor offers the stored value: within the number range, or a list
// position. PadNumber counts 0..127 as offered.
constexpr bool IsOffered(ValueForm form, std::int32_t stored)
{
    const FormShape& s = ShapeOf(form);
    return (stored >= s.low && stored <= s.high) ||
           (stored >= 0 && stored < static_cast<std::int64_t>(s.items.size()));
}

// A stored value shown as a number (a channel stored 4 shows 5, a KeyTrans of 12
// shows -1); no wrap, so a wild value stays far outside the shown range.
constexpr std::int64_t ShownNumber(ValueForm form, std::int32_t stored)
{
    return std::int64_t{stored} + ShapeOf(form).shownOffset;
}

// The stored value of a shown number, when the editor offers it.
constexpr std::optional<std::int32_t> StoredFromShownNumber(ValueForm form, std::int64_t shown)
{
    const FormShape& s = ShapeOf(form);
    const std::int64_t stored = shown - s.shownOffset;
    if (!s.hasNumbers() || stored < s.low || stored > s.high)
        return std::nullopt;
    return static_cast<std::int32_t>(stored);
}

// The range a number editor shows.
struct ShownRange {
    int minimum, maximum;
};
constexpr ShownRange ShownRangeOf(ValueForm form)
{
    const FormShape& s = ShapeOf(form);
    return s.hasNumbers() ? ShownRange{s.low + s.shownOffset, s.high + s.shownOffset} : ShownRange{0, 0};
}

} // namespace korvo
