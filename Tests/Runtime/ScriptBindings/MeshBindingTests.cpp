// Script-side meshes, mesh filters and renderers over their native bodies: the vertex limit and its
// message, the readability rule, triangles and submeshes, the filter's own copy, material slots and the
// 16-bit sorting order.
#include <string>
#include <vector>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/MeshSkinWeights.h"
#include "ScriptAPI/Renderer.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using bindingtest::RaisedText;

template <class T>
Ref<T> MeshTestWrapper(Object* object)
{
    return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(object)));
}

template <class T>
T* MeshTestNative(const Ref<Script::Object>& wrapper)
{
    return ScriptingObjectToNative<T>(reinterpret_cast<ScriptingObjectPtr>(wrapper.Get()));
}

Ref<managed::Array<Script::Vector3>> MeshTestVertices(int32_t count)
{
    Ref<managed::Array<Script::Vector3>> vertices = managed::Array<Script::Vector3>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*vertices)[i] = Script::Vector3(static_cast<float>(i % 7), static_cast<float>(i % 5), 0.0f);
    return vertices;
}

Ref<managed::Array<int32_t>> MeshTestIndices(std::initializer_list<int32_t> values)
{
    Ref<managed::Array<int32_t>> indices = managed::Array<int32_t>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (int32_t v : values)
        (*indices)[i++] = v;
    return indices;
}

class MeshBindingTest : public scripttest::ScriptComponentTest
{
public:
    Ref<Script::Mesh> NewScriptMesh(const char* name)
    {
        Ref<Script::Mesh> mesh = managed::New<Script::Mesh>();
        {
            const auto argument = System::String::New(name);
            mesh->set_name(argument);
        }
        return mesh;
    }
    // A game object with a filter and a mesh renderer, as the renderer's script wrapper.
    Orvel::GameObject* NewDrawn(const char* name)
    {
        const char* const components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
        return Orvel::CreateGameObjectWithComponents(name, components);
    }
    static Orvel::Material* NewNativeMaterial(const char* name)
    {
        Orvel::Material* material = Orvel::Material::CreateMaterial(nullptr, 0);
        material->SetName(name);
        return material;
    }
};

TEST_F(MeshBindingTest, VertexLimitReadabilityAndTriangles)
{
    Ref<Script::Mesh> mesh = NewScriptMesh("M");
    Mesh* native = MeshTestNative<Mesh>(mesh);
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(native->IsReadable());

    {
        const auto argument = MeshTestVertices(65535);
        mesh->set_vertices(argument);
    }
    EXPECT_EQ(mesh->get_vertexCount(), 65535);
    {
        const auto argument = MeshTestVertices(65536);
        mesh->set_vertices(argument);
    }
    EXPECT_EQ(log.Count("Mesh.vertices is too large. A mesh may not have more than 65000 vertices."), 1u);
    EXPECT_EQ(mesh->get_vertexCount(), 65535);

    // Triangles over two submeshes: set_triangles folds them into one, SetTriangles keeps the count.
    {
        const auto argument = MeshTestVertices(4);
        mesh->set_vertices(argument);
    }
    mesh->set_subMeshCount(2);
    EXPECT_EQ(native->GetSubMeshCount(), 2u);
    {
        const auto argument = MeshTestIndices({0, 1, 2});
        mesh->SetTriangles(argument, 1);
    }
    EXPECT_EQ(native->GetSubMeshCount(), 2u);
    for (int32_t submesh : {-1, 2})
    {
        SCOPED_TRACE(submesh);
        const size_t before = log.Count("Failed setting triangles. Submesh index is out of bounds.");
        {
            const auto argument = MeshTestIndices({0, 1, 2});
            mesh->SetTriangles(argument, submesh);
        }
        EXPECT_EQ(log.Count("Failed setting triangles. Submesh index is out of bounds."), before + 1);
    }
    {
        const auto argument = MeshTestIndices({0, 1, 2, 0, 2, 3});
        mesh->set_triangles(argument);
    }
    EXPECT_EQ(native->GetSubMeshCount(), 1u);
    EXPECT_EQ(native->GetTotalIndexCount(), 6u);

    // A null channel array drops the channel.
    Ref<managed::Array<Script::Vector3>> normals = MeshTestVertices(4);
    mesh->set_normals(normals);
    EXPECT_NE(native->GetAvailableChannels() & (1u << kShaderChannelNormal), 0u);
    mesh->set_normals(nullptr);
    EXPECT_EQ(native->GetAvailableChannels() & (1u << kShaderChannelNormal), 0u);

    // Not readable: edits log with the mesh's name, the rest works silently.
    native->SetIsReadable(false);
    {
        const auto argument = managed::Array<Script::Color32>::New(4);
        mesh->set_colors32(argument);
    }
    EXPECT_EQ(log.Count("Not allowed to access colors on mesh 'M'"), 1u);
    {
        const auto argument = MeshTestVertices(3);
        mesh->set_vertices(argument);
    }
    EXPECT_EQ(log.Count("Not allowed to access vertices on mesh 'M'"), 1u);
    EXPECT_EQ(mesh->get_vertexCount(), 4);
    const size_t logged = log.messages.size();
    mesh->MarkDynamic();
    Script::Bounds box{};
    box.m_Extents = Script::Vector3(1.0f, 2.0f, 3.0f);
    mesh->set_bounds(box);
    EXPECT_FLOAT_EQ(mesh->get_bounds().m_Extents.y, 2.0f);
    mesh->Clear();
    EXPECT_EQ(log.messages.size(), logged);
    EXPECT_EQ(mesh->get_vertexCount(), 0);

    // A negative count only logs, even on a destroyed mesh; other calls there raise.
    Script::Object::DestroyImmediate(mesh);
    EXPECT_EQ(RaisedText([&] { mesh->set_subMeshCount(-1); }), "(nothing raised)");
    EXPECT_EQ(log.Count("subMeshCount can't be set to negative value"), 1u);
    EXPECT_EQ(RaisedText([&] { mesh->get_vertexCount(); }), "System.NullReferenceException: ");
}

TEST_F(MeshBindingTest, TheFilterKeepsOneOwnCopyAndStoresWhatItIsGiven)
{
    Orvel::GameObject* drawn = NewDrawn("Filtered");
    Ref<Script::MeshFilter> filter = MeshTestWrapper<Script::MeshFilter>(drawn->QueryComponent<MeshFilter>());
    ASSERT_NE(filter, nullptr);

    // No mesh: an empty one named after the filter.
    Ref<Script::Mesh> made = filter->get_mesh();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_name()->ToUtf8(), "Filtered");

    Ref<Script::Mesh> source = NewScriptMesh("Source");
    {
        const auto argument = MeshTestVertices(3);
        source->set_vertices(argument);
    }
    filter->set_sharedMesh(source);
    Ref<Script::Mesh> own = filter->get_mesh();
    EXPECT_EQ(own->get_name()->ToUtf8(), "Source Instance");
    EXPECT_EQ(filter->get_mesh()->GetInstanceID(), own->GetInstanceID());
    EXPECT_EQ(filter->get_sharedMesh()->GetInstanceID(), own->GetInstanceID());

    // A destroyed mesh's ID is stored as it is; reading it back finds nothing.
    Ref<Script::Mesh> gone = NewScriptMesh("Gone");
    const int32_t goneID = gone->GetInstanceID();
    Script::Object::DestroyImmediate(gone);
    filter->set_sharedMesh(gone);
    EXPECT_EQ(drawn->QueryComponent<MeshFilter>()->GetSharedMesh(), goneID);
    EXPECT_EQ(filter->get_sharedMesh(), nullptr);
}

TEST_F(MeshBindingTest, MaterialSlotsAndSortingOrder)
{
    Orvel::GameObject* drawn = NewDrawn("Drawn");
    Renderer* native = drawn->QueryComponent<Renderer>();
    Ref<Script::Renderer> renderer = MeshTestWrapper<Script::Renderer>(native);
    Orvel::Material* a = NewNativeMaterial("A");
    Orvel::Material* b = NewNativeMaterial("B");
    Ref<Script::Material> scriptA = MeshTestWrapper<Script::Material>(a);
    Ref<Script::Material> scriptB = MeshTestWrapper<Script::Material>(b);

    // On no slots one is made; on three the others stay.
    renderer->set_sharedMaterials(nullptr);
    EXPECT_EQ(native->GetMaterialCount(), 0);
    EXPECT_EQ(renderer->get_sharedMaterial(), nullptr);
    renderer->set_material(scriptA);
    EXPECT_EQ(native->GetMaterialCount(), 1);
    Ref<managed::Array<Script::Material>> three = managed::Array<Script::Material>::New(3);
    (*three)[0] = scriptA;
    (*three)[1] = scriptB;
    (*three)[2] = scriptB;
    renderer->set_sharedMaterials(three);
    renderer->set_material(scriptB);
    EXPECT_EQ(native->GetMaterialCount(), 3);
    EXPECT_EQ(native->GetMaterial(0).GetInstanceID(), b->GetInstanceID());

    EXPECT_EQ(RaisedText([&] { renderer->set_materials(nullptr); }),
              "System.NullReferenceException: material array is null");
    EXPECT_EQ(native->GetMaterialCount(), 3);

    // A destroyed element leaves its slot empty.
    Orvel::Material* doomed = NewNativeMaterial("Doomed");
    Ref<Script::Material> scriptDoomed = MeshTestWrapper<Script::Material>(doomed);
    Script::Object::DestroyImmediate(scriptDoomed);
    Ref<managed::Array<Script::Material>> two = managed::Array<Script::Material>::New(2);
    (*two)[0] = scriptA;
    (*two)[1] = scriptDoomed;
    renderer->set_materials(two);
    EXPECT_EQ(native->GetMaterialCount(), 2);
    EXPECT_EQ(native->GetMaterial(1).GetInstanceID(), 0);

    // `material` makes one copy for this renderer, and gives the same one again.
    Ref<Script::Material> own = renderer->get_material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->GetInstanceID(), scriptA->GetInstanceID());
    EXPECT_EQ(renderer->get_material()->GetInstanceID(), own->GetInstanceID());
    Ref<managed::Array<Script::Material>> all = renderer->get_materials();
    ASSERT_EQ(all->get_Length(), 2);
    EXPECT_EQ((*all)[0]->GetInstanceID(), own->GetInstanceID());

    struct OrderCase
    {
        int32_t set;
        int32_t read;
    };
    for (const OrderCase& c : {OrderCase{70000, 4464}, OrderCase{-1, -1}, OrderCase{32767, 32767}})
    {
        renderer->set_sortingOrder(c.set);
        EXPECT_EQ(renderer->get_sortingOrder(), c.read) << c.set;
    }
    renderer->set_sortingLayerName(nullptr);
    EXPECT_EQ(renderer->get_sortingLayerID(), 0);
}
} // namespace

namespace
{
OrvelEngine::VertexSkinWeights SkinWeightsOf(float w0, int32_t i0, int32_t i1)
{
    OrvelEngine::VertexSkinWeights value{};
    value.w0 = w0;
    value.w1 = 0.25f;
    value.i0 = i0;
    value.i1 = i1;
    return value;
}

TEST(VertexSkinWeightsValue, OperatorToleratesWhatEqualsDoesNotAndTheZeroHashIsZero)
{
    using OrvelEngine::VertexSkinWeights;
    const VertexSkinWeights a = SkinWeightsOf(0.5f, 1, 2);
    const VertexSkinWeights near = SkinWeightsOf(0.5f + 1e-6f, 1, 2);
    managed::Ref<System::Object> boxedNear = managed::Box(near);
    managed::Ref<System::Object> boxedSame = managed::Box(a);
    EXPECT_TRUE(VertexSkinWeights::op_Equality(a, near));
    EXPECT_FALSE(a.Equals(boxedNear.Get()));
    EXPECT_TRUE(a.Equals(boxedSame.Get()));
    EXPECT_FALSE(VertexSkinWeights::op_Equality(a, SkinWeightsOf(0.5f, 2, 1)));
    EXPECT_EQ(VertexSkinWeights{}.GetHashCode(), 0);
}
} // namespace
