// The blasts of special shots: another seat's item blast shows on this device with its shake and sound but not the
// local reward pop-up, and goes back to its pool when its time is up; other kinds make no blast. On the practice table
// gun 21 beams every fish on the table and bursts its net, and the taps it held back fire again after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/Fish.h"
#include "Game/Shell/BeamEffect.h"
#include "Game/Shell/ScreenShaker.h"
#include "Tests/Game/Fishing/CannonTestSupport.h"

namespace cannontest
{
using managed::Ref;
using System::String;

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

TEST_F(CannonTest, PracticeGun21BeamsEveryFishOnTheTableThenItsNetBursts)
{
    StartPracticeTable();
    Ref<ScreenShaker> shaker = NewObject("Shaker")->AddComponent<ScreenShaker>();
    auto pool = [&](const char* name) {
        Ref<OrvelEngine::GameObject> holder = NewObject(name, false);
        Ref<PoolKit::SpawnPool> made = holder->AddComponent<PoolKit::SpawnPool>();
        made->Name = String::New(name);
        holder->SetActive(true);
        return made;
    };
    Ref<PoolKit::SpawnPool> beams = pool(BeamEffect::kBeamPoolName);
    Ref<PoolKit::SpawnPool> effects = pool(BeamEffect::kEffectPoolName);
    Ref<OrvelEngine::GameObject> holder = NewObject("EffectPrefabs", false);
    Ref<OrvelEngine::GameObject> beam = NewObject("Beam");
    beam->get_transform()->set_parent(holder->get_transform().Get());
    beam->AddComponent<BeamEffect>()->Duration = 0.5f;
    Ref<OrvelEngine::GameObject> net = NewObject("Net");
    net->get_transform()->set_parent(holder->get_transform().Get());
    Ref<managed::Array<OrvelEngine::Transform>> prefabs = managed::Array<OrvelEngine::Transform>::New(3);
    (*prefabs)[0] = beam->get_transform();
    (*prefabs)[1] = net->get_transform();
    practice->SpecialEffectPrefabs = prefabs;
    Ref<managed::Array<OrvelEngine::Transform>> nets = managed::Array<OrvelEngine::Transform>::New(1);
    (*nets)[0] = net->get_transform();
    practice->NetPrefabs = nets;
    const OrvelEngine::Vector3 places[] = {{0.0f, 0.0f, 0.0f}, {50.0f, 0.0f, 20.0f}, {60.0f, 0.0f, 0.0f}};
    for (int32_t i = 0; i < 3; ++i)
    {
        Ref<OrvelEngine::GameObject> fishObject = NewObject(("Fish" + std::to_string(i)).c_str());
        fishObject->get_transform()->set_position(places[i]);
        fishManager->fish->Add(i, fishObject->AddComponent<Fish>());
    }
    practice->SpecialShotPending = true;

    practice->SpecialGunEffect(7, 0, 0.0f, 0.0f, 0.0f);  // no special gun
    EXPECT_EQ(beams->Live->get_Count(), 0);
    practice->SpecialGunEffect(21, 0, 0.0f, 10.0f, -20.0f);
    EXPECT_EQ(beams->Live->get_Count(), 2) << "the fish beyond the play area's edge gets no beam";
    EXPECT_EQ(effects->Live->get_Count(), 1) << "the net bursts";
    EXPECT_TRUE(shaker->get_Shaking());
    EXPECT_TRUE(practice->SpecialShotPending);
    for (int i = 0; i < 3; ++i)
        RunFrame(0.25);
    EXPECT_EQ(effects->Live->get_Count(), 0);
    EXPECT_FALSE(practice->SpecialShotPending);
}
} // namespace cannontest
