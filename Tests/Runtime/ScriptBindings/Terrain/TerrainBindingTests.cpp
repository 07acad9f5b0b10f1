// The script-side Terrain over its native instance: the instance made on first use with every setting, getters
// writing a differing field back, the active-terrain list as enabling and disabling leave it, references stored
// as instance IDs, the instance's life with the component, and heights sampled through the script.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Platform/Managed/InternalCalls.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Rendering/TerrainCulling.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "ScriptAPI/Terrain/Terrain.h"
#include "ScriptAPI/Terrain/TerrainCollider.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using bindingtest::RaisedText;

TerrainInstance* NativeOf(Script::Terrain* terrain)
{
    return static_cast<TerrainInstance*>(terrain->m_TerrainInstance);
}

template <class T>
Ref<T> WrapperOf(Object* object)
{
    return managed::Cast<T>(Ref<System::Object>(ScriptingWrapperFor(object)));
}

class TerrainBindingTest : public scripttest::ScriptComponentTest
{
protected:
    void TearDown() override
    {
        // Destroyed as the scene destroys them (disabled, then their instances freed); a terrain that never woke
        // gets no message from the scene, so its instance goes with an explicit OnDestroy.
        for (Ref<Script::Terrain> terrain : m_Terrains)
        {
            if (Script::Object::op_Implicit(terrain))
            {
                Ref<Script::GameObject> gameObject = terrain->get_gameObject();
                Script::Object::DestroyImmediate(gameObject);
            }
            if (terrain->m_TerrainInstance != nullptr)
                terrain->OnDestroy();
        }
        m_Terrains.clear();
        scripttest::ScriptComponentTest::TearDown();
    }

    // A terrain component on a game object of its own; an inactive one has no instance yet.
    Ref<Script::Terrain> NewTerrain(const char* name, bool active)
    {
        Orvel::MonoBehaviour* behaviour = AddScript(Script::Terrain::Class(), name, active);
        Ref<Script::Terrain> terrain = managed::Cast<Script::Terrain>(Ref<System::Object>(behaviour->GetInstance()));
        m_Terrains.push_back(terrain);
        return terrain;
    }

    // A 33 x 33 terrain asset over 100 x 10 x 100, its heights rising evenly along x from 0 to 10.
    static TerrainData* NewTerrainData()
    {
        auto* data = static_cast<TerrainData*>(
            Object::CreateObjectByClassID(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        const int side = 33;
        std::vector<int16_t> heights(size_t(side) * side);
        for (int x = 0; x < side; ++x)
            for (int z = 0; z < side; ++z)
                heights[size_t(x) * side + size_t(z)] = static_cast<int16_t>(32766 * x / (side - 1));
        EXPECT_TRUE(data->GetHeightmap().SetHeights(1, heights, Vector3f(100.0f / (side - 1), 10, 100.0f / (side - 1))));
        std::vector<int32_t> recomputed;
        data->GetHeightmap().RecomputeStalePatches(recomputed);
        return data;
    }

    std::vector<Ref<Script::Terrain>> m_Terrains;
};

TEST_F(TerrainBindingTest, TheFirstReadMakesTheInstanceWithEverySettingAndGettersWriteADifferingFieldBack)
{
    Ref<Script::Terrain> terrain = NewTerrain("Fresh", false);
    ASSERT_EQ(terrain->m_TerrainInstance, nullptr);
    EXPECT_EQ(terrain->get_treeDistance(), 5000.0f);
    TerrainInstance* native = NativeOf(terrain.Get());
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->m_TreeDistance, 5000.0f);
    EXPECT_EQ(native->m_TreeBillboardDistance, 50.0f);
    EXPECT_EQ(native->m_TreeCrossFadeLength, 5.0f);
    EXPECT_EQ(native->m_TreeMaximumFullLODCount, 50);
    EXPECT_EQ(native->m_DetailObjectDistance, 80.0f);
    EXPECT_EQ(native->GetDetailObjectDensity(), 1.0f);
    EXPECT_EQ(native->m_HeightmapPixelError, 5.0f);
    EXPECT_EQ(native->m_BasemapDistance, 1000.0f);
    EXPECT_EQ(native->m_HeightmapMaximumLOD, 0);
    EXPECT_TRUE(native->m_CastShadows);
    EXPECT_EQ(native->GetLightmapIndex(), -1);
    EXPECT_EQ(native->GetLightmapSize(), 1024);
    EXPECT_TRUE(native->m_DrawTreesAndFoliage);
    EXPECT_TRUE(native->m_CollectDetailPatches);
    EXPECT_EQ(native->GetTerrainData(), nullptr);
    EXPECT_EQ(native->GetMaterialTemplate(), nullptr);
    EXPECT_EQ(terrain->get_editorRenderFlags(), 7);
    EXPECT_EQ(terrain->get_nativeInstance(), native);  // made once

    // The instance clamps the density; every read writes the field again and answers it.
    terrain->set_detailObjectDensity(2.0f);
    EXPECT_EQ(terrain->m_DetailObjectDensity, 2.0f);
    EXPECT_EQ(native->GetDetailObjectDensity(), 1.0f);
    EXPECT_EQ(terrain->get_detailObjectDensity(), 2.0f);
    EXPECT_EQ(native->GetDetailObjectDensity(), 1.0f);

    // A field filled without the setter (as scene data fills it) reaches the instance at the next read; a NaN
    // never equals and is written each time.
    terrain->m_BasemapDistance = 120.0f;
    EXPECT_EQ(native->m_BasemapDistance, 1000.0f);
    EXPECT_EQ(terrain->get_basemapDistanceAlias(), 120.0f);
    EXPECT_EQ(native->m_BasemapDistance, 120.0f);
    terrain->m_TreeDistance = std::numeric_limits<float>::quiet_NaN();
    native->m_TreeDistance = 1.0f;
    EXPECT_TRUE(std::isnan(terrain->get_treeDistance()));
    EXPECT_TRUE(std::isnan(native->m_TreeDistance));
    terrain->m_CastShadows = false;
    EXPECT_FALSE(terrain->get_castShadows());
    EXPECT_FALSE(native->m_CastShadows);

    terrain->OffsetLightmapIndex(3);
    EXPECT_EQ(terrain->get_lightmapIndex(), 2);
    EXPECT_EQ(native->GetLightmapIndex(), 2);
    // The instance keeps its own lightmap size whatever is set.
    terrain->set_lightmapSize(256);
    EXPECT_EQ(terrain->get_lightmapSize(), 256);
    EXPECT_EQ(native->GetLightmapSize(), 1024);
}

TEST_F(TerrainBindingTest, ReferencesAreStoredAsInstanceIDsAndAGoneMaterialAsNone)
{
    Ref<Script::Terrain> terrain = NewTerrain("Referencing", false);
    TerrainData* data = NewTerrainData();
    Ref<Script::TerrainData> dataWrapper = WrapperOf<Script::TerrainData>(data);
    ASSERT_NE(dataWrapper, nullptr);
    terrain->set_terrainData(dataWrapper);
    TerrainInstance* native = NativeOf(terrain.Get());
    EXPECT_EQ(native->GetTerrainData(), data);
    EXPECT_EQ(terrain->get_terrainData(), dataWrapper);
    terrain->set_terrainData(nullptr);
    EXPECT_EQ(native->GetTerrainData(), nullptr);
    EXPECT_EQ(terrain->get_terrainData(), nullptr);

    auto* material = static_cast<Orvel::Material*>(
        Object::CreateObjectByClassID(Orvel::Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Ref<Script::Material> materialWrapper = WrapperOf<Script::Material>(material);
    terrain->set_materialTemplate(materialWrapper);
    EXPECT_EQ(native->GetMaterialTemplate(), material);
    Script::Object::DestroyImmediate(materialWrapper);
    terrain->set_materialTemplate(materialWrapper);
    EXPECT_EQ(native->GetMaterialTemplate(), nullptr);
    // The field is a destroyed material, which equals null: nothing differs, nothing is written.
    Ref<Script::Material> kept = terrain->get_materialTemplate();
    EXPECT_TRUE(Script::Object::op_Equality(kept, nullptr));
    Script::Object::DestroyImmediate(dataWrapper);
}

TEST_F(TerrainBindingTest, TheTerrainColliderTakesItsDataFromScriptsAndTheSameDataAgainChangesNothing)
{
    Orvel::GameObject* owner = NewGameObject("Collider Owner", true);
    auto* collider = static_cast<TerrainCollider*>(
        Object::CreateObjectByClassID(TerrainCollider::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    collider->Reset();
    owner->AttachComponent(*collider);
    TerrainData* data = NewTerrainData();
    Ref<Script::TerrainCollider> wrapper = WrapperOf<Script::TerrainCollider>(collider);
    Ref<Script::TerrainData> dataWrapper = WrapperOf<Script::TerrainData>(data);
    ASSERT_NE(wrapper, nullptr);
    wrapper->set_terrainData(dataWrapper);
    EXPECT_EQ(collider->GetTerrainData().GetInstanceID(), data->GetInstanceID());
    const physics::Shape* shape = collider->GetShapeIfExists();
    wrapper->set_terrainData(dataWrapper);
    EXPECT_EQ(collider->GetShapeIfExists(), shape);
    wrapper->set_terrainData(nullptr);
    EXPECT_EQ(collider->GetTerrainData().GetInstanceID(), 0);
    EXPECT_EQ(collider->GetShapeIfExists(), nullptr);
    Script::Object::DestroyImmediate(dataWrapper);
    Ref<Script::GameObject> ownerWrapper = WrapperOf<Script::GameObject>(owner);
    Script::Object::DestroyImmediate(ownerWrapper);
}

TEST_F(TerrainBindingTest, TheActiveTerrainIsTheLatestEnabledThatIsStillEnabled)
{
    ITerrainManager* manager = GetITerrainManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Script::Terrain::get_activeTerrain(), nullptr);
    Ref<managed::Array<Script::Terrain>> none = Script::Terrain::get_activeTerrains();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->get_Length(), 0);

    Ref<Script::Terrain> a = NewTerrain("A", true);
    Ref<Script::Terrain> b = NewTerrain("B", true);
    EXPECT_EQ(Script::Terrain::get_activeTerrain(), b);
    // An additive load tells the components of this script, and only those, to shift their lightmap indices.
    ASSERT_NE(GetLightmapSlots().usesTerrainScript, nullptr);
    EXPECT_TRUE(GetLightmapSlots().usesTerrainScript(ScriptingObjectToNative<Orvel::MonoBehaviour>(a.Get())));
    Orvel::MonoBehaviour* other = AddScript(scripttest::UpdateWithParameterScript::Class(), "Other");
    EXPECT_FALSE(GetLightmapSlots().usesTerrainScript(other));
    b->set_enabled(false);
    EXPECT_EQ(Script::Terrain::get_activeTerrain(), nullptr);
    Ref<managed::Array<Script::Terrain>> left = Script::Terrain::get_activeTerrains();
    ASSERT_EQ(left->get_Length(), 1);
    EXPECT_EQ((*left)[0], a);
    // Enabling again enters no second entry.
    a->OnEnable();
    EXPECT_EQ(Script::Terrain::get_activeTerrain(), a);
    EXPECT_EQ(Script::Terrain::get_activeTerrains()->get_Length(), 1);
    EXPECT_EQ(manager->GetActiveTerrains().size(), 1u);

    // A terrain whose data lost its game object as a user joins again and becomes active; one whose data is
    // gone leaves the list.
    TerrainData* data = NewTerrainData();
    Ref<Script::TerrainData> dataWrapper = WrapperOf<Script::TerrainData>(data);
    b->set_terrainData(dataWrapper);
    b->set_enabled(true);
    Ref<Script::GameObject> bObject = b->get_gameObject();
    EXPECT_TRUE(dataWrapper->HasUser(bObject));
    EXPECT_FALSE(dataWrapper->HasUser(nullptr));
    data->RemoveUser(static_cast<Orvel::GameObject*>(ScriptingObjectToGameObject(bObject.Get())));
    a->OnEnable();
    Script::Terrain::ReattachTerrainData();
    EXPECT_TRUE(dataWrapper->HasUser(bObject));
    EXPECT_EQ(Script::Terrain::get_activeTerrain(), b);
    EXPECT_EQ(Script::Terrain::get_activeTerrains()->get_Length(), 1);  // a has no data: it left
    Script::Object::DestroyImmediate(dataWrapper);
    EXPECT_EQ(RaisedText([&] { dataWrapper->HasUser(bObject); }), "System.NullReferenceException: ");
}

TEST_F(TerrainBindingTest, TheInstanceLivesAndDiesWithTheComponentAndLeavesItsNeighbours)
{
    // Destroying a terrain that was never used makes its instance, disables it and destroys it.
    Ref<Script::Terrain> unused = NewTerrain("Unused", false);
    unused->OnDestroy();
    EXPECT_EQ(unused->m_TerrainInstance, nullptr);
    EXPECT_TRUE(GetITerrainManager()->GetActiveTerrains().empty());

    Ref<Script::Terrain> west = NewTerrain("West", true);
    Ref<Script::Terrain> east = NewTerrain("East", true);
    west->SetNeighbors(nullptr, nullptr, east, nullptr);
    TerrainInstance* westNative = NativeOf(west.Get());
    EXPECT_EQ(westNative->GetRightNeighbor(), NativeOf(east.Get()));
    EXPECT_EQ(westNative->GetLeftNeighbor(), nullptr);
    Ref<Script::GameObject> eastObject = east->get_gameObject();
    Script::Object::DestroyImmediate(eastObject);
    EXPECT_EQ(westNative->GetRightNeighbor(), nullptr);
    EXPECT_EQ(Script::Terrain::get_activeTerrain(), nullptr);
    EXPECT_EQ(Script::Terrain::get_activeTerrains()->get_Length(), 1);

    // A destroyed component asks nothing of its instance: the check returns, Construct raises.
    Ref<Script::Terrain> gone = NewTerrain("Gone", false);
    Ref<Script::GameObject> goneObject = gone->get_gameObject();
    Script::Object::DestroyImmediate(goneObject);
    ORVEL_ICALL(void (*)(Script::Terrain*), "OrvelEngine.Terrain::MakeSureObjectIsAlive()")(gone.Get());
    EXPECT_EQ(RaisedText([&] { gone->get_treeDistance(); }), "System.NullReferenceException: ");
    EXPECT_EQ(gone->m_TerrainInstance, nullptr);
}

TEST_F(TerrainBindingTest, HeightsAndPositionComeFromTheDataUnderTheGameObject)
{
    Ref<Script::Terrain> terrain = NewTerrain("Sloped", false);
    TerrainData* data = NewTerrainData();
    Ref<Script::TerrainData> dataWrapper = WrapperOf<Script::TerrainData>(data);
    terrain->set_terrainData(dataWrapper);
    Ref<Script::GameObject> gameObject = terrain->get_gameObject();
    ScriptingObjectToGameObject(gameObject.Get())->GetTransform()->SetPosition(Vector3f(50, 7, 0));

    EXPECT_EQ(terrain->GetPosition().x, 50.0f);
    EXPECT_EQ(terrain->GetPosition().y, 7.0f);
    // x 100 is halfway across the terrain that starts at 50: half of its 10 units, without its y.
    EXPECT_NEAR(terrain->SampleHeight(Script::Vector3(100, 1000, 30)), 5.0f, 1e-3f);
    EXPECT_NEAR(terrain->SampleHeight(Script::Vector3(50, 0, 90)), 0.0f, 1e-3f);

    // A tree reaches the asset's tree database field for field, seated on the ground, and leaves it by radius.
    data->GetTreeDatabase().GetTreePrototypeList().resize(2);
    Script::TreeInstance tree{};
    tree.position = Script::Vector3(0.75f, 0.9f, 0.25f);
    tree.widthScale = 1.5f;
    tree.heightScale = 2.5f;
    tree.color = Script::Color32(10, 20, 30, 40);
    tree.lightmapColor = Script::Color32(50, 60, 70, 80);
    tree.prototypeIndex = 1;
    terrain->AddTreeInstance(tree);
    std::vector<TreeInstance>& trees = data->GetTreeDatabase().GetInstances();
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees[0].position.x, 0.75f);
    EXPECT_NEAR(trees[0].position.y, 0.75f, 1e-4f);  // the ground's height there, in unit space
    EXPECT_EQ(trees[0].position.z, 0.25f);
    EXPECT_EQ(trees[0].widthScale, 1.5f);
    EXPECT_EQ(trees[0].heightScale, 2.5f);
    uint8_t colours[8];
    std::memcpy(colours, &trees[0].color, 4);
    std::memcpy(colours + 4, &trees[0].lightmapColor, 4);
    EXPECT_EQ(colours[1], 20);
    EXPECT_EQ(colours[7], 80);
    EXPECT_EQ(trees[0].index, 1);
    terrain->RemoveTrees(Script::Vector2(0.75f, 0.5f), 0.1f, -1);
    EXPECT_EQ(trees.size(), 1u);  // (x, z) = (0.75, 0.5) is 0.25 away
    terrain->RemoveTrees(Script::Vector2(0.75f, 0.25f), 0.1f, -1);
    EXPECT_TRUE(trees.empty());
    Script::Object::DestroyImmediate(dataWrapper);
}

TEST_F(TerrainBindingTest, ANewTerrainGameObjectShowsTheDataAndIsTheActiveTerrain)
{
    TerrainData* data = NewTerrainData();
    Ref<Script::TerrainData> dataWrapper = WrapperOf<Script::TerrainData>(data);
    Ref<Script::GameObject> made = Script::Terrain::NewTerrainGameObject(dataWrapper);
    ASSERT_NE(made, nullptr);
    Ref<Script::Terrain> terrain = made->GetComponent<Script::Terrain>();
    ASSERT_NE(terrain, nullptr);
    m_Terrains.push_back(terrain);
    EXPECT_EQ(NativeOf(terrain.Get())->GetTerrainData(), data);
    EXPECT_EQ(Script::Terrain::get_activeTerrain(), terrain);
    EXPECT_TRUE(dataWrapper->HasUser(made));
    // Its terrain collider was given the same data, so the ground is solid at once.
    Ref<Script::TerrainCollider> collider = made->GetComponent<Script::TerrainCollider>();
    ASSERT_NE(collider, nullptr);
    TerrainCollider* nativeCollider = ScriptingObjectToNative<TerrainCollider>(collider.Get());
    ASSERT_NE(nativeCollider, nullptr);
    EXPECT_EQ(nativeCollider->GetTerrainData().GetInstanceID(), data->GetInstanceID());
    Script::Object::DestroyImmediate(made);
    EXPECT_EQ(Script::Terrain::get_activeTerrain(), nullptr);
    EXPECT_FALSE(dataWrapper->HasUser(nullptr));
    Script::Object::DestroyImmediate(dataWrapper);
}

TEST_F(TerrainBindingTest, EveryTerrainStubResolvesToExactlyOneRegisteredCall)
{
    size_t terrainSites = 0;
    for (const managed::InternalCallSite& site : managed::RecordedInternalCallSites())
    {
        if (std::strstr(site.file, "ScriptAPI/") == nullptr)
            continue;
        terrainSites += std::strstr(site.file, "ScriptAPI/Terrain/") != nullptr ? 1 : 0;
        EXPECT_EQ(managed::CountInternalCallMatches(site.signature), 1u) << site.signature;
        EXPECT_TRUE(managed::SameCppSignature(managed::ResolveInternalCallSignature(site.signature), site.callSignature))
            << site.signature;
    }
    EXPECT_GT(terrainSites, 0u);
}
} // namespace
