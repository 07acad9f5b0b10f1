#include "Toolkits/Skrimkit/TileMap/skrimTileMapBuilder.h"

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Sprites/skrimBuildTools.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using System::String;
using System::Collections::Generic::List;
using namespace managed::literals;

namespace
{
constexpr int32_t kEmptyRawTile = -1;
constexpr float kChunkDepthStep = 0.000001f;

void PlaceLocal(GameObject* object, Vector3 position, int32_t layer)
{
    Ref<Transform> t = object->get_transform();
    t->set_localPosition(position);
    t->set_localRotation(Quaternion::get_identity());
    t->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    object->set_layer(layer);
}

void SetActiveIfDifferent(GameObject* object, bool active)
{
    if (object->get_activeSelf() != active)
        object->SetActive(active);
}

Ref<GameObject> NewChild(String* name, GameObject* parent)
{
    Ref<GameObject> object = managed::New<GameObject>(name);
    Ref<Transform> t = object->get_transform();
    Ref<Transform> p = parent->get_transform();
    t->set_parent(p.Get());
    return object;
}
} // namespace

ORVEL_DEFINE_CLASS(skrimTileMapBuilder, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTileMapBuilder")
{
    c.Abstract();
    c.Sealed();
}

int32_t skrimTileMapBuilder::GetTileFromRawTile(int32_t raw)
{
    return raw == kEmptyRawTile ? kEmptyRawTile : raw & 0x00FFFFFF;
}

bool skrimTileMapBuilder::IsRawTileFlagSet(int32_t raw, int32_t flag)
{
    return raw != kEmptyRawTile && (raw & flag) != 0;
}

void skrimTileMapBuilder::SetRawTileFlag(int32_t& raw, int32_t flag, bool on)
{
    if (raw == kEmptyRawTile)
        return;
    raw = on ? (raw | flag) : (raw & ~flag);
}

void skrimTileMapBuilder::InvertRawTileFlag(int32_t& raw, int32_t flag)
{
    if (raw != kEmptyRawTile)
        raw ^= flag;
}

Vector3 skrimTileMapBuilder::ApplySpriteVertexTileFlags(skrimTileMap* map, bool flipX, bool flipY, bool rot90, Vector3 v)
{
    const Vector2 flat = ApplySpriteVertexTileFlags(map, flipX, flipY, rot90, Vector2(v.x, v.y));
    return Vector3(flat.x, flat.y, v.z);
}

Vector2 skrimTileMapBuilder::ApplySpriteVertexTileFlags(skrimTileMap* map, bool flipX, bool flipY, bool rot90, Vector2 v)
{
    skrimTileMapData* data = managed::NullCheck(managed::NullCheck(map)->data.Get());
    const float cx = data->tileOrigin.x + data->tileSize.x * 0.5f, cy = data->tileOrigin.y + data->tileSize.y * 0.5f;
    float dx = v.x - cx, dy = v.y - cy;
    if (rot90)
    {
        const float turned = -dx;
        dx = dy;
        dy = turned;
    }
    return Vector2(flipX ? cx - dx : cx + dx, flipY ? cy - dy : cy + dy);
}

bool skrimTileMapBuilder::InitDataStore(skrimTileMap* map)
{
    managed::NullCheck(map);
    skrimTileMapData* data = managed::NullCheck(map->data.Get());
    const int32_t n = data->get_NumLayers();
    Ref<Array<skrimTileLayerInfo>> infos = data->get_Layers();
    bool changed = true;
    Ref<Array<skrimTileLayer>> layers = Array<skrimTileLayer>::New(n);
    Ref<Array<skrimTileLayer>> old = map->layers;
    for (int32_t i = 0; i < n; ++i)
    {
        const int32_t hash = (*infos)[i]->hash;
        Ref<skrimTileLayer> found;
        if (old != nullptr)
            for (Ref<skrimTileLayer> layer : *old)
                if (layer != nullptr && layer->hash == hash)
                {
                    found = layer;
                    break;
                }
        if (found == nullptr)
            found = managed::New<skrimTileLayer>(hash, map->width, map->height, map->partitionSizeX, map->partitionSizeY);
        (*layers)[i] = found;
    }
    if (old != nullptr)
    {
        int32_t before = 0, after = 0;
        for (Ref<skrimTileLayer> layer : *old)
            if (layer != nullptr && !layer->IsEmpty())
                ++before;
        for (Ref<skrimTileLayer> layer : *layers)
            if (!layer->IsEmpty())
                ++after;
        changed = before != after;
    }
    map->layers = layers;
    if (map->colorChannel == nullptr)
        map->colorChannel =
            managed::New<skrimTileColorChannel>(map->width, map->height, map->partitionSizeX, map->partitionSizeY);
    return changed;
}

float skrimTileMapBuilder::LayerZ(skrimTileMapData* data, Array<skrimTileLayerInfo>* infos, int32_t layer)
{
    if (data->layersFixedZ)
        return -(*infos)[layer]->z;
    float z = 0.0f;
    for (int32_t i = 1; i <= layer; ++i)
        z -= (*infos)[i]->z;
    return z;
}

Ref<String> skrimTileMapBuilder::ChunkName(int32_t cx, int32_t cy)
{
    return bcl::Format(ORVEL_STR("Chunk {0} {1}"), cy, cx);
}

String* skrimTileMapBuilder::RenderDataSuffix()
{
    return " Render Data"_s;
}

String* skrimTileMapBuilder::PrefabsRootName()
{
    return "Prefabs"_s;
}

void skrimTileMapBuilder::CreateRenderData(skrimTileMap* map, bool editMode, ActiveStates* states)
{
    managed::NullCheck(map);
    skrimTileMapData* data = managed::NullCheck(map->data.Get());
    Ref<Transform> mapTransform = map->get_transform();
    if (map->renderData == nullptr)
    {
        Ref<String> name = map->get_name();
        map->renderData = managed::New<GameObject>(String::Concat(name.Get(), RenderDataSuffix()).Get());
    }
    Ref<Transform> root = map->renderData->get_transform();
    root->set_position(mapTransform->get_position());

    Ref<Array<skrimTileLayerInfo>> infos = data->get_Layers();
    for (int32_t i = 0; i < map->layers->get_Length() && i < infos->get_Length(); ++i)
    {
        Ref<skrimTileLayer> layer = (*map->layers)[i];
        Ref<skrimTileLayerInfo> info = (*infos)[i];
        const bool empty = layer->IsEmpty();
        if (empty && layer->layerObject != nullptr)
        {
            skrimTileMap::DestroyMesh(layer->layerObject.Get());
            layer->layerObject = nullptr;
        }
        else if (!empty && layer->layerObject == nullptr)
            layer->layerObject = NewChild(""_s, map->renderData.Get());
        if (layer->layerObject != nullptr)
        {
            bool remembered = false;
            if (!editMode && states != nullptr && states->TryGetValue(layer, remembered))
                SetActiveIfDifferent(layer->layerObject.Get(), remembered);
            layer->layerObject->set_name(info->name.Get());
            PlaceLocal(layer->layerObject.Get(), Vector3(0.0f, 0.0f, LayerZ(data, infos.Get(), i)), info->objectLayer);
        }
        if (!layer->HasValidTable())
            continue;
        const skrimTileLoopOrder order = GetLoopOrder(int32_t(data->sortMethod), layer->numColumns, layer->numRows);
        float dz = 0.0f;
        for (int32_t cy = order.y0; cy != order.y1; cy += order.dy)
            for (int32_t cx = order.x0; cx != order.x1; cx += order.dx)
            {
                Ref<skrimTileSpriteChunk> chunk = layer->GetChunk(cx, cy);
                const bool withData = !empty && !chunk->IsEmpty();
                if (!editMode && !withData)
                {
                    if (chunk->HasGameData())
                        chunk->DestroyGameData(map);
                }
                else if (layer->layerObject != nullptr)
                {
                    if (chunk->chunkObject == nullptr)
                    {
                        Ref<String> name = ChunkName(cx, cy);
                        chunk->chunkObject = NewChild(name.Get(), layer->layerObject.Get());
                        Ref<OrvelEngine::MeshFilter> filter = skrimBuildTools::AddComponent<OrvelEngine::MeshFilter>(chunk->chunkObject.Get());
                        skrimBuildTools::AddComponent<OrvelEngine::MeshRenderer>(chunk->chunkObject.Get());
                        skrimTileMap::DestroyMesh(chunk->mesh.Get());
                        chunk->mesh = managed::New<OrvelEngine::Mesh>();
                        chunk->mesh->set_hideFlags(4);
                        filter->set_mesh(chunk->mesh.Get());
                    }
                    const Vector3 at(float(cx * map->partitionSizeX) * data->tileSize.x,
                                     float(cy * map->partitionSizeY) * data->tileSize.y, dz);
                    PlaceLocal(chunk->chunkObject.Get(), at, info->objectLayer);
                    if (editMode)
                        chunk->DestroyColliderData(map);
                }
                dz -= kChunkDepthStep;
            }
    }
}

skrimTileLoopOrder skrimTileMapBuilder::GetLoopOrder(int32_t sortMethod, int32_t columns, int32_t rows)
{
    switch (skrimTileSortMethod(sortMethod))
    {
    case skrimTileSortMethod::BottomLeft:
        break;
    case skrimTileSortMethod::TopLeft:
        return {0, columns, 1, rows - 1, -1, -1};
    case skrimTileSortMethod::BottomRight:
        return {columns - 1, -1, -1, 0, rows, 1};
    case skrimTileSortMethod::TopRight:
        return {columns - 1, -1, -1, rows - 1, -1, -1};
    default:
        OrvelEngine::Debug::LogError(
            bcl::Format(ORVEL_STR("Unknown tile map sort method {0}; tiles are sorted from the bottom left"), sortMethod).Get());
        break;
    }
    return {0, columns, 1, 0, rows, 1};
}

Vector3 skrimTileMapBuilder::TilePositionLocal(skrimTileMap* map, int32_t x, int32_t y)
{
    skrimTileMapData* data = managed::NullCheck(managed::NullCheck(map)->data.Get());
    return Vector3(float(x) * data->tileSize.x, float(y) * data->tileSize.y, 0.0f);
}

void skrimTileMapBuilder::HideTileMapPrefabs(skrimTileMap* map)
{
    managed::NullCheck(map);
    if (map->renderData == nullptr || map->layers == nullptr)
        return;
    if (map->prefabsRoot == nullptr)
    {
        map->prefabsRoot = NewChild(PrefabsRootName(), map->renderData.Get());
        PlaceLocal(map->prefabsRoot.Get(), Vector3(0.0f, 0.0f, 0.0f), map->prefabsRoot->get_layer());
    }
    Ref<Transform> parking = map->prefabsRoot->get_transform();
    Ref<List<int32_t>> xs = managed::New<List<int32_t>>(), ys = managed::New<List<int32_t>>();
    Ref<List<int32_t>> layerIndices = managed::New<List<int32_t>>();
    Ref<List<GameObject>> instances = managed::New<List<GameObject>>();
    Ref<Array<GameObject>> prefabs = map->data->tilePrefabs;
    if (map->tilePrefabsList != nullptr)
        for (Ref<skrimTilePrefabInstance> record : *map->tilePrefabsList)
        {
            if (record == nullptr || record->instance == nullptr || !OrvelEngine::Object::op_Implicit(record->instance.Get()))
                continue;
            bool found = false;
            Ref<Transform> t = record->instance->get_transform();
            Ref<Transform> parent = t->get_parent();
            for (int32_t l = 0; !found && parent != nullptr && l < map->layers->get_Length(); ++l)
            {
                Ref<skrimTileLayer> layer = (*map->layers)[l];
                for (int32_t i = 0; !found && i < layer->ChunkCount(); ++i)
                {
                    Ref<GameObject> chunkObject = (*layer->spriteChannel->chunks)[i]->chunkObject;
                    found = chunkObject != nullptr && parent->get_gameObject().Get() == chunkObject.Get();
                }
            }
            if (!found && record->x >= 0 && record->x < map->width && record->y >= 0 && record->y < map->height)
            {
                const int32_t tile = map->GetTile(record->x, record->y, record->layer);
                found = tile >= 0 && prefabs != nullptr && tile < prefabs->get_Length() && (*prefabs)[tile] != nullptr;
            }
            if (!found)
                continue;
            t->set_parent(parking.Get());
            xs->Add(record->x);
            ys->Add(record->y);
            layerIndices->Add(record->layer);
            instances->Add(record->instance.Get());
        }
    map->SetTilePrefabsList(xs.Get(), ys.Get(), layerIndices.Get(), instances.Get());
}

void skrimTileMapBuilder::SpawnPrefabs(skrimTileMap* map, bool force)
{
    managed::NullCheck(map);
    skrimTileMapData* data = managed::NullCheck(map->data.Get());
    Ref<Array<int32_t>> counts = Array<int32_t>::New(data->tilePrefabs != nullptr ? data->tilePrefabs->get_Length() : 0);
    Ref<List<int32_t>> xs = managed::New<List<int32_t>>(), ys = managed::New<List<int32_t>>();
    Ref<List<int32_t>> layerIndices = managed::New<List<int32_t>>();
    Ref<List<GameObject>> instances = managed::New<List<GameObject>>();
    Ref<Array<skrimTileLayerInfo>> infos = data->get_Layers();
    for (int32_t i = 0; i < map->layers->get_Length() && i < infos->get_Length(); ++i)
    {
        Ref<skrimTileLayer> layer = (*map->layers)[i];
        if (layer->IsEmpty() || (*infos)[i]->skipMeshGeneration || !layer->HasValidTable())
            continue;
        for (int32_t cy = 0; cy < layer->numRows; ++cy)
            for (int32_t cx = 0; cx < layer->numColumns; ++cx)
            {
                Ref<skrimTileSpriteChunk> chunk = layer->GetChunk(cx, cy);
                if (chunk->IsEmpty() || !(chunk->dirty || force))
                    continue;
                SpawnPrefabsForChunk(map, chunk.Get(), cx * layer->divX, cy * layer->divY, i, counts.Get(), xs.Get(), ys.Get(),
                                     layerIndices.Get(), instances.Get());
            }
    }
    map->SetTilePrefabsList(xs.Get(), ys.Get(), layerIndices.Get(), instances.Get());
}

void skrimTileMapBuilder::SpawnPrefabsForChunk(skrimTileMap* map, skrimTileSpriteChunk* chunk, int32_t baseX, int32_t baseY,
                                               int32_t layer, Array<int32_t>* counts, List<int32_t>* xs, List<int32_t>* ys,
                                               List<int32_t>* layerIndices, List<GameObject>* instances)
{
    skrimTileMapData* data = map->data.Get();
    Ref<Array<GameObject>> prefabs = data->tilePrefabs;
    const int32_t pX = map->partitionSizeX, pY = map->partitionSizeY;
    if (prefabs == nullptr || !chunk->HoldsCells(pX * pY))
        return;
    const float h = data->tileType == skrimTileType::Isometric ? 0.5f : 0.0f;
    Ref<Transform> chunkTransform = managed::NullCheck(chunk->chunkObject.Get())->get_transform();
    for (int32_t i = 0; i < pY; ++i)
        for (int32_t j = 0; j < pX; ++j)
        {
            const int32_t raw = (*chunk->spriteIds)[i * pX + j];
            const int32_t s = GetTileFromRawTile(raw);
            if (s < 0 || s >= prefabs->get_Length() || (*prefabs)[s] == nullptr)
                continue;
            Ref<GameObject> prefab = (*prefabs)[s];
            (*counts)[s] += 1;
            const int32_t x = baseX + j, y = baseY + i;
            Ref<GameObject> inst = FindPrefabInstance(map, x, y, layer);
            const bool made = inst == nullptr;
            if (made)
            {
                Ref<OrvelEngine::Object> clone =
                    OrvelEngine::Object::Instantiate(prefab.Get(), Vector3(0.0f, 0.0f, 0.0f), Quaternion::get_identity());
                inst = managed::As<GameObject>(clone);
                if (inst == nullptr)
                    continue;
            }
            Vector3 p(data->tileSize.x * (h * float(y & 1) + float(j)), data->tileSize.y * float(i), 0.0f);
            Ref<skrimTileInfo> info = data->GetTileInfoForSprite(s);
            if (info != nullptr && info->enablePrefabOffset)
            {
                Ref<Transform> pt = prefab->get_transform();
                p = p + pt->get_position();
            }
            if (made)
            {
                Ref<String> prefabName = prefab->get_name();
                inst->set_name(bcl::Format(ORVEL_STR("{0} {1}"), prefabName.Get(), (*counts)[s]).Get());
            }
            Ref<Transform> t = inst->get_transform();
            t->set_parent(chunkTransform.Get());
            t->set_localPosition(p);
            xs->Add(x);
            ys->Add(y);
            layerIndices->Add(layer);
            instances->Add(inst.Get());
        }
}

Ref<GameObject> skrimTileMapBuilder::FindPrefabInstance(skrimTileMap* map, int32_t x, int32_t y, int32_t layer)
{
    managed::NullCheck(map);
    if (map->tilePrefabsList == nullptr)
        return nullptr;
    for (Ref<skrimTilePrefabInstance> record : *map->tilePrefabsList)
        if (record != nullptr && record->x == x && record->y == y && record->layer == layer && record->instance != nullptr &&
            OrvelEngine::Object::op_Implicit(record->instance.Get()))
            return record->instance;
    return nullptr;
}
} // namespace Skrimkit
