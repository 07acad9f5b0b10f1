#include "Toolkits/Skrimkit/Batching/skrimStaticSpriteBatcher.h"

#include <algorithm>
#include <vector>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/MeshFilter.h"
#include "Toolkits/Skrimkit/Fonts/skrimFontData.h"
#include "Toolkits/Skrimkit/Sprites/skrimOwnMesh.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Vector3;

ORVEL_DEFINE_ENUM(skrimBatcherFlags, "Assembly-CSharp-firstpass.dll", "", "skrimBatcherFlags");

ORVEL_DEFINE_CLASS(skrimStaticSpriteBatcher, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimStaticSpriteBatcher")
{
}

namespace
{
constexpr int32_t kOpaqueQueue = 2000;

bool BatcherVectorIsZero(Vector3 v)
{
    return !(v != Vector3(0, 0, 0));
}
} // namespace

void skrimStaticSpriteBatcher::Ctor()
{
    batchFlags = static_cast<int32_t>(skrimBatcherFlags::GenerateCollider);
    batchScale = Vector3(1, 1, 1);
}

void skrimStaticSpriteBatcher::Awake()
{
    Build();
}

void skrimStaticSpriteBatcher::OnDestroy()
{
    if (batchMesh != nullptr)
        OrvelEngine::Object::Destroy(batchMesh.Get());
    if (colliderMesh != nullptr)
        OrvelEngine::Object::Destroy(colliderMesh.Get());
}

void skrimStaticSpriteBatcher::Build()
{
    Ref<skrimStaticSpriteBatcher> keep(this);
    UpgradeData();
    if (batchMesh == nullptr)
    {
        batchMesh = ownmesh::NewMesh();
        Ref<OrvelEngine::GameObject> owner = get_gameObject();
        Ref<OrvelEngine::MeshFilter> filter = owner->GetComponent<OrvelEngine::MeshFilter>();
        managed::NullCheck(filter.Get())->set_sharedMesh(batchMesh.Get());
    }
    else
    {
        batchMesh->Clear(false);
    }
    if (colliderMesh != nullptr)
    {
        OrvelEngine::Object::Destroy(colliderMesh.Get());
        colliderMesh = nullptr;
    }
    if (entries != nullptr && entries->get_Length() > 0)
    {
        SortEntries();
        BuildRenderMesh();
        BuildPhysics();
    }
}

bool skrimStaticSpriteBatcher::CheckFlag(int32_t mask)
{
    return (batchFlags & mask) != 0;
}

void skrimStaticSpriteBatcher::SetFlag(int32_t mask, bool on)
{
    if (CheckFlag(mask) == on)
        return;
    batchFlags = on ? (batchFlags | mask) : (batchFlags & ~mask);
    Build();
}

bool skrimStaticSpriteBatcher::UsesCollection(skrimSpriteCollectionData* other)
{
    return OrvelEngine::Object::op_Equality(legacyCollection.Get(), other);
}

bool skrimStaticSpriteBatcher::UpgradeData()
{
    if (formatVersion == CurrentFormatVersion)
        return false;
    if (BatcherVectorIsZero(batchScale))
        batchScale = Vector3(1, 1, 1);
    Ref<Array<skrimBatchEntry>> list = entries;
    const int32_t count = list != nullptr ? list->get_Length() : 0;
    if (formatVersion < 2)
        for (int32_t i = 0; i < count; ++i)
            managed::NullCheck((*list)[i].Get())->parentIndex = -1;
    if (formatVersion <= 2)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            Ref<skrimBatchEntry> e = managed::NullCheck((*list)[i].Get());
            e->kind = e->spriteId == -1 ? skrimBatchEntryKind::Empty : skrimBatchEntryKind::Sprite;
            if (e->kind == skrimBatchEntryKind::Sprite && e->collection == nullptr)
                e->collection = legacyCollection;
        }
        UpdateMatrices();
        legacyCollection = nullptr;
    }
    formatVersion = CurrentFormatVersion;
    return true;
}

void skrimStaticSpriteBatcher::UpdateMatrices()
{
    Ref<Array<skrimBatchEntry>> list = entries;
    if (list == nullptr)
        return;
    const int32_t count = list->get_Length();
    std::vector<Ref<skrimBatchEntry>> ordered;
    bool anyParent = false;
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<skrimBatchEntry> e = managed::NullCheck((*list)[i].Get());
        anyParent = anyParent || e->parentIndex != -1;
        ordered.push_back(e);
    }
    auto local = [](skrimBatchEntry* e) { return Matrix4x4::TRS(e->localPosition, e->localRotation, e->localScale); };
    if (!anyParent)
    {
        for (const Ref<skrimBatchEntry>& e : ordered)
            e->toBatch = local(e.Get());
        return;
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Ref<skrimBatchEntry>& a, const Ref<skrimBatchEntry>& b) { return a->parentIndex < b->parentIndex; });
    for (const Ref<skrimBatchEntry>& e : ordered)
    {
        const Matrix4x4 parent = e->parentIndex == -1 ? Matrix4x4::get_identity() : (*list)[e->parentIndex]->toBatch;
        e->toBatch = parent * local(e.Get());
    }
}

Ref<OrvelEngine::Material> skrimStaticSpriteBatcher::MaterialFor(skrimBatchEntry* entry)
{
    if (entry->kind == skrimBatchEntryKind::Empty)
        return nullptr;
    if (entry->kind == skrimBatchEntryKind::TextMesh)
    {
        Ref<skrimTextMeshSettings> settings = (*managed::NullCheck(textSettings.Get()))[entry->textSettingsIndex];
        Ref<skrimFontData> font = managed::NullCheck(settings.Get())->fontData;
        return managed::NullCheck(font.Get())->materialInUse;
    }
    Ref<skrimSpriteInfo> def = entry->GetDefinition();
    return def != nullptr ? def->materialInst : nullptr;
}

void skrimStaticSpriteBatcher::SortEntries()
{
    Ref<Array<skrimBatchEntry>> list = entries;
    const int32_t count = list->get_Length();
    std::vector<Ref<skrimBatchEntry>> opaque, other, empty;
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<skrimBatchEntry> e = managed::NullCheck((*list)[i].Get());
        if (!e->get_IsDrawn())
        {
            empty.push_back(e);
            continue;
        }
        Ref<OrvelEngine::Material> m = MaterialFor(e.Get());
        if (m == nullptr || m->get_renderQueue() == kOpaqueQueue)
            opaque.push_back(e);
        else
            other.push_back(e);
    }
    Ref<Array<skrimBatchEntry>> sorted = Array<skrimBatchEntry>::New(count);
    // The index map refuses an entry stored twice (a duplicate key).
    auto newIndex = managed::New<System::Collections::Generic::Dictionary<skrimBatchEntry, int32_t>>();
    int32_t at = 0;
    for (const auto* group : {&opaque, &other, &empty})
        for (const Ref<skrimBatchEntry>& e : *group)
        {
            newIndex->Add(e, at);
            (*sorted)[at++] = e;
        }
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<skrimBatchEntry> e = (*sorted)[i];
        if (e->parentIndex != -1)
        {
            Ref<skrimBatchEntry> parent = (*list)[e->parentIndex];
            e->parentIndex = newIndex->get_Item(parent);
        }
    }
    entries = sorted;
}

Matrix4x4 skrimStaticSpriteBatcher::BatchMatrix(skrimBatchEntry* entry)
{
    return Matrix4x4::Scale(batchScale) * entry->toBatch;
}

int32_t skrimStaticSpriteBatcher::DrawnCount()
{
    Ref<Array<skrimBatchEntry>> list = entries;
    const int32_t count = list != nullptr ? list->get_Length() : 0;
    for (int32_t i = 0; i < count; ++i)
        if (!managed::NullCheck((*list)[i].Get())->get_IsDrawn())
            return i;
    return count;
}
} // namespace Skrimkit
