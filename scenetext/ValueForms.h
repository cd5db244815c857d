#pragma once
// The values of a scene field as the editor's panels show them: list items, the
// channel numbers 1..16 and "Global", the shown bend speed and transposition.
// Shared by the dump, the diff and the JSON form.

#include "editor/FieldForms.h"
#include "scene/NoteNames.h"
#include "scene/SceneFields.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvo {

// For an offered value: the item text when the editor shows one ("Global",
// "Normal", "Enable"), or nothing when it shows a number (see ShownNumber).
std::optional<std::string> ShownItem(ValueForm form, std::int32_t stored);

// The stored value of an item text, when the editor offers it. Item texts are
// compared ignoring letter case.
std::optional<std::int32_t> StoredFromItem(ValueForm form, std::string_view text);

// What the editor offers, for messages: "1..16 or \"Global\"", "-12..12".
std::string OfferedValues(ValueForm form);

// The value as a panel shows it, or the stored number in brackets ("[17]") when
// the editor does not offer it. A pad's number by name needs its record (FieldText).
std::string ValueText(ValueForm form, std::int32_t stored);

// The name a pad's number goes by: with assign type Note, the note's name when
// the note list has one that leads back to the same number; nothing otherwise.
std::optional<std::string> PadNoteName(const TSceneRecord& r, int pad, const NoteNames& notes);

// The text of any field element as the panels show it; a Note pad's number by its
// note name.
std::string FieldText(const TSceneRecord& r, const SceneField& f, int element, const NoteNames& notes);

// A scene name's bytes in double quotes: printable ASCII as it is, Latin-1
// letters as UTF-8, anything else as \xNN.
std::string QuotedName(std::string_view bytes);

// Lower-case hexadecimal, two digits per byte.
std::string HexBytes(std::span<const std::uint8_t> bytes);

} // namespace korvo
