// The table's skill slots against a loopback server: a slot without items buys one when the gold covers its price,
// waits for the server's start and then runs its timer; a slot with items uses one; the lock slot sends nothing; a
// special gun ends every running timer at its next frame.
#include <gtest/gtest.h>

#include <string>

#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigTables.h"
#include "Tests/Game/Fishing/CannonTestSupport.h"

namespace cannontest
{
using managed::Ref;
using System::String;

namespace
{
Ref<String> GunLevelKey()
{
    return String::New("#gun_levels");
}

class TableSkillTest : public CannonTest
{
protected:
    void SetUp() override
    {
        CannonTest::SetUp();
        // The selected gun's level row: slot 0 runs 2 s, slot 1 4 s, slot 3 3 s.
        Ref<ConfigDictionary<GunLevelRow>> rows = managed::New<ConfigDictionary<GunLevelRow>>();
        Ref<GunLevelRow> row = managed::New<GunLevelRow>();
        row->valueB = 2;
        row->valueC = 4;
        row->valueD = 3;
        rows->Add(1, row);
        ConfigData::get_Instance()->TableCache->set_Item(GunLevelKey().Get(), rows.Get());
        for (int32_t slot = 0; slot < 4; ++slot)
            slotButtons[slot] = NewObject(("SkillSlot" + std::to_string(slot)).c_str());
    }
    void TearDown() override
    {
        ConfigData::get_Instance()->TableCache->Remove(GunLevelKey().Get());
        for (Ref<OrvelEngine::GameObject>& button : slotButtons)
            button = nullptr;
        CannonTest::TearDown();
    }
    void Click(int32_t slot) { scene->OnSkillButton(slotButtons[slot].Get()); }
    bool Bit(int32_t slot) { return (state->StateFlags & (1 << slot)) != 0; }

    Ref<OrvelEngine::GameObject> slotButtons[4];
};
} // namespace

TEST_F(TableSkillTest, ASlotWithoutItemsBuysWhenTheGoldCoversItAndWaitsForTheServer)
{
    ConnectPeer("expect sceneAction2 int:7 int:0 int:0\nexpect sceneAction1 int:7 int:0 int:3\nexpect-none 300\n");
    state->ClientMode = 0;  // no shop on this client: too little gold does nothing
    player->Gold = 4;
    Click(0);
    EXPECT_FALSE((*scene->skillActive)[0]);

    player->Gold = 5;
    Click(0);
    EXPECT_TRUE((*scene->skillActive)[0]);
    Click(0);  // pending: no second purchase
    EXPECT_FALSE(Bit(0));

    Click(2);  // the lock slot only toggles lock mode
    EXPECT_TRUE(Bit(2));
    EXPECT_TRUE(scene->lockPending);

    (*player->ItemCounts)[3] = 1;
    Click(3);
    EXPECT_TRUE(Bit(3));
    Click(3);  // running: nothing more

    scene->OnSkillStarted(0);
    EXPECT_FALSE((*scene->skillActive)[0]);
    EXPECT_TRUE(Bit(0));
    RunFrame(1.0);
    EXPECT_TRUE(Bit(0));
    RunFrame(1.1);
    EXPECT_FALSE(Bit(0)) << "slot 0's two seconds have passed";
    EXPECT_TRUE(Bit(3));
    FinishPeer();
}

TEST_F(TableSkillTest, ASpecialGunEndsRunningTimersAtTheirNextFrame)
{
    (*player->ItemCounts)[0] = 1;
    (*player->ItemCounts)[3] = 1;
    Click(0);
    Click(3);
    RunFrame();
    ASSERT_TRUE(Bit(0) && Bit(3));
    scene->specialGunActive = true;
    RunFrame();
    EXPECT_FALSE(Bit(0));
    EXPECT_FALSE(Bit(3));
}

TEST_F(TableSkillTest, StartedSlotsOutsideTheBarAreIgnoredWithOneLogLine)
{
    const size_t before = log.messages.size();
    scene->OnSkillStarted(4);
    scene->OnSkillStarted(-1);
    EXPECT_EQ(log.messages.size() - before, 2u);
    EXPECT_EQ(state->StateFlags, 0);
}
} // namespace cannontest
