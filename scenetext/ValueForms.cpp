/*
 * Turns a scene field's stored integer into the text the editor's panels show, and an item text
 * back into the stored value. List forms map a stored index to an item text, and numeric forms
 * show a number through ShownNumber. The Channel form mixes both, showing one stored value as a
 * list item. ValueText first checks IsOffered and falls back to the bracketed stored number, then
 * prefers ShownItem over ShownNumber; FieldText puts the Note pad case in front of that.
 */
#include "scenetext/ValueForms.h"

#include "scene/TextLines.h"

namespace korvo {

namespace {

// The one stored Channel value that ShownItem looks up in the item list even though Channel has
// numbers; other Channel values show as numbers.
constexpr std::int32_t GlobalChannel = 16;

} // namespace

std::optional<std::string> ShownItem(ValueForm form, std::int32_t stored)
{
    if (ShapeOf(form).hasNumbers() && !(form == ValueForm::Channel && stored == GlobalChannel))
        return std::nullopt;
    const auto items = ListItemsOf(form);
    // The size is cast to a signed 64-bit type so the comparison with the signed stored value
    // stays signed, and any index outside the list gives no item.
    if (stored < 0 || stored >= static_cast<std::int64_t>(items.size()))
        return std::nullopt;
    return std::string(items[static_cast<std::size_t>(stored)]);
}

std::optional<std::int32_t> StoredFromItem(ValueForm form, std::string_view text)
{
    const auto items = ListItemsOf(form);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (SameTextIgnoringCase(items[i], text))
            return static_cast<std::int32_t>(i);
    return std::nullopt;
}

std::string OfferedValues(ValueForm form)
{
    if (ShapeOf(form).hasNumbers()) {
        const ShownRange range = ShownRangeOf(form);
        std::string text = std::to_string(range.minimum) + ".." + std::to_string(range.maximum);
        return form == ValueForm::Channel ? text + " or \"Global\"" : text;
    }
    std::string text;
    for (const auto item : ListItemsOf(form))
        text += (text.empty() ? "\"" : ", \"") + std::string(item) + "\"";
    return text;
}

std::string ValueText(ValueForm form, std::int32_t stored)
{
    // IsOffered is checked first, so ShownItem and ShownNumber only ever see offered values.
    if (!IsOffered(form, stored))
        return "[" + std::to_string(stored) + "]";
    if (auto item = ShownItem(form, stored))
        return *item;
    return std::to_string(ShownNumber(form, stored));
}

std::optional<std::string> PadNoteName(const TSceneRecord& r, int pad, const NoteNames& notes)
{
    if (r.PadAssignType[pad] != ItemOf(PadAssignType::Note))
        return std::nullopt;
    const std::int32_t number = r.PadCCNumber[pad];
    auto name = NoteName(notes, number);
    if (!name || NoteNumber(notes, *name) != number)
        return std::nullopt;
    return name;
}

std::string FieldText(const TSceneRecord& r, const SceneField& f, int element, const NoteNames& notes)
{
    if (f.form == ValueForm::PadNumber)
        if (auto name = PadNoteName(r, element, notes))
            return *name;
    return ValueText(f.form, FieldValue(r, f, element));
}

std::string QuotedName(std::string_view bytes)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
            text += c;
        } else if (b >= 0xA0) {
            text += static_cast<char>(0xC0 | (b >> 6));
            text += static_cast<char>(0x80 | (b & 0x3F));
        } else {
            // Controls, DEL, 0x80..0x9F, the quote and the backslash become \xNN, e.g. a quote
            // gives \x22.
            text += "\\x";
            text += Hex[b >> 4];
            text += Hex[b & 0xF];
        }
    }
    return text + "\"";
}

std::string HexBytes(std::span<const std::uint8_t> bytes)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (const auto b : bytes) {
        text += Hex[b >> 4];
        text += Hex[b & 0xF];
    }
    return text;
}

} // namespace korvo
