#pragma once
// Scene banks that several tests start from.

#include "scene/DeviceImage.h"
#include "scene/NoteNames.h"
#include "scene/SceneBank.h"

#include <cstdint>
#include <functional>

namespace korvo::test {

// The defaults of the shipped DefPara.ini.
SceneBank ShippedDefaults();

// The shipped NotePara.ini's note names.
const NoteNames& ShippedNoteNames();

// The shipped defaults with a few changes in scenes 2 to 4, packed as the
// controller holds them, so that a read or a write of the wrong image shows.
SceneImageBuffer ChangedDefaultsImage();

// A bank whose every record byte is byteAt(offset).
SceneBank BankOfBytes(const std::function<std::uint8_t(std::size_t)>& byteAt);

// A bank of arbitrary bytes; each seed gives other bytes.
SceneBank PatternBank(unsigned seed);

} // namespace korvo::test
