// The practice table's own HUD actions: only the lock slot acts, the guide's bet button at the table's last bet only
// sounds, the practice-finished request never throws, and a pending lock waits for a fish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/SceneHelpers.h"
#include "Tests/Game/Fishing/CannonTestSupport.h"

namespace cannontest
{
using managed::Ref;

namespace
{
std::vector<std::string>& PracticeCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

void NotePracticeCall(const char* handler)
{
    PracticeCalls().push_back(handler);
}
} // namespace

TEST_F(CannonTest, OnThePracticeTableOnlyTheLockSlotActs)
{
    StartPracticeTable();
    (*player->ItemCounts)[0] = 3;
    player->Gold = 1000;
    for (int32_t slot : {0, 1, 3})
    {
        SCOPED_TRACE(slot);
        practiceScene->OnSkillButton(NewObject(("SkillSlot" + std::to_string(slot)).c_str()).Get());
        EXPECT_EQ(state->StateFlags, 0);
        EXPECT_FALSE((*practiceScene->skillActive)[slot]);
    }
    Ref<OrvelEngine::GameObject> lockSlot = NewObject("SkillSlot2");
    practiceScene->OnSkillButton(lockSlot.Get());
    EXPECT_EQ(state->StateFlags, 4);
    EXPECT_TRUE(practiceScene->get_LockPending());
    practiceScene->Update();  // no fish to lock yet: the lock stays pending
    EXPECT_TRUE(practiceScene->get_LockPending());
    practiceScene->ResetLockSkill();
    EXPECT_EQ(state->StateFlags, 0);
    EXPECT_FALSE(practiceScene->get_LockPending());
    EXPECT_FALSE((*practiceScene->skillActive)[2]);
}

TEST_F(CannonTest, ThePracticeBetButtonAtTheLastBetOnlySounds)
{
    StartPracticeTable();
    ListenForFireSounds();
    PracticeCalls().clear();
    HandlerCalls::SetSink(&NotePracticeCall);
    practice->PracticeBet = RoomSceneController::kPracticeBets[11];
    practiceScene->OnPracticeBetButton(nullptr);
    HandlerCalls::SetSink(nullptr);
    EXPECT_EQ(PracticeCalls(), std::vector<std::string>{"SoundManager.PlayEffect"});
}

TEST_F(CannonTest, ThePracticeFinishedRequestNeverThrowsAndEndsTheGuide)
{
    SceneHelpers::get_Instance()->set_StepIndex(4);
    SceneHelpers::get_Instance()->set_Finished(false);
    EXPECT_NO_THROW(RoomSceneController::SendSceneText());
    EXPECT_TRUE(SceneHelpers::get_Instance()->get_Finished());
    EXPECT_EQ(SceneHelpers::get_Instance()->get_StepIndex(), 0);
    SceneHelpers::get_Instance()->set_Finished(false);
}
} // namespace cannontest
