// The table's skill slots against a loopback server: a slot without items buys one when the gold covers its price and
// waits for the server's start; a slot with items uses one; the lock slot sends nothing.
#include <gtest/gtest.h>

#include <string>

#include "Tests/Game/Fishing/CannonTestSupport.h"

namespace cannontest
{
using managed::Ref;

namespace
{
class TableSkillTest : public CannonTest
{
protected:
    void SetUp() override
    {
        CannonTest::SetUp();
        for (int32_t slot = 0; slot < 4; ++slot)
            slotButtons[slot] = NewObject(("SkillSlot" + std::to_string(slot)).c_str());
    }
    void TearDown() override
    {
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

    scene->OnSkillStarted(0);  // the server started the bought skill
    EXPECT_FALSE((*scene->skillActive)[0]);
    EXPECT_TRUE(Bit(0));
    FinishPeer();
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
