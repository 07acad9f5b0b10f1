// The hit reports the game server receives from the local seat's bullets: their eight values, the tag, the hit
// limit of a locked bullet (once, however many of its fish's colliders lie under it), and the bullets that never
// report.
#include "Game/Data/GameState.h"
#include "Game/Fishing/FishColliderPart.h"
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
    // A second collider of the locked fish under the bullet too: the fish is netted and reported once.
    BoxCollider* fin = Box("Fin", Vector3f(0.0f, -20.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f), false);
    Wrapper<OrvelEngine::GameObject>(fin->GetGameObjectPtr())->AddComponent<FishColliderPart>()->Owner = target;
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 2, 0, true, 6);
    bullet->set_BulletId(321);
    bullet->CheckHit();
    EXPECT_FALSE(Flinched(passedOver.Get()));
    EXPECT_TRUE(Flinched(target.Get()));
    EXPECT_EQ(NetCounter::s_Taken, 1);
    EXPECT_FALSE(IsLive(bullet.Get()));
    EXPECT_EQ(target->LockingBullets->get_Count(), 0);  // back in the pool, it no longer chases the fish
    const std::vector<std::string> reports = HitReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "[{\"int\":7},{\"byte\":0},{\"int\":321},{\"byte\":1},{\"FishHit[]\":[{\"fishId\":6,"
                          "\"fishKind\":9,\"kind\":9,\"multiplier\":10,\"dropCode\":-1}]},{\"int\":100},{\"int\":1},"
                          "{\"FishHit[]\":[]}]");
}

TEST_F(BulletReportTest, TheTagSaysWhetherTheFirstFlagIsSet)
{
    AddFish(1, 8, 0.0f, 0.0f);
    FireBullet(0.0f, 0.0f, 0)->CheckHit();
    GameState::get_Instance()->StateFlags = 1;
    FireBullet(0.0f, 0.0f, 0)->CheckHit();
    const std::vector<std::string> reports = HitReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("]},{\"int\":100},"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("]},{\"int\":110},"), std::string::npos) << reports[1];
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
    AddFish(1, 21, 0.0f, 0.0f);   // under the bullet, a chain fish
    AddFish(2, 8, 5.0f, -5.0f);   // on the splash square's corner, and near the chain fish
    AddFish(3, 8, 3.0f, 8.0f);    // out of the splash, near the chain fish
    AddFish(4, 8, 30.0f, 0.0f);   // away
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 1);
    bullet->set_BulletId(37);
    bullet->CheckHit();
    const std::vector<std::string> reports = HitReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "[{\"int\":7},{\"byte\":0},{\"int\":37},{\"byte\":2},{\"FishHit[]\":["
                          "{\"fishId\":1,\"fishKind\":21,\"kind\":21,\"multiplier\":10,\"dropCode\":-1},"
                          "{\"fishId\":2,\"fishKind\":8,\"kind\":8,\"multiplier\":10,\"dropCode\":-1}]},"
                          "{\"int\":100},{\"int\":1},{\"FishHit[]\":["
                          "{\"fishId\":2,\"fishKind\":8,\"kind\":8,\"multiplier\":10,\"dropCode\":-1},"
                          "{\"fishId\":3,\"fishKind\":8,\"kind\":8,\"multiplier\":10,\"dropCode\":-1}]}]");
}

TEST_F(BulletReportTest, ATrioCaughtTogetherIsReportedOnceUnderItsGroup)
{
    // Ids 9999, 0 and 1: the trio's ids wrap, its group id is the first.
    const int32_t ids[] = {9999, 0, 1};
    for (int32_t i = 0; i < 3; ++i)
    {
        managed::Ref<Fish> member = AddFish(ids[i], 5, 2.0f * static_cast<float>(i), 0.0f);
        member->SpecialKind = 24;
        member->GroupId = 9999;
    }
    FireBullet(0.0f, 0.0f, 1)->CheckHit();
    const std::vector<std::string> reports = HitReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("{\"byte\":1},{\"FishHit[]\":[{\"fishId\":9999,\"fishKind\":24,\"kind\":5,"), std::string::npos)
        << reports[0];
}
} // namespace
} // namespace bullettest
