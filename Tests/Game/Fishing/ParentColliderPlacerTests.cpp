// The shadow and halo placers: under and over the parent's collider, lying flat (turned about y when the view is
// flipped), placed again each time a pooled parent comes back and after each frame, and refusing an object without
// a parent or collider.
#include <cmath>

#include "Game/Fishing/TableOrientation.h"
#include "Game/Net/ParentColliderPlacers.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Fishing/BulletTestSupport.h"

namespace bullettest
{
namespace
{
using managed::Ref;
using OrvelEngine::Vector3;

class ParentColliderPlacerTest : public BulletTest
{
protected:
    void TearDown() override
    {
        TableOrientation::Flipped = false;
        BulletTest::TearDown();
    }
    // A box collider centred at the point, with an inactive child carrying the placer.
    template <typename Placer>
    Ref<Placer> PlacerUnderBox(const Vector3f& centre)
    {
        BoxCollider* box = Box("Parent", centre, Vector3f(2.0f, 10.0f, 4.0f), false);
        Ref<OrvelEngine::GameObject> parent = Wrapper<OrvelEngine::GameObject>(box->GetGameObjectPtr());
        Ref<OrvelEngine::GameObject> child = NewObject("Placed", false);
        child->get_transform()->set_parent(parent->get_transform().Get());
        Ref<Placer> placer = child->AddComponent<Placer>();
        return placer;
    }
    static float Degrees(float angle) { return std::fmod(angle + 360.0f, 360.0f); }
};

TEST_F(ParentColliderPlacerTest, EachPlacerLiesFlatAtItsHeightAboutTheCollidersCentreWhenEnabled)
{
    struct Case
    {
        bool overlay;
        bool flipped;
        float height;
    };
    for (const Case& c : {Case{false, false, -5.0f}, Case{true, false, 15.0f}, Case{false, true, -5.0f}, Case{true, true, 15.0f}})
    {
        SCOPED_TRACE(std::string(c.overlay ? "overlay" : "underlay") + (c.flipped ? ", flipped" : ""));
        TableOrientation::Flipped = c.flipped;
        Ref<OrvelEngine::Transform> placed;
        if (c.overlay)
            placed = PlacerUnderBox<OverlayPlacer>(Vector3f(3.0f, 1.0f, -7.0f))->get_transform();
        else
            placed = PlacerUnderBox<UnderlayPlacer>(Vector3f(3.0f, 1.0f, -7.0f))->get_transform();
        placed->get_gameObject()->SetActive(true);
        const Vector3 at = placed->get_position();
        EXPECT_NEAR(at.x, 3.0f, 1e-4f);
        EXPECT_NEAR(at.y, 1.0f + c.height, 1e-4f);
        EXPECT_NEAR(at.z, -7.0f, 1e-4f);
        const Vector3 turn = placed->get_eulerAngles();
        EXPECT_NEAR(Degrees(turn.x), 90.0f, 0.01f);
        // Turned (90, 0, 0) the object's up points along +z, turned (90, 180, 0) along -z.
        const Vector3 up = placed->get_up();
        EXPECT_NEAR(up.z, c.flipped ? -1.0f : 1.0f, 1e-4f);
    }
}

TEST_F(ParentColliderPlacerTest, APooledParentComingBackHasItsChildPlacedAgain)
{
    BoxCollider* box = Box("PooledFish", Vector3f(0.0f, 5000.0f, 0.0f), Vector3f(2.0f, 10.0f, 4.0f), false);
    Ref<OrvelEngine::GameObject> prefab = Wrapper<OrvelEngine::GameObject>(box->GetGameObjectPtr());
    Ref<OrvelEngine::GameObject> shadow = NewObject("Shadow");
    shadow->get_transform()->set_parent(prefab->get_transform().Get());
    shadow->AddComponent<UnderlayPlacer>();
    for (float x : {10.0f, -20.0f})
    {
        Ref<OrvelEngine::Transform> fish = netPool->Spawn(prefab->get_transform().Get());
        fish->set_position(Vector3(x, 0.0f, 0.0f));
        // Something moved the shadow while the fish swam.
        Ref<OrvelEngine::Transform> child = fish->Find(System::String::New("Shadow").Borrow());
        child->set_localPosition(Vector3(7.0f, 7.0f, 7.0f));
        netPool->Despawn(fish.Get());
        Ref<OrvelEngine::Transform> again = netPool->Spawn(prefab->get_transform().Get());
        Ref<OrvelEngine::Transform> placed = again->Find(System::String::New("Shadow").Borrow());
        const Vector3 offset = placed->get_position() - again->get_position();
        EXPECT_NEAR(offset.x, 0.0f, 1e-4f) << x;
        EXPECT_NEAR(offset.y, -5.0f, 1e-4f) << x;
        EXPECT_NEAR(offset.z, 0.0f, 1e-4f) << x;
        netPool->Despawn(again.Get());
    }
}

// A fish turns after its children were placed (its heading, its tilt, a kind held flat): after the frame's updates
// the shadow lies flat at the collider again, and an object without a parent collider is left alone quietly.
TEST_F(ParentColliderPlacerTest, AfterEachFrameThePlacedObjectLiesFlatAtTheCollidersCentreHoweverTheParentTurned)
{
    Ref<OrvelEngine::Transform> placed = PlacerUnderBox<UnderlayPlacer>(Vector3f(3.0f, 1.0f, -7.0f))->get_transform();
    placed->get_gameObject()->SetActive(true);
    Ref<OrvelEngine::Transform> parent = placed->get_parent();
    Ref<OrvelEngine::GameObject> alone = NewObject("Alone");
    alone->AddComponent<OverlayPlacer>();
    for (const Vector3& turn : {Vector3(0.0f, 90.0f, 60.0f), Vector3(90.0f, 270.0f, 90.0f), Vector3(0.0f, 135.0f, -40.0f)})
    {
        SCOPED_TRACE(turn.y);
        parent->set_eulerAngles(turn);
        parent->set_position(Vector3(turn.y / 10.0f, 1.0f, -7.0f));
        RunFrame(0.02);
        const Vector3 at = placed->get_position();
        EXPECT_NEAR(at.x, turn.y / 10.0f, 1e-3f);
        EXPECT_NEAR(at.y, 1.0f - 5.0f, 1e-3f);
        EXPECT_NEAR(at.z, -7.0f, 1e-3f);
        EXPECT_NEAR(placed->get_up().z, 1.0f, 1e-4f) << "lying flat";
    }
    EXPECT_FLOAT_EQ(alone->get_transform()->get_position().y, 0.0f);
}

TEST_F(ParentColliderPlacerTest, WithoutAParentOrItsColliderNothingMovesAndTheNullReferenceIsRaised)
{
    Ref<OrvelEngine::GameObject> alone = NewObject("Alone");
    alone->get_transform()->set_position(Vector3(1.0f, 2.0f, 3.0f));
    Ref<UnderlayPlacer> orphan = alone->AddComponent<UnderlayPlacer>();
    Ref<OrvelEngine::GameObject> plainParent = NewObject("NoCollider");
    Ref<OrvelEngine::GameObject> child = NewObject("Child");
    child->get_transform()->set_parent(plainParent->get_transform().Get());
    child->get_transform()->set_position(Vector3(4.0f, 5.0f, 6.0f));
    Ref<OverlayPlacer> uncollided = child->AddComponent<OverlayPlacer>();
    EXPECT_THROW(orphan->PlaceAtParent(), managed::ManagedException);
    EXPECT_THROW(uncollided->PlaceAtParent(), managed::ManagedException);
    EXPECT_FLOAT_EQ(alone->get_transform()->get_position().y, 2.0f);
    EXPECT_FLOAT_EQ(child->get_transform()->get_position().y, 5.0f);
}
} // namespace
} // namespace bullettest
