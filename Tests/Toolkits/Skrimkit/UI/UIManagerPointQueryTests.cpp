// A UI camera that finds items by 2D point instead of by ray: the press lands on the item whose 2D box holds the
// point under the pointer, on real Box2D.
#include <gtest/gtest.h>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Toolkits/Skrimkit/UI/SkrimUITestFixture.h"

namespace
{
using managed::Ref;
using Skrimkit::skrimUIItem;
using skrimuitest::Events;

class UIManagerPointQueryTest : public skrimuitest::SkrimUITest
{
protected:
    void SetUp() override
    {
        SkrimUITest::SetUp();
        settings = static_cast<Physics2DSettings*>(
            ::Object::CreateObjectByClassID(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->Reset();
        SetGlobalManager(kPhysics2DSettings, settings);
        settings->FinishLoad(0);
    }
    void TearDown() override
    {
        SkrimUITest::TearDown();
        SetGlobalManager(kPhysics2DSettings, nullptr);
        DeleteObjectImmediately(settings);
        Physics2DManager::RecreateEmptyWorld();
    }
    // A 40-unit 2D box at (x, y) with an item recording its events.
    Ref<skrimUIItem> NewFlatItem(const char* name, float x, float y)
    {
        Orvel::GameObject* gameObject = NewGameObject(name, true);
        gameObject->GetTransform()->Reset();
        gameObject->GetTransform()->SetPosition(Vector3f(x, y, 10));
        auto* box = static_cast<BoxCollider2D*>(
            ::Object::CreateObjectByClassID(BoxCollider2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        box->Reset();
        gameObject->AttachComponent(*box);
        box->SetSize(Vector2f(40, 40));
        Orvel::MonoBehaviour* behaviour = AddScriptTo(*gameObject, skrimUIItem::Class());
        Ref<skrimUIItem> item(static_cast<skrimUIItem*>(behaviour->GetInstance()));
        skrimuitest::RecordEvents(item.Get());
        return item;
    }

    Physics2DSettings* settings = nullptr;
};

TEST_F(UIManagerPointQueryTest, APointCameraPressesTheItemWhose2DBoxHoldsThePoint)
{
    Ref<Skrimkit::skrimUICamera> eye = NewCamera("Flat Eye", 0);
    eye->raycastType = Skrimkit::skrimUICamera::kOverlapPoint2D;
    NewFlatItem("Left", -50, 0);
    NewFlatItem("Right", 50, 0);
    Mouse(150, 100, true);
    Mouse(150, 100, false);
    EXPECT_EQ(Heard(), (Events{"Right down", "Right up", "Right click", "Right release"}));
    Mouse(100, 100, true);
    Mouse(100, 100, false);
    EXPECT_EQ(Heard(), Events{});
}
} // namespace
