#include "Toolkits/Skrimkit/TileMap/skrimTileMap.h"

#include <cmath>

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileColliderBuilder.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMapBuilder.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileRenderMeshBuilder.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using System::String;
using System::Collections::Generic::List;
using namespace managed::literals;

namespace
{
constexpr int32_t kPlatformEditorA = 0;
constexpr int32_t kPlatformEditorB = 7;

// Truncation toward zero that stays defined for every float.
int32_t TruncateCell(float v)
{
    return managed::ConvToInt32(double(v));
}
} // namespace

ORVEL_DEFINE_ENUM(skrimTileBuildFlags, "Assembly-CSharp-firstpass.dll", "", "skrimTileBuildFlags");

ORVEL_DEFINE_CLASS(skrimTileMap, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimTileMap")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/TileMap/TileMap"_s);
    });
}

void skrimTileMap::Ctor()
{
    editorText = ""_s;
    width = 128;
    height = 128;
    partitionSizeX = 32;
    partitionSizeY = 32;
    tilePrefabsList = managed::New<PrefabList>();
}

Ref<skrimSpriteCollectionData> skrimTileMap::get_SpriteCollection()
{
    return spriteCollection;
}

void skrimTileMap::set_SpriteCollection(skrimSpriteCollectionData* value)
{
    spriteCollection = Ref<skrimSpriteCollectionData>(value);
}

Ref<skrimSpriteCollectionData> skrimTileMap::get_SpriteCollectionInst()
{
    if (spriteCollection == nullptr)
        return nullptr;
    return spriteCollection->get_Active();
}

bool skrimTileMap::get_InEditMode()
{
    return inEditMode;
}

Ref<Array<skrimTileLayer>> skrimTileMap::get_Layers()
{
    return layers;
}

void skrimTileMap::set_Layers(Array<skrimTileLayer>* value)
{
    layers = Ref<Array<skrimTileLayer>>(value);
}

Ref<skrimTileColorChannel> skrimTileMap::get_ColorChannel()
{
    return colorChannel;
}

void skrimTileMap::set_ColorChannel(skrimTileColorChannel* value)
{
    colorChannel = Ref<skrimTileColorChannel>(value);
}

Ref<GameObject> skrimTileMap::get_PrefabsRoot()
{
    return prefabsRoot;
}

void skrimTileMap::set_PrefabsRoot(GameObject* value)
{
    prefabsRoot = Ref<GameObject>(value);
}

bool skrimTileMap::HasUsableSize()
{
    if (skrimTileLayer::SizeFits(width, height, partitionSizeX, partitionSizeY))
        return true;
    Ref<String> name = get_name();
    OrvelEngine::Debug::LogError(
        bcl::Format(ORVEL_STR("The tile map '{0}' of {1} x {2} cells cannot be cut into chunks of {3} x {4}; it is not built"),
                    name.Get(), width, height, partitionSizeX, partitionSizeY)
            .Get());
    return false;
}

Ref<skrimTileLayer> skrimTileMap::LayerAt(int32_t layer)
{
    if (layers == nullptr || layer < 0 || layer >= layers->get_Length())
        return nullptr;
    return (*layers)[layer];
}

void skrimTileMap::Build(int32_t flags)
{
    Ref<skrimTileMap> keep(this);
    chunksBuilt = 0;
    if (data == nullptr || spriteCollection == nullptr)
        return;
    Ref<skrimSpriteCollectionData> active = get_SpriteCollectionInst();
    if (active == nullptr || !HasUsableSize())
        return;
    const int32_t spriteCount = active->get_Count();
    if (data->tilePrefabs == nullptr)
        data->tilePrefabs = Array<GameObject>::New(spriteCount);
    else if (data->tilePrefabs->get_Length() != spriteCount)
    {
        Ref<Array<GameObject>> resized = Array<GameObject>::New(spriteCount);
        for (int32_t i = 0; i < spriteCount && i < data->tilePrefabs->get_Length(); ++i)
            (*resized)[i] = (*data->tilePrefabs)[i];
        data->tilePrefabs = resized;
    }

    skrimTileMapBuilder::InitDataStore(this);
    active->ResolveMaterialIds();
    const bool force = active->buildKey != spriteCollectionKey || (flags & int32_t(skrimTileBuildFlags::ForceBuild)) != 0;

    Ref<skrimTileMapBuilder::ActiveStates> states = managed::New<skrimTileMapBuilder::ActiveStates>();
    for (Ref<skrimTileLayer> layer : *layers)
        if (layer->layerObject != nullptr)
            states->set_Item(layer, layer->layerObject->get_activeSelf());
    if (force)
        ClearSpawnedInstances();
    skrimTileMapBuilder::CreateRenderData(this, inEditMode, states.Get());
    skrimTileRenderMeshBuilder::Build(this, inEditMode, force);
    if (!inEditMode)
    {
        Ref<skrimSpriteInfo> first = active->get_FirstValidSprite();
        if (first != nullptr && first->physicsKind == skrimPhysicsKind::Physics2D)
            skrimTileColliderBuilder2D::Build(this, force);
        else
            skrimTileColliderBuilder3D::Build(this, force);
        skrimTileMapBuilder::SpawnPrefabs(this, force);
    }
    for (Ref<skrimTileLayer> layer : *layers)
        layer->ClearDirtyFlag();
    if (colorChannel != nullptr)
        colorChannel->ClearDirtyFlag();
    spriteCollectionKey = active->buildKey;
}

void skrimTileMap::ForceBuild()
{
    Build(int32_t(skrimTileBuildFlags::ForceBuild));
}

void skrimTileMap::EndEditMode()
{
    Ref<skrimTileMap> keep(this);
    inEditMode = false;
    SetPrefabsRootActive(true);
    Build(int32_t(skrimTileBuildFlags::ForceBuild));
    if (prefabsRoot != nullptr)
    {
        DestroyMesh(prefabsRoot.Get());
        prefabsRoot = nullptr;
    }
}

void skrimTileMap::SetPrefabsRootActive(bool active)
{
    if (prefabsRoot != nullptr && prefabsRoot->get_activeSelf() != active)
        prefabsRoot->SetActive(active);
}

void skrimTileMap::ClearSpawnedInstances()
{
    if (layers == nullptr)
        return;
    skrimTileMapBuilder::HideTileMapPrefabs(this);
    Ref<List<GameObject>> children = managed::New<List<GameObject>>();
    for (Ref<skrimTileLayer> layer : *layers)
    {
        const int32_t n = layer->ChunkCount();
        for (int32_t i = 0; i < n; ++i)
        {
            Ref<skrimTileSpriteChunk> chunk = (*layer->spriteChannel->chunks)[i];
            if (chunk->chunkObject == nullptr)
                continue;
            Ref<OrvelEngine::Transform> t = chunk->chunkObject->get_transform();
            for (int32_t k = 0; k < t->get_childCount(); ++k)
                children->Add(t->GetChild(k)->get_gameObject().Get());
        }
    }
    for (Ref<GameObject> child : *children)
        DestroyMesh(child.Get());
}

void skrimTileMap::DestroyRenderData()
{
    Ref<skrimTileMap> keep(this);
    if (layers != nullptr)
        for (Ref<skrimTileLayer> layer : *layers)
            if (layer != nullptr)
                layer->DestroyGameData(this);
    if (renderData != nullptr)
    {
        DestroyMesh(renderData.Get());
        renderData = nullptr;
    }
}

void skrimTileMap::OnDestroy()
{
    DestroyRenderData();
}

bool skrimTileMap::UpToDate()
{
    if (spriteCollection == nullptr)
        return true;
    Ref<skrimSpriteCollectionData> active = get_SpriteCollectionInst();
    return active != nullptr && active->buildKey == spriteCollectionKey && !active->instanceMaterials;
}

void skrimTileMap::Awake()
{
    Ref<skrimTileMap> keep(this);
    const bool upToDate = UpToDate();
    const int32_t platform = OrvelEngine::Application::get_platform();
    if (platform != kPlatformEditorA && platform != kPlatformEditorB)
    {
        if (inEditMode)
        {
            Ref<String> name = get_name();
            OrvelEngine::Debug::LogError(
                bcl::Format(ORVEL_STR("The tile map '{0}' was saved in edit mode; it leaves edit mode and is built now"), name.Get())
                    .Get());
            EndEditMode();
            return;
        }
        if (!upToDate)
        {
            ForceBuild();
            return;
        }
    }
    else
    {
        const bool playing = OrvelEngine::Application::get_isPlaying();
        if ((!playing && !upToDate) || (playing && (inEditMode || !upToDate)))
        {
            EndEditMode();
            return;
        }
    }
    if (spriteCollection != nullptr && data != nullptr && renderData == nullptr)
        ForceBuild();
}

bool skrimTileMap::UsesSpriteCollection(skrimSpriteCollectionData* collection)
{
    if (spriteCollection == nullptr)
        return false;
    if (collection == spriteCollection.Get())
        return true;
    Ref<skrimSpriteCollectionData> active = get_SpriteCollectionInst();
    return active != nullptr && collection == active.Get();
}

void skrimTileMap::DestroyMesh(OrvelEngine::Object* target)
{
    if (target != nullptr && OrvelEngine::Object::op_Implicit(target))
        OrvelEngine::Object::DestroyImmediate(target);
}

int32_t skrimTileMap::GetTile(int32_t x, int32_t y, int32_t layer)
{
    Ref<skrimTileLayer> l = LayerAt(layer);
    return l != nullptr ? l->GetTile(x, y) : -1;
}

int32_t skrimTileMap::GetTileFlags(int32_t x, int32_t y, int32_t layer)
{
    Ref<skrimTileLayer> l = LayerAt(layer);
    return l != nullptr ? l->GetTileFlags(x, y) : 0;
}

void skrimTileMap::SetTile(int32_t x, int32_t y, int32_t layer, int32_t tile)
{
    if (Ref<skrimTileLayer> l = LayerAt(layer); l != nullptr)
        l->SetTile(x, y, tile);
}

void skrimTileMap::SetTileFlags(int32_t x, int32_t y, int32_t layer, int32_t flags)
{
    if (Ref<skrimTileLayer> l = LayerAt(layer); l != nullptr)
        l->SetTileFlags(x, y, flags);
}

void skrimTileMap::ClearTile(int32_t x, int32_t y, int32_t layer)
{
    if (Ref<skrimTileLayer> l = LayerAt(layer); l != nullptr)
        l->ClearTile(x, y);
}

Ref<skrimTileInfo> skrimTileMap::GetTileInfoForTileId(int32_t tileId)
{
    return managed::NullCheck(data.Get())->GetTileInfoForSprite(tileId);
}

Vector3 skrimTileMap::GetTilePosition(int32_t x, int32_t y)
{
    skrimTileMapData* d = managed::NullCheck(data.Get());
    const float fx = float(x) + (d->tileType == skrimTileType::Isometric && (y & 1) != 0 ? 0.5f : 0.0f);
    const Vector3 local(fx * d->tileSize.x + d->tileOrigin.x, float(y) * d->tileSize.y + d->tileOrigin.y, 0.0f);
    Ref<OrvelEngine::Transform> t = get_transform();
    return t->get_localToWorldMatrix().MultiplyPoint(local);
}

bool skrimTileMap::GetTileFracAtPosition(Vector3 position, float& x, float& y)
{
    skrimTileMapData* d = managed::NullCheck(data.Get());
    Ref<OrvelEngine::Transform> t = get_transform();
    const Vector3 q = t->get_worldToLocalMatrix().MultiplyPoint(position);
    const float fx = (q.x - d->tileOrigin.x) / d->tileSize.x, fy = (q.y - d->tileOrigin.y) / d->tileSize.y;
    if (d->tileType == skrimTileType::Rectangle)
    {
        x = fx;
        y = fy;
        return fx >= 0.0f && fx < float(width) && fy >= 0.0f && fy < float(height);
    }
    if (d->tileType != skrimTileType::Isometric || d->tileSize.x == 0.0f)
    {
        x = y = 0.0f;
        return false;
    }
    const float a = std::atan2(d->tileSize.y, d->tileSize.x * 0.5f);
    const int32_t k = TruncateCell(fy * 0.5f);
    const float v = fy * 0.5f - float(k);
    const float u = std::fmod(fx, 1.0f);
    float cx = float(TruncateCell(fx)), cy = float(2 * k);
    if (u > 0.5f)
    {
        if (v > 0.5f && a > std::atan2(1.0f - v, 2.0f * (u - 0.5f)))
            cy = float(2 * k + 1);
        else if (v < 0.5f && a > std::atan2(v, 2.0f * (u - 0.5f)))
            cy = float(2 * k - 1);
    }
    else if (u < 0.5f)
    {
        if (v > 0.5f && std::atan2(v - 0.5f, 2.0f * u) > a)
        {
            cy = float(2 * k + 1);
            cx -= 1.0f;
        }
        if (v < 0.5f && a > std::atan2(v, 2.0f * (0.5f - u)))
        {
            cy -= 1.0f;
            cx -= 1.0f;
        }
    }
    x = cx;
    y = cy;
    return cx >= 0.0f && cx < float(width) && cy >= 0.0f && cy < float(height);
}

bool skrimTileMap::GetTileAtPosition(Vector3 position, int32_t& x, int32_t& y)
{
    float fx = 0.0f, fy = 0.0f;
    const bool inside = GetTileFracAtPosition(position, fx, fy);
    x = TruncateCell(fx);
    y = TruncateCell(fy);
    return inside;
}

int32_t skrimTileMap::GetTileIdAtPosition(Vector3 position, int32_t layer)
{
    Ref<skrimTileLayer> l = LayerAt(layer);
    if (l == nullptr)
        return -1;
    int32_t x = 0, y = 0;
    if (!GetTileAtPosition(position, x, y))
        return -1;
    return l->GetTile(x, y);
}

Color skrimTileMap::GetInterpolatedColorAtPosition(Vector3 position)
{
    skrimTileMapData* d = managed::NullCheck(data.Get());
    if (colorChannel == nullptr || colorChannel->IsEmpty())
        return Color::get_white();
    Ref<OrvelEngine::Transform> t = get_transform();
    const Vector3 q = t->get_worldToLocalMatrix().MultiplyPoint(position);
    const int32_t tx = TruncateCell((q.x - d->tileOrigin.x) / d->tileSize.x);
    const int32_t ty = TruncateCell((q.y - d->tileOrigin.y) / d->tileSize.y);
    if (tx < 0 || tx >= width || ty < 0 || ty >= height)
        return colorChannel->clearColor;
    int32_t o = 0;
    Ref<skrimTileColorChunk> chunk = colorChannel->FindChunkAndCoordinate(tx, ty, o);
    const int32_t row = colorChannel->divX + 1;
    if (!colorChannel->HoldsCorners(chunk.Get()) || o < 0 || o + row + 1 >= chunk->colors->get_Length())
        return colorChannel->clearColor;
    const Color c00((*chunk->colors)[o]), c10((*chunk->colors)[o + 1]);
    const Color c01((*chunk->colors)[o + row]), c11((*chunk->colors)[o + row + 1]);
    const float s = (q.x - (float(tx) * d->tileSize.x + d->tileOrigin.x)) / d->tileSize.x;
    const float u = (q.y - (float(ty) * d->tileSize.y + d->tileOrigin.y)) / d->tileSize.y;
    return Color::Lerp(Color::Lerp(c00, c10, s), Color::Lerp(c01, c11, s), u);
}

Ref<skrimTileMap::PrefabList> skrimTileMap::get_TilePrefabsList()
{
    return tilePrefabsList;
}

int32_t skrimTileMap::get_TilePrefabsListCount()
{
    return tilePrefabsList != nullptr ? tilePrefabsList->get_Count() : 0;
}

void skrimTileMap::GetTilePrefabsListItem(int32_t index, int32_t& x, int32_t& y, int32_t& layer, Ref<GameObject>& instance)
{
    Ref<skrimTilePrefabInstance> item = managed::NullCheck(tilePrefabsList.Get())->get_Item(index);
    x = item->x;
    y = item->y;
    layer = item->layer;
    instance = item->instance;
}

void skrimTileMap::SetTilePrefabsList(List<int32_t>* xs, List<int32_t>* ys, List<int32_t>* layerIndices,
                                      List<GameObject>* instances)
{
    managed::NullCheck(instances);
    const int32_t n = instances->get_Count();
    Ref<PrefabList> list = managed::New<PrefabList>(n);
    for (int32_t i = 0; i < n; ++i)
    {
        Ref<skrimTilePrefabInstance> item = managed::New<skrimTilePrefabInstance>();
        item->x = managed::NullCheck(xs)->get_Item(i);
        item->y = managed::NullCheck(ys)->get_Item(i);
        item->layer = managed::NullCheck(layerIndices)->get_Item(i);
        item->instance = instances->get_Item(i);
        list->Add(item.Get());
    }
    tilePrefabsList = list;
}
} // namespace Skrimkit
