#pragma once
// Scene banks that several tests start from.

#include "scene/NoteNames.h"
#include "scene/SceneBank.h"

#include <cstdint>
#include <functional>

namespace korvo::test {

// The defaults of the shipped DefPara.ini.
SceneBank ShippedDefaults();

// The shipped NotePara.ini's note names.
const NoteNames& ShippedNoteNames();

// A bank whose every record byte is byteAt(offset).
SceneBank BankOfBytes(const std::function<std::uint8_t(std::size_t)>& byteAt);

// A bank of arbitrary bytes; each seed gives other bytes.
SceneBank PatternBank(unsigned seed);

} // namespace korvo::test
