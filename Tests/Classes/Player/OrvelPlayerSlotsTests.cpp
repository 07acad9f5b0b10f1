// orvel-player's slots as a subprocess sees them: the census of a running player agrees with the table of slots
// awaiting their modules, and the check names an emptied slot, a filled awaited slot and a stale row; the
// device's frame bracket runs once per frame on both OpenGL ES devices; 3,000 frames keep the resident memory
// flat and the OpenGL ES 3.0 buffer pool bounded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Player/SlotCensus.h"
#include "Game/Sample/SampleBadgePictures.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Scene/ScriptCallbackSlots.h"
#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleUITaps.h"

namespace playerslots
{
std::string s_Root;

using RunResult = PlayerProcessResult;

RunResult RunShell(const std::string& command) { return RunCapturingOutput(command, s_Root + "/run.log"); }

RunResult RunPlayer(const std::string& options, const std::string& environment = "")
{
    return RunShell(environment + " " + ORVEL_PLAYER_PROGRAM + " --bundle '" + s_Root + "/bundle' --home '" + s_Root +
               "/home' --frame-time 0.0166667 " + options);
}

// The census lines of --list-slots.
std::vector<SlotState> ParseCensus(const std::string& output)
{
    std::vector<SlotState> census;
    const std::regex line(R"(^  (\S+) (filled|empty)(:.*)?$)");
    std::istringstream in(output);
    std::string text;
    while (std::getline(in, text))
    {
        std::smatch match;
        if (std::regex_match(text, match, line))
            census.push_back(SlotState{match[1], match[2] == "filled", match[3] == ": does nothing"});
    }
    return census;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

long long Number(const std::string& output, const std::string& pattern)
{
    std::smatch match;
    if (!std::regex_search(output, match, std::regex(pattern)))
        return -1;
    return std::atoll(match[1].str().c_str());
}

class OrvelPlayerSlots : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-slots-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_Root = pattern;
        const RunResult made = RunShell(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_Root + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_Root); }

    // The census of the running player, taken once, and that run's output.
    static const std::vector<SlotState>& PlayerCensus()
    {
        static std::vector<SlotState> census;
        if (census.empty())
        {
            const RunResult run = RunPlayer("--list-slots");
            EXPECT_EQ(run.exitCode, 0) << run.output;
            CensusOutput() = run.output;
            census = ParseCensus(run.output);
        }
        return census;
    }
    static std::string& CensusOutput()
    {
        static std::string output;
        return output;
    }
};

TEST_F(OrvelPlayerSlots, TheRunningPlayersEmptySlotsAreTheAwaitedOnes)
{
    const std::vector<SlotState>& census = PlayerCensus();
    ASSERT_GT(census.size(), 150u);
    const std::vector<std::string> faults = CheckSlotCensus(census, GetAwaitedSlots());
    EXPECT_TRUE(faults.empty()) << Joined(faults);
    // Every global manager the player needs is in the bundle: none is made from code at the level load.
    EXPECT_EQ(CensusOutput().find("Loading manager failed"), std::string::npos) << CensusOutput();
    // The device's slots are among the filled ones once graphics run.
    for (const char* name : {"PlayerLoopSlots.isDeviceValid", "PlayerLoopSlots.handleInvalidDevice",
                             "PlayerLoopSlots.beginDeviceFrame", "PlayerLoopSlots.endDeviceFrame",
                             "PlayerLoopSlots.isDeviceInsideFrame", "PlayerLoopSlots.resetDeviceFrameStats"})
    {
        bool filled = false;
        for (const SlotState& slot : census)
            filled |= slot.name == name && slot.filled;
        EXPECT_TRUE(filled) << name;
    }
}

TEST_F(OrvelPlayerSlots, TheCheckNamesEveryDisagreementWithTheTable)
{
    const std::vector<SlotState>& running = PlayerCensus();
    ASSERT_FALSE(running.empty());
    // An emptied slot against the real table; a filled slot against a table that still lists it.
    const AwaitedSlot listed[] = {{"LightmapSlots.lightmapCount", "the lightmap settings"}};
    struct Case
    {
        const char* what;
        const char* slot; // its state is set so
        bool filled;
        std::span<const AwaitedSlot> table;
        const char* fault;
    };
    const Case cases[] = {
        {"an emptied slot", "PlayerLoopSlots.beginDeviceFrame", false, GetAwaitedSlots(),
         "PlayerLoopSlots.beginDeviceFrame is empty and no module is named to fill it"},
        {"an awaited slot now filled", "LightmapSlots.lightmapCount", true, listed,
         "LightmapSlots.lightmapCount is filled but still listed as awaiting the lightmap settings"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<SlotState> census = running;
        bool found = false;
        for (SlotState& slot : census)
            if (slot.name == c.slot)
            {
                slot.filled = c.filled;
                found = true;
            }
        ASSERT_TRUE(found);
        EXPECT_EQ(CheckSlotCensus(census, c.table), std::vector<std::string>{c.fault});
    }
    // A row whose slot does not exist (renamed or removed) is stale.
    std::vector<AwaitedSlot> table(GetAwaitedSlots().begin(), GetAwaitedSlots().end());
    table.push_back({"PlayerLoopSlots.noSuchSlot", "a module"});
    EXPECT_EQ(CheckSlotCensus(running, table),
              std::vector<std::string>{"PlayerLoopSlots.noSuchSlot is listed as awaiting a module but no such slot exists"});
}

// The census reads the structures themselves: a member set or cleared here shows at once, and a structure given
// by pointer counts all empty while none is set.
TEST_F(OrvelPlayerSlots, TheCensusReadsTheSlotStructures)
{
    auto state = [](const std::string& name) {
        for (const SlotState& slot : TakeSlotCensus())
            if (slot.name == name)
                return slot.filled ? 1 : 0;
        return -1;
    };
    PlayerLoopSlots& slots = GetPlayerLoopSlots();
    const PlayerLoopCallback before = slots.repaintGUI;
    slots.repaintGUI = [] {};
    EXPECT_EQ(state("PlayerLoopSlots.repaintGUI"), 1);
    slots.repaintGUI = nullptr;
    EXPECT_EQ(state("PlayerLoopSlots.repaintGUI"), 0);
    slots.repaintGUI = before;

    const Orvel::ScriptImageFilterSlots* installed = Orvel::GetScriptImageFilterSlots();
    Orvel::SetScriptImageFilterSlots(nullptr);
    EXPECT_EQ(state("ScriptImageFilterSlots.addFilter"), 0);
    const Orvel::ScriptImageFilterSlots half = {[](Object&, Orvel::Behaviour&, Orvel::ScriptImageFilterFunction, bool, bool) {},
                                                nullptr};
    Orvel::SetScriptImageFilterSlots(&half);
    EXPECT_EQ(state("ScriptImageFilterSlots.addFilter"), 1);
    EXPECT_EQ(state("ScriptImageFilterSlots.removeFilter"), 0);
    Orvel::SetScriptImageFilterSlots(installed);
}

void CensusFillerDoingNothing() {}

bool HasFault(const std::vector<std::string>& faults, const std::string& fault)
{
    for (const std::string& line : faults)
        if (line == fault)
            return true;
    return false;
}

// A one-function slot emptied, or filled with a function that returns at once, and a host entry put back to its
// stand-in each fail the census; the same slots as the running player fills them pass.
TEST_F(OrvelPlayerSlots, AnEmptiedOrDoNothingFillerFailsTheCensus)
{
    for (const char* name : {"ScreenManager.attemptRotation", "ErrorShaderHooks.errorPass",
                             "ScriptingObjectServices.findObjectsActive", "PlayerStartup.targetFrameRateChanged",
                             "PlayerSettings.linearColorSpaceSupport", "OrvelHostEntries.HostIsPaused",
                             "HostGLESEntries.initContext", "DisplayHostEntries.DisplayGetSurfaceSize", "VolumeSlots.music"})
    {
        bool filled = false;
        for (const SlotState& slot : PlayerCensus())
            filled |= slot.name == name && slot.filled && !slot.doesNothing;
        EXPECT_TRUE(filled) << name;
    }

    const AttemptRotationCallback before = GetAttemptRotationCallback();
    SetAttemptRotationCallback(nullptr);
    EXPECT_TRUE(HasFault(CheckSlotCensus(TakeSlotCensus(), GetAwaitedSlots()),
                         "ScreenManager.attemptRotation is empty and no module is named to fill it"));
    SetAttemptRotationCallback(&CensusFillerDoingNothing);
    EXPECT_TRUE(IsBareReturn(reinterpret_cast<const void*>(&CensusFillerDoingNothing)));
    EXPECT_TRUE(HasFault(CheckSlotCensus(TakeSlotCensus(), GetAwaitedSlots()),
                         "ScreenManager.attemptRotation is filled with a function that does nothing"));
    SetAttemptRotationCallback(before);

    OrvelHostEntries& entries = GetHostEntries();
    const std::function<bool()> paused = entries.HostIsPaused;
    entries.HostIsPaused = [] { return true; };
    EXPECT_FALSE(HasFault(CheckSlotCensus(TakeSlotCensus(), GetAwaitedSlots()),
                          "OrvelHostEntries.HostIsPaused is empty and no module is named to fill it"));
    entries.HostIsPaused = MakeHostStandInEntries().HostIsPaused;
    EXPECT_TRUE(HasFault(CheckSlotCensus(TakeSlotCensus(), GetAwaitedSlots()),
                         "OrvelHostEntries.HostIsPaused is empty and no module is named to fill it"));
    entries.HostIsPaused = paused;

    // A filler named as doing nothing by design passes.
    std::vector<SlotState> census = PlayerCensus();
    for (SlotState& slot : census)
        if (slot.name == "HostGLESEntries.presentFrame")
            EXPECT_TRUE(slot.doesNothing);
    std::string faults;
    for (const std::string& fault : CheckSlotCensus(census, GetAwaitedSlots()))
        faults += fault + "\n";
    EXPECT_EQ(faults, "");
}

class OrvelPlayerDeviceFrames : public OrvelPlayerSlots, public testing::WithParamInterface<const char*>
{
};

TEST_P(OrvelPlayerDeviceFrames, TheBracketRunsOncePerFrame)
{
    const RunResult run = RunPlayer(std::string("--frames 12 --graphics-api ") + GetParam());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Device frames: 12 begun, 12 ended, "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(", 0 invalid states handled, 12 statistics resets"), std::string::npos) << run.output;
    // Each frame checks the device at its start and again before it renders.
    EXPECT_GE(Number(run.output, R"(ended, (\d+) validity checks)"), 24);
    if (std::string(GetParam()) == "gles3")
        EXPECT_EQ(Number(run.output, R"(Data buffer pool: frame (\d+),)"), 12) << run.output;
    else
        EXPECT_EQ(run.output.find("Data buffer pool"), std::string::npos);
}

// The sample's frames for 3,000 frames: the resident memory at the last frame is within 5% of that at frame 500
// (a buffer lost each frame shows at once), and the buffer pool of OpenGL ES 3.0 reuses what its frames released.
// The address sanitizer's quarantine would hold freed memory back: it is switched off for the run. The driver
// rasterizes on one thread of its own, the same on any machine. The surface is small: both checks read memory and
// counts, which the pixels a frame fills do not decide (even a surface-sized object lost each frame is hundreds of
// megabytes by frame 3000 here), and filling a large surface was most of the run's time.
TEST_P(OrvelPlayerDeviceFrames, ThreeThousandFramesKeepTheMemoryFlat)
{
    const RunResult run =
        RunPlayer(std::string("--frames 3000 --size 256x384 --memory-at 500,3000 --graphics-api ") + GetParam(),
                  "LP_NUM_THREADS=1 ASAN_OPTIONS=quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const long long at500 = Number(run.output, R"(Resident memory at frame 500: (\d+) kB)");
    const long long at3000 = Number(run.output, R"(Resident memory at frame 3000: (\d+) kB)");
    ASSERT_GT(at500, 0) << run.output;
    ASSERT_GT(at3000, 0) << run.output;
    printf("%s: resident memory %lld kB at frame 500, %lld kB at frame 3000\n", GetParam(), at500, at3000);
    EXPECT_LE(at3000, at500 + at500 / 20);
    if (std::string(GetParam()) == "gles3")
    {
        EXPECT_EQ(Number(run.output, R"(Data buffer pool: frame (\d+),)"), 3000) << run.output;
        const long long made = Number(run.output, R"(Data buffer pool: frame \d+, (\d+) GL buffers made)");
        printf("gles3: %lld GL buffers made in 3000 frames\n", made);
        EXPECT_GT(made, 0);
        // The level's own meshes make theirs once (the 2D view's twelve shapes two each), the pool a few more for
        // the streamed sky faces and the vertex-lit view's draws, and hands released buffers out again whatever
        // size is asked next; a buffer lost every frame would make thousands.
        EXPECT_LE(made, 250);
    }
}

// A lost context after frame 5: frame 6 finds the device invalid at its start, the host replaces the contexts
// once, the device forgets the old objects, the host remakes the display's surfaces, the device makes its
// resources again, and drawing goes on. The first frame after the loss and a later one equal, pixel for pixel,
// the same frames of runs that kept their context: the cube, the toolkit's panels, list and slider, the labels
// of the dynamic fonts and the toolkit font, and the sprites of textures a script made unreadable. Frames run
// at a fixed step, so that both runs animate alike; only the pulsing smile at the top right is left out: its
// tween runs on the real clock, so it differs between any two runs. So is the inside of the badge right of the
// cube: its tenth-second picture steps fall on frame boundaries at a 1/60 s step, where the clock's float rounding
// picks the frame; its rim, the same in every picture, still shows the reloaded texture a script drew.
// The badge's inside in screen pixels, within its rim of one texture pixel: the widget is one pixel wider than
// the picture and centred, so the picture starts half the widget's width left of the centre.
constexpr int kBadgeScale = int(samplebadge::kScale);
constexpr int kBadgeLeft = sampleuitaps::kBadgeCentreX - (samplebadge::kFrameWidth + 1) / 2 * kBadgeScale;
constexpr int kBadgeTop = sampleuitaps::kBadgeCentreY - samplebadge::kFrameHeight / 2 * kBadgeScale;

bool PlayerSlotsInsideBadge(int x, int y)
{
    return x >= kBadgeLeft + kBadgeScale && x < kBadgeLeft + (samplebadge::kFrameWidth - 1) * kBadgeScale &&
           y >= kBadgeTop + kBadgeScale && y < kBadgeTop + (samplebadge::kFrameHeight - 1) * kBadgeScale;
}

TEST_P(OrvelPlayerDeviceFrames, ALostContextIsReloadedOnceAndDrawingResumes)
{
    for (int frames : {6, 9})
    {
        SCOPED_TRACE("frames " + std::to_string(frames));
        const std::string common = "--frames " + std::to_string(frames) + " --frame-time 0.0166667 --graphics-api " +
                                   GetParam() + " --screenshot '" + s_Root;
        const RunResult kept = RunPlayer(common + "/kept.png'");
        ASSERT_EQ(kept.exitCode, 0) << kept.output;
        const RunResult lost = RunPlayer(common + "/lost.png' --lose-context-at 5");
        ASSERT_EQ(lost.exitCode, 0) << lost.output;
        const size_t losing = lost.output.find("Losing the device's OpenGL ES context after frame 5");
        const size_t replaced = lost.output.find("The lost OpenGL ES context was replaced");
        ASSERT_NE(losing, std::string::npos) << lost.output;
        ASSERT_NE(replaced, std::string::npos) << lost.output;
        EXPECT_LT(losing, replaced);
        EXPECT_EQ(lost.output.find("The lost OpenGL ES context was replaced", replaced + 1), std::string::npos);
        const std::string counts = std::to_string(frames) + " begun, " + std::to_string(frames) + " ended, ";
        EXPECT_NE(lost.output.find("Device frames: " + counts), std::string::npos) << lost.output;
        EXPECT_NE(lost.output.find(", 1 invalid states handled, " + std::to_string(frames) + " statistics resets"),
                  std::string::npos)
            << lost.output;
        EXPECT_EQ(lost.output.find("Skipped"), std::string::npos);
        // The reload draws nothing before the new context has framebuffers.
        EXPECT_EQ(lost.output.find("OpenGLES error"), std::string::npos) << lost.output;

        PlayerScreenshot before, after;
        ASSERT_TRUE(ReadPlayerScreenshot(s_Root + "/kept.png", before));
        ASSERT_TRUE(ReadPlayerScreenshot(s_Root + "/lost.png", after));
        ASSERT_EQ(before.width, 750u);
        ASSERT_EQ(before.height, 1334u);
        ASSERT_EQ(after.width, before.width);
        ASSERT_EQ(after.height, before.height);
        const PlayerScreenshotDifference difference = CompareScreenshots(before, after, [](int x, int y) {
            return (x >= 640 && x < 690 && y >= 22 && y < 74) || PlayerSlotsInsideBadge(x, y); // the pulsing smile
        });
        EXPECT_EQ(difference.pixels, 0u)
            << "first at (" << difference.firstX << ", " << difference.firstY << ") from the top left";
    }
}

INSTANTIATE_TEST_SUITE_P(Apis, OrvelPlayerDeviceFrames, testing::Values("gles2", "gles3"));
} // namespace playerslots
