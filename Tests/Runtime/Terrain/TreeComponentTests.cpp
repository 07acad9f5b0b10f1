#include <cmath>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/WindZone.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Runtime/Terrain/Tree.h"
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"

using namespace terraintest;

namespace
{
typedef TerrainTest TreeComponentTest;

template <class T>
T* AddTo(Orvel::GameObject& gameObject)
{
    T* component = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    component->Reset();
    gameObject.AttachComponent(*component);
    return component;
}

TEST_F(TreeComponentTest, AStandaloneTreeGetsTheZonesWindInItsOwnSpaceBeforeEachDraw)
{
    // A steady directional zone blowing along +x (its forward turned a quarter about y), strength 2.
    Orvel::GameObject* windObject = NewUser("Wind");
    windObject->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707963f));
    WindZone* zone = AddTo<WindZone>(*windObject);
    zone->m_Mode = 0;
    zone->m_WindMain = 2.0f;
    zone->m_WindTurbulence = 0.5f;
    zone->m_WindPulseMagnitude = 0.0f;

    // The tree is turned the same way.
    Orvel::GameObject* treeObject = NewUser("Tree");
    treeObject->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707963f));
    MeshRenderer* renderer = AddTo<MeshRenderer>(*treeObject);
    Tree* tree = AddTo<Tree>(*treeObject);
    EXPECT_EQ(tree->GetWantedMessages(), kWantsWillRenderMessage);
    EXPECT_NE(treeObject->GetMessageMask() & kWantsWillRenderMessage, 0u);
    // Whatever the block held before is replaced.
    const float stale[4] = {9, 9, 9, 9};
    renderer->GetPropertyBlock().AddVector(Vitrail::FastPropertyName("_Stale").index, stale);
    tree->OnWillRenderObject();
    const RendererPropertyBlock& block = renderer->GetPropertyBlock();
    EXPECT_EQ(block.FindVector(Vitrail::FastPropertyName("_Stale").index), nullptr);
    const float* wind = block.FindVector(Vitrail::FastPropertyName("_Wind").index);
    ASSERT_NE(wind, nullptr);
    // World wind (2, 0, 0) seen from a tree whose +z points along world +x: along its own +z.
    EXPECT_NEAR(wind[0], 0.0f, 1e-5f);
    EXPECT_NEAR(wind[1], 0.0f, 1e-5f);
    EXPECT_NEAR(wind[2], 2.0f, 1e-5f);
    EXPECT_NEAR(wind[3], 0.5f, 1e-5f);
    EXPECT_NE(renderer->GetCustomPropertiesHash(), 0u);
}

TEST_F(TreeComponentTest, WithoutAMeshRendererThereIsNothingToFeed)
{
    Orvel::GameObject* treeObject = NewUser("Bare Tree");
    Tree* tree = AddTo<Tree>(*treeObject);
    tree->OnWillRenderObject(); // no renderer: nothing happens, nothing breaks
    EXPECT_EQ(treeObject->QueryComponent<Renderer>(), nullptr);
}
} // namespace
