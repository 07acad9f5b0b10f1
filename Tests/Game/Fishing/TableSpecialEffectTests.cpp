// The blasts of special shots: another seat's item blast shows on this device with its shake and sound but not the
// local reward pop-up, and goes back to its pool when its time is up; other kinds make no blast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Data/HandlerCalls.h"
#include "Game/Shell/ScreenShaker.h"
#include "Tests/Game/Fishing/CannonTestSupport.h"

namespace cannontest
{
using managed::Ref;

namespace
{
std::vector<std::string>& SpecialCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

void NoteSpecialCall(const char* handler)
{
    SpecialCalls().push_back(handler);
}

int CountSpecialCalls(const char* handler)
{
    int count = 0;
    for (const std::string& call : SpecialCalls())
        count += call == handler ? 1 : 0;
    return count;
}
} // namespace

TEST_F(CannonTest, AnotherSeatsItemBlastShakesAndSoundsButShowsNoRewardPopUp)
{
    ListenForFireSounds();
    Ref<ScreenShaker> shaker = NewObject("Shaker")->AddComponent<ScreenShaker>();
    Ref<OrvelEngine::GameObject> holder = NewObject("BlastPrefabs", false);
    Ref<OrvelEngine::GameObject> blast = NewObject("Blast");
    blast->get_transform()->set_parent(holder->get_transform().Get());
    Ref<managed::Array<OrvelEngine::Transform>> effects = managed::Array<OrvelEngine::Transform>::New(3);
    (*effects)[2] = blast->get_transform();
    cannons->SpecialEffectPrefabs = effects;
    SpecialCalls().clear();
    HandlerCalls::SetSink(&NoteSpecialCall);

    cannons->SpecialShotEffect(7, 1, 0.0f, 0.0f, 0.0f);  // not an item blast
    EXPECT_EQ(bulletPool->Live->get_Count(), 0);
    EXPECT_FALSE(shaker->get_Shaking());

    cannons->SpecialShotEffect(41, 1, 5.0f, 0.0f, 10.0f);
    ASSERT_EQ(bulletPool->Live->get_Count(), 1);
    Ref<OrvelEngine::Transform> shown = bulletPool->Live->get_Item(0);
    EXPECT_FLOAT_EQ(shown->get_position().x, 5.0f);
    EXPECT_FLOAT_EQ(shown->get_position().z, 10.0f);
    EXPECT_NEAR(shown->get_eulerAngles().x, 90.0f, 0.01f);
    EXPECT_TRUE(shaker->get_Shaking());
    EXPECT_EQ(CountSpecialCalls("SoundManager.PlayEffect"), 1);

    for (int i = 0; i < 5; ++i)
        RunFrame(0.25);  // frames no longer than the clock's longest step
    EXPECT_EQ(bulletPool->Live->get_Count(), 1);
    RunFrame(0.25);
    RunFrame(0.1);
    EXPECT_EQ(bulletPool->Live->get_Count(), 0) << "the blast goes back after 1.5 s";
    EXPECT_EQ(CountSpecialCalls("Panel61.Play"), 0) << "the pop-up is the local seat's alone";
    HandlerCalls::SetSink(nullptr);
}
} // namespace cannontest
