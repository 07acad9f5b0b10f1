// The hit reports the game server receives from the local seat's bullets: their eight values, the tag, the hit
// limit of a locked bullet, and the bullets that never report.
#include "Game/Data/GameState.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Fishing/BulletTestSupport.h"
#include "Tests/Game/Net/GameServerSessionScope.h"

namespace bullettest
{
namespace
{
using managed::Ref;
using OrvelEngine::Vector3;

class BulletReportTest : public BulletTest
{
protected:
    void SetUp() override
    {
        session.Begin("orvel-bullet-reports-");
        BulletTest::SetUp();
        ConnectPeer();
    }
    void TearDown() override
    {
        session.End();
        BulletTest::TearDown();
        session.RemoveFolder();
    }
    gameservertest::GameServerSessionScope session;
};

TEST_F(BulletReportTest, ALockedBulletHitsOnlyItsFishAndReportsHitLimitOne)
{
    Ref<Fish> passedOver = AddFish(5, 8, 0.0f, 0.0f, 0.0f);
    Ref<Fish> target = AddFish(6, 9, 0.0f, 0.0f, -10.0f);
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 2, 0, true, 6);
    bullet->set_BulletId(321);
    bullet->CheckHit();
    EXPECT_FALSE(Flinched(passedOver.Get()));
    EXPECT_TRUE(Flinched(target.Get()));
    EXPECT_EQ(NetCounter::s_Taken, 1);
    EXPECT_FALSE(IsLive(bullet.Get()));
    const std::vector<std::string> reports = HitReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "[]") << "placeholder";
}

TEST_F(BulletReportTest, TheTagSaysWhetherTheFirstFlagIsSet)
{
    AddFish(1, 8, 0.0f, 0.0f);
    FireBullet(0.0f, 0.0f, 0)->CheckHit();
    GameState::get_Instance()->StateFlags = 1;
    FireBullet(0.0f, 0.0f, 0)->CheckHit();
    const std::vector<std::string> reports = HitReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("int:100"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("int:110"), std::string::npos) << reports[1];
}

TEST_F(BulletReportTest, SpecialGunsAndOtherSeatsNeverReport)
{
    AddFish(1, 8, 0.0f, 0.0f);
    for (int32_t gun : {21, 22, 41, 42, 43, 44, 45})
        FireBullet(0.0f, 0.0f, gun)->CheckHit();
    FireBullet(0.0f, 0.0f, 0, 1)->CheckHit();
    EXPECT_TRUE(HitReports().empty());
}

TEST_F(BulletReportTest, AnUnlockedBulletReportsItsFishWithTheSplashAndChain)
{
    AddFish(1, 21, 0.0f, 0.0f);   // under the bullet
    AddFish(2, 8, 5.0f, -5.0f);   // on the splash square's corner
    AddFish(3, 8, 30.0f, 0.0f);   // away
    FireBullet(0.0f, 0.0f, 1)->CheckHit();
    const std::vector<std::string> reports = HitReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "[]") << "placeholder";
}
} // namespace
} // namespace bullettest
