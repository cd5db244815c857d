// The port layer module is loaded by the first Connect and not before; a module
// that cannot be loaded fails every call as no MIDI service would, and says why once.

#include "device/PortsLoadedOnDemand.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace korvo {
namespace {

bool Mapped(const std::string& fileName)
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(fileName) != std::string::npos;
}

TEST(PortsLoadedOnDemand, AMissingModuleFailsEveryCallAndSaysWhyOnce)
{
    auto ports = MakePortsLoadedOnDemand("/nonexistent/korvo-midi-ports.so", "Korvo Test");
    ports->ChooseService(MidiService::Alsa);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ports->Connect());
    EXPECT_FALSE(ports->Connect());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Cannot load the MIDI port layer /nonexistent/korvo-midi-ports.so: "), std::string::npos)
        << said;
    EXPECT_EQ(said.find("Cannot load", 1), std::string::npos) << said; // once
    EXPECT_EQ(ports->ConnectedService(), "");
    EXPECT_TRUE(ports->Outputs().empty());
    EXPECT_TRUE(ports->Inputs().empty());
    EXPECT_EQ(ports->ListedName("Korvo 20:0"), "Korvo 20:0");
    EXPECT_EQ(ports->OpenOutput("Korvo"), nullptr);
    EXPECT_EQ(ports->OpenInput("Korvo", {}), nullptr);
    EXPECT_EQ(ports->Presence("Korvo", "Korvo"), PortPresence::ServiceGone);
}

#ifdef KORVO_MIDI_MODULE
TEST(PortsLoadedOnDemand, TheModuleIsLoadedByTheFirstConnect)
{
    auto ports = MakePortsLoadedOnDemand(KORVO_MIDI_MODULE, "Korvo Test");
    ports->ChooseService(MidiService::Alsa);
    ports->Outputs();
    EXPECT_FALSE(Mapped("korvo-midi-ports.so"));
    testing::internal::CaptureStderr();
    ports->Connect(); // reaching a MIDI service or not
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("Cannot load"), std::string::npos);
    EXPECT_TRUE(Mapped("korvo-midi-ports.so"));
}
#endif

} // namespace
} // namespace korvo
