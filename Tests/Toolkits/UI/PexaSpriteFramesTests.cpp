// A sprite flipping through the atlas sprites of a prefix: their order, one frame per engine frame at most
// whatever the frame took, a single frame standing still, and a run that does not loop stopping on its last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaSpriteFrames.h"
#include "Toolkits/UI/PexaTools.h"

namespace pexaspriteframescases
{
using managed::Ref;
using System::String;

class PexaSpriteFramesTest : public pexatexttest::PexaTextTest
{
public:
    // A sprite on an atlas holding the named sprites (8 x 8 each), animated by frames of the prefix.
    Ref<PexaSpriteFrames> Frames(const std::vector<const char*>& names, const char* prefix)
    {
        Ref<PexaAtlas> atlas = Make<PexaAtlas>("Atlas");
        atlas->material = NewMaterial(64, 64);
        int32_t x = 0;
        for (const char* name : names)
        {
            atlas->spriteList->Add(Sprite(name, x, 0, 8, 8));
            x += 8;
        }
        Ref<PexaPanel> panel = PexaTools::BuildUIRoot(false);
        Ref<OrvelEngine::GameObject> panelObject = panel->get_gameObject();
        Ref<PexaSprite> sprite = PexaTools::AddWidget<PexaSprite>(panelObject.Get());
        sprite->set_atlas(atlas.Get());
        sprite->set_spriteName(String::New(names[0]).Borrow());
        Ref<PexaSpriteFrames> frames = sprite->get_gameObject()->AddComponent<PexaSpriteFrames>();
        frames->set_namePrefix(String::New(prefix).Borrow());
        frames->RebuildFrameList();
        return frames;
    }
    static std::vector<std::string> Names(PexaSpriteFrames* frames)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < frames->get_frameCount(); ++i)
            names.push_back(frames->frameNames->get_Item(i)->ToUtf8());
        return names;
    }
    static std::string Shown(PexaSpriteFrames* frames) { return frames->sprite->get_spriteName()->ToUtf8(); }
    // One engine frame of the animation after the toolkit's clock measured seconds of real time.
    static void Step(PexaSpriteFrames* frames, float seconds)
    {
        PexaClock::get_time();
        PexaClock::instance->deltaValue = seconds;
        frames->Update();
    }
};

TEST_F(PexaSpriteFramesTest, FramesAreTheSpritesOfThePrefixInTheInvariantCulturesOrder)
{
    Ref<PexaSpriteFrames> frames = Frames({"run_2", "idle", "run_10", "run_1", "Run_3"}, "run_");
    EXPECT_EQ(Names(frames.Get()), (std::vector<std::string>{"run_1", "run_10", "run_2"}));
    frames->set_namePrefix(String::New("").Borrow());
    EXPECT_EQ(Names(frames.Get()), (std::vector<std::string>{"idle", "run_1", "run_10", "run_2", "Run_3"}))
        << "an empty prefix takes every sprite; letters first without case, then lower before upper";
}

TEST_F(PexaSpriteFramesTest, ALongFrameAdvancesOneFrameAndKeepsTheRestOfItsTime)
{
    Ref<PexaSpriteFrames> frames = Frames({"run_1", "run_2", "run_3"}, "run_");
    frames->FrameRate = 30;
    Step(frames.Get(), 0.1f);
    EXPECT_EQ(frames->frameIndex, 1);
    EXPECT_EQ(Shown(frames.Get()), "run_2");
    EXPECT_NEAR(frames->elapsed, 0.1f - 1.0f / 30.0f, 1e-6f);
    Step(frames.Get(), 0.0f);
    EXPECT_EQ(frames->frameIndex, 2) << "the kept time is spent on the next engine frame";

    frames->FrameRate = 0;
    Step(frames.Get(), 1.0f);
    EXPECT_EQ(frames->frameIndex, 2) << "a rate below 1 stands still";
}

TEST_F(PexaSpriteFramesTest, OneMatchingSpriteNeverAdvances)
{
    Ref<PexaSpriteFrames> frames = Frames({"run_1", "idle"}, "run_");
    Step(frames.Get(), 1.0f);
    EXPECT_EQ(frames->frameIndex, 0);
    EXPECT_EQ(frames->elapsed, 0.0f);
}

TEST_F(PexaSpriteFramesTest, WithoutLoopTheRunStopsOnItsLastFrameUntilRestarted)
{
    Ref<PexaSpriteFrames> frames = Frames({"run_1", "run_2"}, "run_");
    frames->loop = false;
    Step(frames.Get(), 0.05f);
    EXPECT_EQ(Shown(frames.Get()), "run_2");
    Step(frames.Get(), 0.05f);
    EXPECT_FALSE(frames->get_isPlaying());
    EXPECT_EQ(Shown(frames.Get()), "run_2") << "the first frame is not shown again";
    Step(frames.Get(), 0.05f);
    EXPECT_EQ(Shown(frames.Get()), "run_2");

    frames->Restart();
    EXPECT_TRUE(frames->get_isPlaying());
    EXPECT_EQ(Shown(frames.Get()), "run_1");
}
} // namespace pexaspriteframescases
