#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/TagManager.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using namespace renderingtest;

namespace
{
using RendererTest = RenderingTest;

std::vector<uint32_t> RendererTestSubsets(const TestRenderer& renderer)
{
    return std::vector<uint32_t>(renderer.GetSubsetIndices().begin(), renderer.GetSubsetIndices().end());
}
} // namespace

TEST_F(RendererTest, LightmapIndexOutsideTheByteBecomesNone)
{
    struct Case
    {
        int index;
        int stored;
        bool error;
    };
    const Case cases[] = {{-1, 255, false}, {300, 255, true}, {-2, 255, true}, {0, 0, false}, {253, 253, false},
                          {255, 255, false}};
    TestRenderer* renderer = NewRenderer();
    for (const Case& c : cases)
    {
        messages.clear();
        renderer->SetLightmapIndex(c.index);
        EXPECT_EQ(renderer->GetLightmapIndexRaw(), c.stored) << c.index;
        EXPECT_EQ(Logged("Lightmap index must be less than 256"), c.error) << c.index;
    }
    renderer->SetLightmapIndex(253);
    EXPECT_TRUE(renderer->IsLightmapped());
    renderer->SetLightmapIndex(254);
    EXPECT_FALSE(renderer->IsLightmapped());
    EXPECT_TRUE(renderer->HasLightmapIndex());
}

TEST_F(RendererTest, SortingKeyHoldsTheOrderAboveTheLayerIndex)
{
    auto* tags = static_cast<Orvel::TagManager*>(
        Object::CreateObjectByClassID(Orvel::TagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ObjectBodyWriter body;
    body.Int32(0);
    for (int i = 0; i < 32; ++i)
        body.String("");
    body.Int32(4);
    const char* const names[] = {"Default", "Back", "Middle", "Front"};
    for (uint32_t i = 0; i < 4; ++i)
        body.String(names[i]).UInt32Value(i).UInt32Value(i == 0 ? 0 : 100 + i);
    ReadObjectFromMemory(*tags, body.Bytes(), 0);
    SetGlobalManager(kTagManager, tags);

    TestRenderer* renderer = NewRenderer();
    renderer->SetSortingLayerID(103);
    renderer->SetSortingOrder(-1);
    EXPECT_EQ(static_cast<uint32_t>(renderer->GetSortingKey()), 0xFFFF0003u);
    EXPECT_EQ(renderer->GetSortingLayerID(), 103u);
    renderer->SetSortingLayerName("Back");
    EXPECT_EQ(renderer->GetSortingLayerIndex(), 1);
    renderer->SetSortingLayerID(999); // unknown: index 0
    EXPECT_EQ(renderer->GetSortingLayerIndex(), 0);
    EXPECT_EQ(renderer->GetSortingLayerID(), 0u);
    SetGlobalManager(kTagManager, nullptr);
    DeleteObjectImmediately(tags);
}

TEST_F(RendererTest, SubsetIndicesFollowTheMaterials)
{
    TestRenderer* renderer = NewRenderer();
    EXPECT_EQ(renderer->GetMaterialCount(), 1); // reset gives one slot
    renderer->SetMaterialCount(2);
    EXPECT_EQ(renderer->GetSubsetIndex(2), 2); // no subsets: the index itself
    renderer->SetSubsetIndex(0, 0);
    EXPECT_EQ(RendererTestSubsets(*renderer), (std::vector<uint32_t>{0, 1}));
    renderer->SetMaterialCount(3);
    EXPECT_EQ(RendererTestSubsets(*renderer), (std::vector<uint32_t>{0, 1, 2}));
    // Outside the array: ignored, but an empty array still becomes explicit.
    renderer->ClearSubsetIndices();
    renderer->SetSubsetIndex(7, 5);
    EXPECT_EQ(RendererTestSubsets(*renderer), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(renderer->GetSubsetIndex(7), 7); // never read past the array
    // Materials outside the count are not written.
    renderer->SetMaterial(PPtr<Orvel::Material>(42), 3);
    renderer->SetMaterial(PPtr<Orvel::Material>(42), -1);
    EXPECT_EQ(renderer->GetMaterialCount(), 3);
    renderer->SetMaterial(PPtr<Orvel::Material>(42), 2);
    EXPECT_EQ(renderer->GetMaterial(2).GetInstanceID(), 42);
    EXPECT_EQ(renderer->GetMaterial(3).GetInstanceID(), 0);
}

TEST_F(RendererTest, EnablingAndActivationQueueTheRendererOnce)
{
    Renderer::UpdatePendingRenderers();
    TestRenderer* renderer = NewRenderer();
    EXPECT_TRUE(renderer->IsInPendingList());
    renderer->SetEnabled(false);
    renderer->SetEnabled(true);
    renderer->GetGameObjectPtr()->SetActive(false);
    EXPECT_FALSE(renderer->IsInPendingList()); // leaving takes effect at once
    renderer->GetGameObjectPtr()->SetActive(true);
    renderer->SetVisible(true);
    EXPECT_EQ(Renderer::CountPendingRenderers(), 1);
    Renderer::UpdatePendingRenderers();
    EXPECT_EQ(renderer->updates, 1);
    EXPECT_EQ(Renderer::CountPendingRenderers(), 0);
}

TEST_F(RendererTest, ARendererQueuingItselfIsUpdatedOncePerCall)
{
    Renderer::UpdatePendingRenderers();
    TestRenderer* busy = NewRenderer();
    TestRenderer* quiet = NewRenderer();
    busy->requeueFromUpdate = true;
    Renderer::UpdatePendingRenderers();
    EXPECT_EQ(busy->updates, 1);
    EXPECT_EQ(quiet->updates, 1);
    Renderer::UpdatePendingRenderers();
    EXPECT_EQ(busy->updates, 2);
    EXPECT_EQ(quiet->updates, 1);
    // Destroyed while waiting in the detached queue: never reached.
    busy->requeueFromUpdate = false;
    quiet->UpdateListMembership(true);
    DeleteObjectImmediately(quiet);
    Renderer::UpdatePendingRenderers();
    EXPECT_EQ(busy->updates, 3);
}

TEST_F(RendererTest, WorldBoundsFollowTheTransformAndItsScale)
{
    TestRenderer* renderer = NewRenderer();
    renderer->SetLocalBounds(AABB(Vector3f(1, 0, 0), Vector3f(1, 2, 3)));
    Orvel::Transform* transform = renderer->GetGameObjectPtr()->GetTransform();
    transform->SetPosition(Vector3f(10, 0, 0));
    AABB world = renderer->GetWorldAABB();
    EXPECT_FLOAT_EQ(world.GetCenter().x, 11.0f);
    EXPECT_FLOAT_EQ(world.GetExtent().z, 3.0f);
    transform->SetLocalScale(Vector3f(2, 2, 2));
    world = renderer->GetWorldAABB();
    EXPECT_FLOAT_EQ(world.GetCenter().x, 12.0f);
    EXPECT_FLOAT_EQ(world.GetExtent().y, 4.0f);
    EXPECT_FLOAT_EQ(renderer->GetTransformInfo().invScale, 0.5f);
    AABB bounds;
    EXPECT_TRUE(CalculateWorldAABB(*renderer->GetGameObjectPtr(), bounds));
    EXPECT_FLOAT_EQ(bounds.GetExtent().x, 2.0f);
    EXPECT_TRUE(CalculateLocalAABB(*renderer->GetGameObjectPtr(), bounds));
    EXPECT_NEAR(bounds.GetExtent().x, 1.0f, 1e-5f);
    renderer->GetGameObjectPtr()->SetActive(false);
    EXPECT_FALSE(CalculateWorldAABB(*renderer->GetGameObjectPtr(), bounds));
}

TEST_F(RendererTest, PropertyBlockHashFollowsTheValues)
{
    TestRenderer* renderer = NewRenderer();
    EXPECT_EQ(renderer->GetCustomPropertiesHash(), 0u);
    const int id = Vitrail::FastPropertyName("_RendererHashValue").index;
    renderer->GetPropertyBlock().SetFloat(id, 1.0f);
    renderer->ComputeCustomPropertiesHash();
    const uint32_t one = renderer->GetCustomPropertiesHash();
    renderer->GetPropertyBlock().SetFloat(id, 2.0f);
    renderer->ComputeCustomPropertiesHash();
    const uint32_t two = renderer->GetCustomPropertiesHash();
    EXPECT_NE(one, two);
    renderer->GetPropertyBlock().SetFloat(id, 1.0f);
    renderer->ComputeCustomPropertiesHash();
    EXPECT_EQ(renderer->GetCustomPropertiesHash(), one);
    renderer->ClearPropertyBlock();
    EXPECT_EQ(renderer->GetCustomPropertiesHash(), 0u);
}

TEST_F(RendererTest, CustomPropertiesReachOnlyWhatTheSubShaderUses)
{
    auto* shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    shader->SetScriptAndReparse("Shader \"Test/Renderer Tint\" {\n"
                                "  Properties { _RendererTint (\"Tint\", Color) = (1,1,1,1) _RendererUnused (\"U\", Float) = 0 }\n"
                                "  SubShader { Pass { Color [_RendererTint] } }\n"
                                "}\n");
    auto* material = static_cast<Orvel::Material*>(
        Object::CreateObjectByClassID(Orvel::Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    material->Reset();
    material->SetShader(shader);
    const int tint = Vitrail::FastPropertyName("_RendererTint").index;
    const int unused = Vitrail::FastPropertyName("_RendererUnused").index;
    TestRenderer* renderer = NewRenderer();
    const float red[4] = {1, 0, 0, 1};
    renderer->GetPropertyBlock().SetVector(tint, red);
    renderer->GetPropertyBlock().SetFloat(unused, 5.0f);
    renderer->ApplyCustomProperties(*material, shader, 0);
    EXPECT_EQ(material->GetColor(tint).g, 0.0f);
    EXPECT_EQ(material->GetFloat(unused), 0.0f);
    DeleteObjectImmediately(material);
    DeleteObjectImmediately(shader);
}
