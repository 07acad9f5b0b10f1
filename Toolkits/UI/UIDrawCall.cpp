#include "Toolkits/UI/UIDrawCall.h"

#include <climits>
#include <cstring>
#include <string>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;
using IndexArray = managed::Array<int32_t>;

ORVEL_DEFINE_ENUM(UIDrawCall::ClipKind, "Assembly-CSharp.dll", "", "UIDrawCall/ClipKind");
ORVEL_DEFINE_CLASS(UIDrawCall, MonoBehaviour, "Assembly-CSharp.dll", "", "UIDrawCall") {}

namespace
{
bool UIDrawCallLive(Object* object)
{
    return Object::op_Implicit(object);
}

// The same bits: the values a set stores, not the engine's tolerant comparisons.
template <typename T>
bool UIDrawCallSameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

const char* UIDrawCallClipName(UIDrawCall::ClipKind kind)
{
    switch (kind)
    {
    case UIDrawCall::ClipKind::None:
        return "None";
    case UIDrawCall::ClipKind::BasicClip:
        return "BasicClip";
    case UIDrawCall::ClipKind::VariantClip:
        return "VariantClip";
    case UIDrawCall::ClipKind::FeatheredClip:
        return "FeatheredClip";
    default:
        return "ConstrainOnly";
    }
}

void UIDrawCallEraseAll(std::string& text, const std::string& part)
{
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part))
        text.erase(at, part.size());
}

void UIDrawCallLogError(const std::string& text)
{
    Ref<System::String> message = System::String::New(text.c_str());
    Debug::LogError(message.Get());
}

PexaList<UIDrawCall>* UIDrawCallPool(Ref<PexaList<UIDrawCall>>& slot)
{
    if (!slot)
        slot = managed::New<PexaList<UIDrawCall>>();
    return slot.Get();
}
} // namespace

void UIDrawCall::Ctor()
{
    firstDepth = INT_MAX;
    lastDepth = INT_MIN;
    rebuildRequested = true;
    clipChanged = true;
    queue = 3000;
}

// ---- Properties ----

void UIDrawCall::set_sourceMaterial(Material* value)
{
    if (baseMaterial.Get() == value)
        return;
    baseMaterial = value;
    rebuildRequested = true;
}

void UIDrawCall::set_shader(Shader* value)
{
    if (shaderValue.Get() == value)
        return;
    shaderValue = value;
    rebuildRequested = true;
}

// A texture change never rebuilds the material.
void UIDrawCall::set_mainTexture(Texture* value)
{
    texture = value;
    if (UIDrawCallLive(dynamicMaterial.Get()))
        dynamicMaterial->set_mainTexture(value);
}

void UIDrawCall::set_clipping(ClipKind value)
{
    if (clipKind == value)
        return;
    clipKind = value;
    clipChanged = true;
}

void UIDrawCall::set_renderQueue(int32_t value)
{
    if (queue == value)
        return;
    queue = value;
    if (UIDrawCallLive(dynamicMaterial.Get()))
        dynamicMaterial->set_renderQueue(value);
}

int32_t UIDrawCall::get_effectiveRenderQueue()
{
    return UIDrawCallLive(dynamicMaterial.Get()) ? dynamicMaterial->get_renderQueue() : queue;
}

int32_t UIDrawCall::get_triangleCount()
{
    return UIDrawCallLive(mesh.Get()) ? triangles : 0;
}

PexaList<UIDrawCall>* UIDrawCall::get_activeList()
{
    return UIDrawCallPool(activeDrawCalls);
}

PexaList<UIDrawCall>* UIDrawCall::get_inactiveList()
{
    return UIDrawCallPool(inactiveDrawCalls);
}

// ---- Upload ----

void UIDrawCall::UploadGeometry(PexaList<Vector3>* verts, PexaList<Vector3>* normals, PexaList<Vector4>* tangents,
                                PexaList<Vector2>* uvs, PexaList<Color32>* colors)
{
    managed::NullCheck(verts);
    managed::NullCheck(uvs);
    managed::NullCheck(colors);
    Ref<GameObject> go = get_gameObject();
    const int32_t n = verts->size;
    if (n <= 0 || uvs->size != n || colors->size != n || n % 4 != 0 || (normals != nullptr) != (tangents != nullptr) ||
        (normals != nullptr && (normals->size != n || tangents->size != n)))
    {
        if (UIDrawCallLive(filter.Get()))
        {
            Ref<Mesh> shown = filter->get_sharedMesh();
            if (UIDrawCallLive(shown.Get()))
                shown->Clear();
        }
        UIDrawCallLogError("UIDrawCall: the batch's buffers do not hold whole quads of matching sizes (" +
                           std::to_string(n) + " vertices)");
        return;
    }
    if (!UIDrawCallLive(filter.Get()))
        filter = go->GetComponent<MeshFilter>();
    if (!UIDrawCallLive(filter.Get()))
        filter = go->AddComponent<MeshFilter>();

    if (n >= kVertexLimit)
    {
        triangles = 0;
        Ref<Mesh> shown = filter->get_sharedMesh();
        if (UIDrawCallLive(shown.Get()))
            shown->Clear();
        UIDrawCallLogError("UIDrawCall: too many vertices in one batch (" + std::to_string(n) + ")");
    }
    else
    {
        const int32_t indexCount = n / 2 * 3;
        bool setIndices = !indices || indices->get_Length() != indexCount;
        if (!UIDrawCallLive(mesh.Get()))
        {
            mesh = managed::New<Mesh>();
            mesh->set_hideFlags(4);
            Ref<System::String> name =
                UIDrawCallLive(baseMaterial.Get()) ? baseMaterial->get_name() : System::String::New(kDefaultMeshName);
            mesh->set_name(name.Get());
            mesh->MarkDynamic();
            setIndices = true;
        }
        const int32_t capacity = verts->Capacity();
        const bool mismatched = uvs->Capacity() != capacity || colors->Capacity() != capacity ||
                                (normals != nullptr && (normals->Capacity() != capacity || tangents->Capacity() != capacity));
        const bool fixedQueue = UIDrawCallLive(panel.Get()) && panel->queueMode != PexaQueueMode::Auto &&
                                (!UIDrawCallLive(mesh.Get()) || mesh->get_vertexCount() != capacity);
        bool trimmed = false;
        triangles = n / 2;
        if (mismatched || fixedQueue || 2 * n < capacity)
        {
            mesh->Clear();
            setIndices = true;
            trimmed = true;
        }
        else if (capacity >= 65001)
        {
            // Too large to hand over whole: exact copies, cleared only when the count changes.
            if (mesh->get_vertexCount() != n)
            {
                mesh->Clear();
                setIndices = true;
            }
        }
        if (trimmed || capacity >= 65001)
        {
            mesh->set_vertices(verts->ToArray().Get());
            mesh->set_uv(uvs->ToArray().Get());
            mesh->set_colors32(colors->ToArray().Get());
            if (normals != nullptr)
            {
                mesh->set_normals(normals->ToArray().Get());
                mesh->set_tangents(tangents->ToArray().Get());
            }
        }
        else
        {
            // The lists' own storage, slots past n included: they are never indexed.
            if (mesh->get_vertexCount() != capacity)
            {
                mesh->Clear();
                setIndices = true;
            }
            mesh->set_vertices(verts->buffer.Get());
            mesh->set_uv(uvs->buffer.Get());
            mesh->set_colors32(colors->buffer.Get());
            if (normals != nullptr)
            {
                mesh->set_normals(normals->buffer.Get());
                mesh->set_tangents(tangents->buffer.Get());
            }
        }
        if (setIndices)
        {
            indices = CachedTriangleIndices(n, indexCount);
            mesh->set_triangles(indices.Get());
        }
        if (trimmed || !skipBoundsUpdate)
            mesh->RecalculateBounds();
        filter->set_sharedMesh(mesh.Get());
    }
    if (!UIDrawCallLive(meshRenderer.Get()))
    {
        Ref<Component> found = go->GetComponent<Renderer>();
        meshRenderer = managed::As<Renderer>(found);
    }
    if (!UIDrawCallLive(meshRenderer.Get()))
    {
        Ref<System::String> rendererName = System::String::New("MeshRenderer");
        Ref<Component> added = go->AddComponent(rendererName.Get());
        meshRenderer = managed::As<Renderer>(added);
    }
    RefreshMaterials();
}

Ref<IndexArray> UIDrawCall::CachedTriangleIndices(int32_t vertexCount, int32_t indexCount)
{
    if (!indexCache)
        indexCache = managed::New<System::Collections::Generic::List<IndexArray>>(10);
    for (int32_t i = 0; i < indexCache->get_Count(); ++i)
    {
        Ref<IndexArray> cached = indexCache->get_Item(i);
        if (cached->get_Length() == indexCount)
            return cached;
    }
    Ref<IndexArray> fresh = IndexArray::New(indexCount);
    int32_t at = 0;
    for (int32_t v = 0; v < vertexCount && at + 6 <= indexCount; v += 4)
    {
        int32_t* out = fresh->Data() + at;
        out[0] = v;
        out[1] = v + 1;
        out[2] = v + 2;
        out[3] = v + 2;
        out[4] = v + 3;
        out[5] = v;
        at += 6;
    }
    if (indexCache->get_Count() > 10)
        indexCache->RemoveAt(0);
    indexCache->Add(fresh);
    return fresh;
}

// ---- Materials ----

void UIDrawCall::BuildMaterial()
{
    std::string name = kDefaultShaderName;
    if (UIDrawCallLive(shaderValue.Get()))
        name = shaderValue->get_name()->ToUtf8();
    else if (UIDrawCallLive(baseMaterial.Get()))
    {
        Ref<Shader> baseShader = baseMaterial->get_shader();
        if (UIDrawCallLive(baseShader.Get()))
            name = baseShader->get_name()->ToUtf8();
    }
    if (name == kLegacyShaderName)
        name = kDefaultShaderName;
    UIDrawCallEraseAll(name, kFirstClipSuffix);
    UIDrawCallEraseAll(name, kSecondClipSuffix);
    std::string requested = name;
    if (clipKind == ClipKind::VariantClip)
        requested += kFirstClipSuffix;
    else if (clipKind == ClipKind::FeatheredClip)
        requested += kSecondClipSuffix;
    Ref<System::String> requestedName = System::String::New(requested.c_str());
    Ref<Shader> found = Shader::Find(requestedName.Get());
    bool reported = false;
    if (!UIDrawCallLive(found.Get()) && clipKind != ClipKind::None)
    {
        UIDrawCallLogError(name + " shader doesn't have a clipped variant for " + UIDrawCallClipName(clipKind));
        clipKind = ClipKind::None;
        reported = true;
    }
    if (UIDrawCallLive(baseMaterial.Get()))
    {
        dynamicMaterial = managed::New<Material>(baseMaterial.Get());
        dynamicMaterial->set_hideFlags(12);
        dynamicMaterial->CopyPropertiesFromMaterial(baseMaterial.Get());
        if (UIDrawCallLive(found.Get()))
            dynamicMaterial->set_shader(found.Get());
        return;
    }
    // No base material: a shader is needed to make one; without the clipped one, the plain one.
    if (!UIDrawCallLive(found.Get()))
    {
        Ref<System::String> plainName = System::String::New(name.c_str());
        found = Shader::Find(plainName.Get());
    }
    if (!UIDrawCallLive(found.Get()))
    {
        if (!reported)
            UIDrawCallLogError("UIDrawCall: no shader named " + name + ", the batch is not drawn");
        dynamicMaterial = nullptr;
        return;
    }
    dynamicMaterial = managed::New<Material>(found.Get());
    dynamicMaterial->set_hideFlags(12);
}

void UIDrawCall::RenewMaterial()
{
    PexaTools::DestroyImmediate(dynamicMaterial.Get());
    dynamicMaterial = nullptr;
    BuildMaterial();
    builtClipKind = clipKind;
    if (!UIDrawCallLive(dynamicMaterial.Get()))
        return;
    dynamicMaterial->set_renderQueue(queue);
    if (UIDrawCallLive(texture.Get()))
        dynamicMaterial->set_mainTexture(texture.Get());
    if (UIDrawCallLive(meshRenderer.Get()))
    {
        Ref<managed::Array<Material>> only = managed::Array<Material>::New(1);
        (*only)[0] = dynamicMaterial;
        meshRenderer->set_sharedMaterials(only.Get());
    }
}

// A missing shader is reported once per rebuild request, not every frame.
void UIDrawCall::RefreshMaterials()
{
    if (rebuildRequested || clipKind != builtClipKind)
    {
        RenewMaterial();
        rebuildRequested = false;
        return;
    }
    if (!UIDrawCallLive(dynamicMaterial.Get()) || !UIDrawCallLive(meshRenderer.Get()))
        return;
    Ref<Material> shown = meshRenderer->get_sharedMaterial();
    if (shown.Get() != dynamicMaterial.Get())
    {
        Ref<managed::Array<Material>> only = managed::Array<Material>::New(1);
        (*only)[0] = dynamicMaterial;
        meshRenderer->set_sharedMaterials(only.Get());
    }
}

void UIDrawCall::OnWillRenderObject()
{
    if (clipChanged)
    {
        clipChanged = false;
        RefreshMaterials();
    }
    if (!UIDrawCallLive(dynamicMaterial.Get()) || clipKind == ClipKind::None || clipKind == ClipKind::ConstrainOnly)
        return;
    const Vector4 r = clipRect;
    dynamicMaterial->set_mainTextureOffset(Vector2(-r.x / r.z, -r.y / r.w));
    dynamicMaterial->set_mainTextureScale(Vector2(1.0f / r.z, 1.0f / r.w));
    Vector2 sharpness(1000.0f, 1000.0f);
    if (clipFeather.x > 0.0f)
        sharpness.x = r.z / clipFeather.x;
    if (clipFeather.y > 0.0f)
        sharpness.y = r.w / clipFeather.y;
    // An interned text: this runs for every clipped draw call on every camera each frame.
    dynamicMaterial->SetColorVector(ORVEL_STR(kSharpnessProperty), Vector4(sharpness.x, sharpness.y, 0.0f, 0.0f));
}

// ---- Pools ----

Ref<UIDrawCall> UIDrawCall::Create(PexaPanel* owner, Material* material, Texture* tex, Shader* shader)
{
    return Create(nullptr, owner, material, tex, shader);
}

Ref<UIDrawCall> UIDrawCall::Create(System::String* name, PexaPanel* owner, Material* material, Texture* tex, Shader* shader)
{
    managed::NullCheck(owner);
    Ref<UIDrawCall> dc = Create(name);
    Ref<GameObject> go = dc->get_gameObject();
    Ref<GameObject> panelObject = owner->get_gameObject();
    go->set_layer(panelObject->get_layer());
    dc->set_clipping(owner->get_clipMode());
    dc->set_sourceMaterial(material);
    dc->set_mainTexture(tex);
    dc->set_shader(shader);
    dc->set_renderQueue(owner->queueBase);
    dc->manager = owner;
    return dc;
}

Ref<UIDrawCall> UIDrawCall::Create(System::String* name)
{
    PexaList<UIDrawCall>* inactive = get_inactiveList();
    PexaList<UIDrawCall>* active = get_activeList();
    if (inactive->size > 0)
    {
        Ref<UIDrawCall> reused = inactive->Pop();
        active->Add(reused);
        Ref<GameObject> go = reused->get_gameObject();
        if (name != nullptr)
            go->set_name(name);
        PexaTools::SetActive(go.Get(), true);
        return reused;
    }
    Ref<System::String> objectName = name != nullptr ? Ref<System::String>(name) : System::String::New("UIDrawCall");
    Ref<GameObject> go = managed::New<GameObject>(objectName.Get());
    Object::DontDestroyOnLoad(go.Get());
    Ref<UIDrawCall> made = go->AddComponent<UIDrawCall>();
    active->Add(made);
    return made;
}

void UIDrawCall::PlaceAt(Vector3 position, Quaternion rotation, Vector3 scale)
{
    Ref<Transform> t = get_transform();
    // Without a parent the local values are what the sets store; under one, the sets go through it.
    const bool root = !t->get_parent();
    if (!root || !UIDrawCallSameBits(t->get_localPosition(), position))
        t->set_position(position);
    if (!root || !UIDrawCallSameBits(rotation, placedRotation) || !UIDrawCallSameBits(t->get_localRotation(), keptRotation))
    {
        t->set_rotation(rotation);
        placedRotation = rotation;
        keptRotation = t->get_localRotation();
    }
    if (!UIDrawCallSameBits(t->get_localScale(), scale))
        t->set_localScale(scale);
}

void UIDrawCall::Destroy(UIDrawCall* dc)
{
    if (!UIDrawCallLive(dc))
        return;
    Ref<UIDrawCall> keep(dc);
    Ref<GameObject> go = dc->get_gameObject();
    if (Application::get_isPlaying())
    {
        if (get_activeList()->Remove(keep))
        {
            PexaTools::SetActive(go.Get(), false);
            get_inactiveList()->Add(keep);
        }
        return;
    }
    get_activeList()->Remove(keep);
    PexaTools::DestroyImmediate(go.Get());
}

void UIDrawCall::ClearAll()
{
    PexaList<UIDrawCall>* active = get_activeList();
    const bool playing = Application::get_isPlaying();
    for (int32_t i = active->size - 1; i >= 0; --i)
    {
        Ref<UIDrawCall> dc = active->buffer->Data()[i];
        if (!UIDrawCallLive(dc.Get()))
            continue;
        Ref<GameObject> go = dc->get_gameObject();
        if (playing)
            PexaTools::SetActive(go.Get(), false);
        else
            PexaTools::DestroyImmediate(go.Get());
    }
    active->Clear();
}

void UIDrawCall::DestroyInactive()
{
    PexaList<UIDrawCall>* inactive = get_inactiveList();
    for (int32_t i = inactive->size - 1; i >= 0; --i)
    {
        Ref<UIDrawCall> dc = inactive->buffer->Data()[i];
        if (!UIDrawCallLive(dc.Get()))
            continue;
        Ref<GameObject> go = dc->get_gameObject();
        PexaTools::DestroyImmediate(go.Get());
    }
    inactive->Clear();
}

void UIDrawCall::DestroyAll()
{
    ClearAll();
    DestroyInactive();
}

int32_t UIDrawCall::Count(PexaPanel* owner)
{
    PexaList<UIDrawCall>* active = get_activeList();
    int32_t count = 0;
    for (int32_t i = 0; i < active->size; ++i)
        if (active->buffer->Data()[i] && active->buffer->Data()[i]->manager.Get() == owner)
            ++count;
    return count;
}

// ---- Engine messages ----

void UIDrawCall::OnEnable()
{
    rebuildRequested = true;
}

void UIDrawCall::OnDisable()
{
    firstDepth = INT_MAX;
    lastDepth = INT_MIN;
    panel = nullptr;
    manager = nullptr;
    baseMaterial = nullptr;
    texture = nullptr;
    PexaTools::DestroyImmediate(dynamicMaterial.Get());
    dynamicMaterial = nullptr;
}

void UIDrawCall::OnDestroy()
{
    PexaTools::DestroyImmediate(mesh.Get());
}
