#pragma once
// One batch of widget quads: a behaviour on its own object owning a dynamic mesh, the mesh filter
// and renderer that show it, and a material built for the batch's texture, shader and clipping.
// Draw calls are pooled; the index arrays of equal quad counts are shared.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Renderer.h"
#include "Toolkits/UI/PexaList.h"

class PexaPanel;

class UIDrawCall : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UIDrawCall)
public:
    using Vector2 = OrvelEngine::Vector2;
    using Vector3 = OrvelEngine::Vector3;
    using Vector4 = OrvelEngine::Vector4;
    using Color32 = OrvelEngine::Color32;

    enum class ClipKind : int32_t
    {
        None = 0,
        BasicClip = 1,
        VariantClip = 2,
        FeatheredClip = 3,
        ConstrainOnly = 4,
    };
    // The names shipped with the toolkit's shaders.
    static constexpr const char* kDefaultShaderName = "Pexa/Plain Colored";
    static constexpr const char* kLegacyShaderName = "Pexa/Colored";
    static constexpr const char* kFirstClipSuffix = " (Cut)";
    static constexpr const char* kSecondClipSuffix = " (Feathered)";
    static constexpr char kSharpnessProperty[] = "_EdgeRamp";
    static constexpr const char* kDefaultMeshName = "Pexa Batch";
    static constexpr int32_t kVertexLimit = 65000;

    ORVEL_DECLARE_FIELD(firstDepth, int32_t);
    ORVEL_DECLARE_FIELD(lastDepth, int32_t);
    ORVEL_DECLARE_FIELD(manager, managed::Ref<PexaPanel>);
    ORVEL_DECLARE_FIELD(panel, managed::Ref<PexaPanel>);
    ORVEL_DECLARE_FIELD(skipBoundsUpdate, bool);
    ORVEL_DECLARE_FIELD_WITH(baseMaterial, (.Private()), managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD_WITH(texture, (.Private()), managed::Ref<OrvelEngine::Texture>);
    ORVEL_DECLARE_FIELD_WITH(shaderValue, (.Private()), managed::Ref<OrvelEngine::Shader>);
    ORVEL_DECLARE_FIELD_WITH(clipKind, (.Private()), ClipKind);
    ORVEL_DECLARE_FIELD(clipRect, Vector4);
    ORVEL_DECLARE_FIELD(clipFeather, Vector2);
    ORVEL_DECLARE_FIELD_WITH(transformCache, (.Private()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(mesh, (.Private()), managed::Ref<OrvelEngine::Mesh>);
    ORVEL_DECLARE_FIELD_WITH(filter, (.Private()), managed::Ref<OrvelEngine::MeshFilter>);
    ORVEL_DECLARE_FIELD_WITH(meshRenderer, (.Private()), managed::Ref<OrvelEngine::Renderer>);
    ORVEL_DECLARE_FIELD_WITH(dynamicMaterial, (.Private()), managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD_WITH(indices, (.Private()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD_WITH(rebuildRequested, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(clipChanged, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(queue, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(builtClipKind, (.Private()), ClipKind);
    ORVEL_DECLARE_FIELD_WITH(triangles, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD(isDirty, bool);
    // The rotation the last placement gave and the one the transform kept of it (normalised).
    ORVEL_DECLARE_FIELD_WITH(placedRotation, (.NotSerialized()), OrvelEngine::Quaternion);
    ORVEL_DECLARE_FIELD_WITH(keptRotation, (.NotSerialized()), OrvelEngine::Quaternion);

    ORVEL_DECLARE_STATIC_FIELD_WITH(activeDrawCalls, (.Private()), managed::Ref<PexaList<UIDrawCall>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(inactiveDrawCalls, (.Private()), managed::Ref<PexaList<UIDrawCall>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(indexCache, (.Private()),
                                    managed::Ref<System::Collections::Generic::List<managed::Array<int32_t>>>);

    void Ctor();

    OrvelEngine::Material* get_sourceMaterial() { return baseMaterial.Get(); }
    ORVEL_EXPOSE(get_sourceMaterial);
    ORVEL_DECLARE_METHOD(set_sourceMaterial, void(OrvelEngine::Material* value));
    OrvelEngine::Shader* get_shader() { return shaderValue.Get(); }
    ORVEL_EXPOSE(get_shader);
    ORVEL_DECLARE_METHOD(set_shader, void(OrvelEngine::Shader* value));
    OrvelEngine::Texture* get_mainTexture() { return texture.Get(); }
    ORVEL_EXPOSE(get_mainTexture);
    ORVEL_DECLARE_METHOD(set_mainTexture, void(OrvelEngine::Texture* value));
    ClipKind get_clipping() { return clipKind; }
    ORVEL_EXPOSE(get_clipping);
    ORVEL_DECLARE_METHOD(set_clipping, void(ClipKind value));
    int32_t get_renderQueue() { return queue; }
    ORVEL_EXPOSE(get_renderQueue);
    ORVEL_DECLARE_METHOD(set_renderQueue, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_effectiveRenderQueue, int32_t());
    OrvelEngine::Material* get_ownMaterial() { return dynamicMaterial.Get(); }
    ORVEL_EXPOSE(get_ownMaterial);
    ORVEL_DECLARE_METHOD(get_triangleCount, int32_t());
    bool get_isClipped() { return clipKind != ClipKind::None; }
    ORVEL_EXPOSE(get_isClipped);
    ORVEL_DECLARE_STATIC_METHOD(get_activeList, PexaList<UIDrawCall>*());
    ORVEL_DECLARE_STATIC_METHOD(get_inactiveList, PexaList<UIDrawCall>*());

    ORVEL_DECLARE_METHOD(UploadGeometry, void(PexaList<Vector3>* verts, PexaList<Vector3>* normals, PexaList<Vector4>* tangents,
                                              PexaList<Vector2>* uvs, PexaList<Color32>* colors));
    static managed::Ref<UIDrawCall> Create(PexaPanel* panel, OrvelEngine::Material* material, OrvelEngine::Texture* texture,
                                           OrvelEngine::Shader* shader);
    ORVEL_EXPOSE_AS(Create, managed::Ref<UIDrawCall> (*)(PexaPanel*, OrvelEngine::Material*, OrvelEngine::Texture*,
                                                         OrvelEngine::Shader*));
    static managed::Ref<UIDrawCall> Create(System::String* name, PexaPanel* panel, OrvelEngine::Material* material,
                                           OrvelEngine::Texture* texture, OrvelEngine::Shader* shader);
    ORVEL_EXPOSE_AS(Create, managed::Ref<UIDrawCall> (*)(System::String*, PexaPanel*, OrvelEngine::Material*,
                                                         OrvelEngine::Texture*, OrvelEngine::Shader*));
    static managed::Ref<UIDrawCall> Create(System::String* name);
    ORVEL_EXPOSE_AS(Create, managed::Ref<UIDrawCall> (*)(System::String*));
    // Puts the draw call's object where its panel shows it (world position and rotation, local scale),
    // setting only what would change: a set notifies the transform's components whatever it stores, and a
    // panel places its draw calls every frame, mostly where they already are.
    void PlaceAt(OrvelEngine::Vector3 position, OrvelEngine::Quaternion rotation, OrvelEngine::Vector3 scale);
    ORVEL_DECLARE_STATIC_METHOD(Destroy, void(UIDrawCall* dc));
    ORVEL_DECLARE_STATIC_METHOD(ClearAll, void());
    ORVEL_DECLARE_STATIC_METHOD(DestroyInactive, void());
    ORVEL_DECLARE_STATIC_METHOD(DestroyAll, void());
    ORVEL_DECLARE_STATIC_METHOD(Count, int32_t(PexaPanel* panel));
    ORVEL_DECLARE_STATIC_METHOD(CachedTriangleIndices, managed::Ref<managed::Array<int32_t>>(int32_t vertexCount, int32_t indexCount));

    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(OnWillRenderObject, void());

private:
    void BuildMaterial();
    void RenewMaterial();
    void RefreshMaterials();
};
ORVEL_DECLARE_ENUM(UIDrawCall::ClipKind);
