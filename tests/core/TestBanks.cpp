/*
 * Builds the banks several tests start from: the shipped defaults, the shipped note names loaded
 * once, a packed image of defaults with a few changes, and banks filled byte by byte from a
 * function.
 */
#include "TestBanks.h"

#include "scene/DefaultParams.h"
#include "scene/TextLines.h"

namespace korvo::test {

SceneBank ShippedDefaults()
{
    SceneBank bank;
    LoadDefaults(bank, LoadTextLines(KORVO_DATA_DIR "/DefPara.ini"));
    return bank;
}

const NoteNames& ShippedNoteNames()
{
    // Loaded on the first call only; every later caller gets the same object.
    static const NoteNames notes = LoadTextLines(KORVO_DATA_DIR "/NotePara.ini");
    return notes;
}

SceneImageBuffer ChangedDefaultsImage()
{
    SceneBank bank = ShippedDefaults();
    StoreSceneName(bank.Scenes[1], "LEAD SYNTH");
    bank.Scenes[2].KonbCCNumber[1] = 74;
    bank.Scenes[3].PadOFFValue[7] = 99;
    SceneImageBuffer image{};
    PackSceneImages(bank, image);
    return image;
}

SceneBank BankOfBytes(const std::function<std::uint8_t(std::size_t)>& byteAt)
{
    SceneBank bank;
    auto* bytes = reinterpret_cast<std::uint8_t*>(bank.Scenes.data());
    for (std::size_t i = 0; i < sizeof bank.Scenes; ++i)
        bytes[i] = byteAt(i);
    return bank;
}

SceneBank PatternBank(unsigned seed)
{
    // For seed 1, byte 0 is 17 and byte 1 is 131 + 17 = 148; from byte 251 on, i / 251 adds one
    // more for each 251 bytes.
    return BankOfBytes([seed](std::size_t i) { return static_cast<std::uint8_t>((i * 131 + seed * 17 + i / 251) & 0xFF); });
}

} // namespace korvo::test
