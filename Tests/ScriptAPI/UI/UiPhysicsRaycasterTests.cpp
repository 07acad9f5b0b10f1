// The raycaster registry and the physics raycasters on real physics: one registry entry while enabled, the
// camera's culling mask over the event mask, hits nearest first numbered after what the list held, a
// raycaster without any camera, 2D hits without a renderer, and the pointer's cameras of a destroyed raycaster.
#include <limits>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/UI/UiPhysics2DRaycaster.h"
#include "ScriptAPI/UI/UiPhysicsRaycaster.h"
#include "ScriptAPI/UI/UiPointerEventData.h"
#include "ScriptAPI/UI/UiRaycasterRegistry.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"

namespace physicsbindingtest
{
namespace
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiPhysics2DRaycaster;
using OrvelEngine::UI::UiPhysicsRaycaster;
using OrvelEngine::UI::UiPointerEventData;
using OrvelEngine::UI::UiRaycasterBase;
using OrvelEngine::UI::UiRaycasterRegistry;
using OrvelEngine::UI::UiRaycastResult;
using Results = UiRaycasterBase::ResultList;

const Vector2 kScreenCentre(64.0f, 32.0f);  // straight ahead of a camera at the origin

class UiPhysicsRaycasterTest : public PhysicsBindingTest
{
protected:
    void SetUp() override
    {
        PhysicsBindingTest::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0, 0, 2.0f * kScreenCentre.x, 2.0f * kScreenCentre.y));
        pointer = managed::New<UiPointerEventData>(nullptr);
        pointer->set_position(kScreenCentre);
        results = managed::New<Results>();
    }
    void TearDown() override
    {
        pointer = nullptr;
        results = nullptr;
        PhysicsBindingTest::TearDown();
    }
    // A camera at the origin looking along +z with a physics raycaster of the class beside it.
    template <class R>
    Ref<R> RaycastingCamera(uint32_t cullingMask = ~0u, ::Camera** made = nullptr)
    {
        Orvel::GameObject* gameObject = NewGameObject("Eye", true);
        auto* camera = static_cast<::Camera*>(
            ::Object::CreateObjectByClassID(::Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        camera->Reset();
        camera->SetCullingMask(cullingMask);
        gameObject->AttachComponent(*camera);
        if (made != nullptr)
            *made = camera;
        return Wrapper<R>(AddScriptTo(*gameObject, R::Class()));
    }
    Ref<OrvelEngine::GameObject> ScriptObject(Orvel::Component* component)
    {
        return Wrapper<OrvelEngine::GameObject>(component->GetGameObjectPtr());
    }

    Ref<UiPointerEventData> pointer;
    Ref<Results> results;
};

TEST_F(UiPhysicsRaycasterTest, ARaycasterIsRegisteredOnceWhileEnabled)
{
    Ref<UiPhysicsRaycaster> raycaster = RaycastingCamera<UiPhysicsRaycaster>();
    Ref<UiRaycasterRegistry::RaycasterList> registered = UiRaycasterRegistry::GetRaycasters();
    const int32_t before = registered->get_Count();
    EXPECT_TRUE(registered->Contains(Ref<UiRaycasterBase>(raycaster.Get())));
    UiRaycasterRegistry::Add(raycaster.Get());  // enabled again: still one entry
    raycaster->OnEnable();
    EXPECT_EQ(registered->get_Count(), before);
    raycaster->set_enabled(false);
    EXPECT_EQ(registered->get_Count(), before - 1);
    EXPECT_FALSE(registered->Contains(Ref<UiRaycasterBase>(raycaster.Get())));
    EXPECT_EQ(raycaster->get_sortOrderPriority(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(raycaster->get_renderOrderPriority(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(raycaster->get_priority(), 0);
}

TEST_F(UiPhysicsRaycasterTest, HitsComeNearestFirstNumberedFromTheListsCount)
{
    Ref<UiPhysicsRaycaster> raycaster = RaycastingCamera<UiPhysicsRaycaster>();
    BoxCollider* far = Box("Far", Vector3f(0, 0, 9), Vector3f(1, 1, 1), false);
    BoxCollider* near = Box("Near", Vector3f(0, 0, 3), Vector3f(1, 1, 1), false);
    BoxCollider* middle = Box("Middle", Vector3f(0, 0, 6), Vector3f(1, 1, 1), false);
    for (int32_t already : {0, 2})
    {
        results->Clear();
        for (int32_t i = 0; i < already; ++i)
            results->Add(UiRaycastResult{});  // an earlier raycaster's hits
        raycaster->Raycast(pointer.Get(), results.Get());
        ASSERT_EQ(results->get_Count(), already + 3);
        BoxCollider* expected[] = {near, middle, far};
        for (int32_t i = 0; i < 3; ++i)
        {
            const UiRaycastResult hit = results->get_Item(already + i);
            EXPECT_EQ(hit.get_hitObject().Get(), ScriptObject(expected[i]).Get()) << i;
            EXPECT_EQ(hit.index, float(already + i));
            EXPECT_EQ(hit.raycaster.Get(), raycaster.Get());
            EXPECT_EQ(hit.depth, 0);
            EXPECT_NEAR(hit.worldPosition.z, 2.5f + 3.0f * float(i), 1e-3f);
            EXPECT_NEAR(hit.worldNormal.z, -1.0f, 1e-3f);
            EXPECT_EQ(hit.screenPosition.x, kScreenCentre.x);
        }
        EXPECT_LT(results->get_Item(already).distance, results->get_Item(already + 1).distance);
    }
}

TEST_F(UiPhysicsRaycasterTest, ALayerTheCameraCullsIsNeverHit)
{
    constexpr int32_t kHiddenLayer = 8;
    Ref<UiPhysicsRaycaster> raycaster = RaycastingCamera<UiPhysicsRaycaster>(~(1u << kHiddenLayer));
    Box("Hidden", Vector3f(0, 0, 3), Vector3f(1, 1, 1), false, kHiddenLayer);
    Box("Shown", Vector3f(0, 0, 6), Vector3f(1, 1, 1), false);
    raycaster->set_eventMask(OrvelEngine::LayerMask::FromInt(-1));
    EXPECT_EQ(raycaster->get_effectiveEventMask(), int32_t(~(1u << kHiddenLayer)));
    raycaster->Raycast(pointer.Get(), results.Get());
    ASSERT_EQ(results->get_Count(), 1);
    EXPECT_EQ(results->get_Item(0).get_hitObject()->get_name()->ToUtf8(), "Shown");

    // The event mask narrows further: nothing left.
    raycaster->set_eventMask(OrvelEngine::LayerMask::FromInt(1 << kHiddenLayer));
    results->Clear();
    raycaster->Raycast(pointer.Get(), results.Get());
    EXPECT_EQ(results->get_Count(), 0);
}

TEST_F(UiPhysicsRaycasterTest, WithoutAnyCameraThereIsNoHitAndTheFarthestDepth)
{
    // The raycaster brings its required camera; taking it away leaves no camera at all (none is the main one).
    ::Camera* camera = nullptr;
    Ref<UiPhysicsRaycaster> raycaster = RaycastingCamera<UiPhysicsRaycaster>(~0u, &camera);
    Orvel::DestroyObjectFully(camera, true);
    Box("Ahead", Vector3f(0, 0, 3), Vector3f(1, 1, 1), false);
    EXPECT_EQ(raycaster->get_eventCamera(), nullptr);
    EXPECT_EQ(raycaster->get_depth(), 16777215);
    EXPECT_EQ(raycaster->get_effectiveEventMask(), -1);
    raycaster->Raycast(pointer.Get(), results.Get());
    EXPECT_EQ(results->get_Count(), 0);
}

TEST_F(UiPhysicsRaycasterTest, APointerForgetsTheCameraOfADestroyedRaycaster)
{
    ::Camera* camera = nullptr;
    Ref<UiPhysicsRaycaster> raycaster = RaycastingCamera<UiPhysicsRaycaster>(~0u, &camera);
    Box("Ahead", Vector3f(0, 0, 3), Vector3f(1, 1, 1), false);
    raycaster->Raycast(pointer.Get(), results.Get());
    ASSERT_EQ(results->get_Count(), 1);
    pointer->set_pointerCurrentRaycast(results->get_Item(0));
    EXPECT_EQ(pointer->get_hoverCamera().Get(), Wrapper<OrvelEngine::Camera>(camera).Get());
    EXPECT_EQ(pointer->get_pressCamera(), nullptr);
    Orvel::DestroyObjectFully(camera->GetGameObjectPtr(), false);
    EXPECT_EQ(pointer->get_hoverCamera(), nullptr);
    EXPECT_FALSE(pointer->get_pointerCurrentRaycast().get_IsValid());
}

class UiPhysics2DRaycasterTest : public UiPhysicsRaycasterTest
{
protected:
    void SetUp() override
    {
        UiPhysicsRaycasterTest::SetUp();
        settings = static_cast<Physics2DSettings*>(
            ::Object::CreateObjectByClassID(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->Reset();
        SetGlobalManager(kPhysics2DSettings, settings);
        settings->FinishLoad(0);
    }
    void TearDown() override
    {
        UiPhysicsRaycasterTest::TearDown();
        SetGlobalManager(kPhysics2DSettings, nullptr);
        DeleteObjectImmediately(settings);
        Physics2DManager::RecreateEmptyWorld();
    }
    Physics2DSettings* settings = nullptr;
};

TEST_F(UiPhysics2DRaycasterTest, AHitWithoutARendererSortsAtLayerAndOrderZero)
{
    // The 2D ray runs along the camera's view direction reduced to the plane: aimed up and to the right.
    ::Camera* camera = nullptr;
    Ref<UiPhysics2DRaycaster> raycaster = RaycastingCamera<UiPhysics2DRaycaster>(~0u, &camera);
    camera->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, 0));
    camera->GetGameObjectPtr()->GetTransform()->SetRotation(Quaternionf(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    Orvel::GameObject* target = NewGameObject("Flat", true);
    target->GetTransform()->SetPosition(Vector3f(4, 0, 0));
    auto* box = static_cast<BoxCollider2D*>(
        ::Object::CreateObjectByClassID(BoxCollider2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    box->Reset();
    target->AttachComponent(*box);
    Step(1);
    raycaster->Raycast(pointer.Get(), results.Get());
    ASSERT_EQ(results->get_Count(), 1);
    const UiRaycastResult hit = results->get_Item(0);
    EXPECT_EQ(hit.get_hitObject().Get(), Wrapper<OrvelEngine::GameObject>(target).Get());
    EXPECT_EQ(hit.sortingLayer, 0);
    EXPECT_EQ(hit.sortingOrder, 0);
    EXPECT_EQ(hit.index, 0.0f);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);  // camera to the hit transform
    EXPECT_EQ(hit.worldPosition.z, 0.0f);
    EXPECT_NEAR(hit.worldPosition.x, 3.5f, 1e-3f);
}
} // namespace
} // namespace physicsbindingtest
