#include "Toolkits/Skrimkit/TileMap/skrimTileRenderMeshBuilder.h"

#include <vector>

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/Renderer.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMapBuilder.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Color32;
using OrvelEngine::Material;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

namespace
{
int32_t RenderLength(System::Array* values)
{
    return values != nullptr ? values->get_Length() : 0;
}

template <typename T>
Ref<Array<T>> RenderArray(const std::vector<T>& values)
{
    Ref<Array<T>> out = Array<T>::New(int32_t(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        (*out)[int32_t(i)] = values[i];
    return out;
}

struct CornerColors
{
    Color c00, c10, c01, c11;
};
} // namespace

ORVEL_DEFINE_CLASS(skrimTileRenderMeshBuilder, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTileRenderMeshBuilder")
{
    c.Abstract();
    c.Sealed();
}

void skrimTileRenderMeshBuilder::Build(skrimTileMap* map, bool editMode, bool force)
{
    managed::NullCheck(map);
    skrimTileMapData* data = managed::NullCheck(map->data.Get());
    Ref<Array<skrimTileLayerInfo>> infos = data->get_Layers();
    Ref<skrimTileColorChannel> channel = map->colorChannel;
    const bool channelHasChunks = channel != nullptr && channel->HasValidTable();
    for (int32_t i = 0; i < map->layers->get_Length() && i < infos->get_Length(); ++i)
    {
        Ref<skrimTileLayer> layer = (*map->layers)[i];
        if (layer->IsEmpty() || !layer->HasValidTable())
            continue;
        Ref<skrimTileLayerInfo> info = (*infos)[i];
        const bool useColor = info->useColor && channelHasChunks;
        for (int32_t cy = 0; cy < layer->numRows; ++cy)
            for (int32_t cx = 0; cx < layer->numColumns; ++cx)
            {
                Ref<skrimTileSpriteChunk> chunk = layer->GetChunk(cx, cy);
                Ref<skrimTileColorChunk> colors = channelHasChunks ? channel->GetChunk(cx, cy) : nullptr;
                if (!chunk->dirty && !(colors != nullptr && colors->dirty) && !force)
                    continue;
                if (chunk->mesh != nullptr)
                    chunk->mesh->Clear(false);
                if (chunk->IsEmpty() || (!editMode && info->skipMeshGeneration))
                    continue;
                BuildForChunk(map, chunk.Get(), colors.Get(), useColor, !editMode, cy * layer->divY);
                if (data->useSortingLayers && chunk->chunkObject != nullptr)
                    if (Ref<OrvelEngine::Renderer> renderer = chunk->chunkObject->GetComponent<OrvelEngine::Renderer>(); renderer != nullptr)
                    {
                        renderer->set_sortingLayerName(info->sortingLayerName.Get());
                        renderer->set_sortingOrder(info->sortingOrder);
                    }
            }
    }
}

void skrimTileRenderMeshBuilder::BuildForChunk(skrimTileMap* map, skrimTileSpriteChunk* chunk, skrimTileColorChunk* colors,
                                               bool useColor, bool skipPrefabTiles, int32_t baseY)
{
    managed::NullCheck(map);
    managed::NullCheck(chunk);
    skrimTileMapData* data = managed::NullCheck(map->data.Get());
    Ref<skrimSpriteCollectionData> collection = managed::NullCheck(map->get_SpriteCollectionInst().Get());
    const int32_t pX = map->partitionSizeX, pY = map->partitionSizeY;
    if (!chunk->HoldsCells(pX * pY) || chunk->chunkObject == nullptr)
        return;
    Ref<Array<skrimSpriteInfo>> sprites = collection->sprites;
    const int32_t spriteCount = RenderLength(sprites.Get());
    Ref<Array<Material>> materials = collection->materialCopies != nullptr ? collection->materialCopies : collection->materials;
    const int32_t materialCount = std::max(RenderLength(materials.Get()), RenderLength(collection->materials.Get()));
    Ref<Array<OrvelEngine::GameObject>> prefabs = data->tilePrefabs;

    const Color clear = Color(Color32(useColor && map->colorChannel != nullptr ? map->colorChannel->clearColor : Color::get_white()));
    if (colors == nullptr || !colors->HasColors() || map->colorChannel == nullptr ||
        !map->colorChannel->HoldsCorners(colors) || map->colorChannel->divX != pX)
        useColor = false;
    Ref<skrimSpriteInfo> first = collection->get_FirstValidSprite();
    const bool normals = first != nullptr && RenderLength(first->normals.Get()) > 0;

    std::vector<Vector3> vertices;
    std::vector<Color> vertexColors;
    std::vector<Vector2> uvs;
    std::vector<std::vector<int32_t>> lists(size_t(std::max(materialCount, 0)));
    const float h = data->tileType == skrimTileType::Isometric ? 0.5f : 0.0f;
    const Vector3 tileSize = data->tileSize;
    const skrimTileLoopOrder order = skrimTileMapBuilder::GetLoopOrder(int32_t(data->sortMethod), pX, pY);
    for (int32_t y = order.y0; y != order.y1; y += order.dy)
        for (int32_t x = order.x0; x != order.x1; x += order.dx)
        {
            const int32_t raw = (*chunk->spriteIds)[y * pX + x];
            const int32_t id = skrimTileMapBuilder::GetTileFromRawTile(raw);
            if (id < 0 || id >= spriteCount)
                continue;
            if (skipPrefabTiles && prefabs != nullptr && id < prefabs->get_Length() && (*prefabs)[id] != nullptr)
                continue;
            Ref<skrimSpriteInfo> sprite = (*sprites)[id];
            const int32_t n = RenderLength(sprite->positions.Get());
            if (sprite->materialId < 0 || sprite->materialId >= materialCount || RenderLength(sprite->uvs.Get()) < n)
                continue;
            const bool flipX = (raw & int32_t(skrimTileFlags::FlipX)) != 0, flipY = (raw & int32_t(skrimTileFlags::FlipY)) != 0;
            const bool rot90 = (raw & int32_t(skrimTileFlags::Rot90)) != 0;
            const bool mirrored = flipX != flipY;
            const Vector3 at(tileSize.x * (h * float((y & 1) ^ (baseY & 1)) + float(x)), tileSize.y * float(y), 0.0f);
            CornerColors corners{};
            if (useColor)
            {
                const int32_t row = pX + 1;
                corners = {Color((*colors->colors)[row * y + x]), Color((*colors->colors)[row * y + x + 1]),
                           Color((*colors->colors)[row * (y + 1) + x]), Color((*colors->colors)[row * (y + 1) + x + 1])};
            }
            const Vector3 boundsCentre = RenderLength(sprite->boundsData.Get()) > 0 ? (*sprite->boundsData)[0] : Vector3(0, 0, 0);
            const int32_t base = int32_t(vertices.size());
            for (int32_t k = 0; k < n; ++k)
            {
                const Vector3 p = skrimTileMapBuilder::ApplySpriteVertexTileFlags(map, flipX, flipY, rot90, (*sprite->positions)[k]);
                Color colour = clear;
                if (useColor)
                {
                    const Vector3 q = p - boundsCentre + tileSize * 0.5f;
                    const float s = OrvelEngine::Mathf::Clamp01(q.x / tileSize.x), t = OrvelEngine::Mathf::Clamp01(q.y / tileSize.y);
                    colour = Color::Lerp(Color::Lerp(corners.c00, corners.c10, s), Color::Lerp(corners.c01, corners.c11, s), t);
                }
                vertices.push_back(at + p);
                vertexColors.push_back(colour);
                uvs.push_back((*sprite->uvs)[k]);
            }
            std::vector<int32_t>& list = lists[size_t(sprite->materialId)];
            const int32_t m = RenderLength(sprite->indices.Get());
            for (int32_t j = 0; j < m; ++j)
            {
                const int32_t index = (*sprite->indices)[mirrored ? m - 1 - j : j];
                if (index >= 0 && index < n)
                    list.push_back(base + index);
            }
        }
    if (vertices.size() > size_t(kMaxChunkVertices))
    {
        Ref<System::String> name = chunk->chunkObject->get_name();
        OrvelEngine::Debug::LogError(
            bcl::Format(ORVEL_STR("The tile map chunk '{0}' needs {1} vertices, more than a mesh of 16-bit indices holds; it is not drawn"),
                        name.Get(), int32_t(vertices.size()))
                .Get());
        return;
    }

    if (chunk->mesh == nullptr)
    {
        chunk->mesh = managed::New<OrvelEngine::Mesh>();
        chunk->mesh->set_hideFlags(4);
    }
    Ref<OrvelEngine::Mesh> mesh = chunk->mesh;
    mesh->set_vertices(RenderArray(vertices).Get());
    mesh->set_uv(RenderArray(uvs).Get());
    mesh->set_colors(RenderArray(vertexColors).Get());
    int32_t used = 0;
    for (const std::vector<int32_t>& list : lists)
        used += list.empty() ? 0 : 1;
    if (used > 0)
    {
        Ref<Array<Material>> chosen = Array<Material>::New(used);
        mesh->set_subMeshCount(used);
        int32_t submesh = 0;
        for (size_t k = 0; k < lists.size(); ++k)
        {
            if (lists[k].empty())
                continue;
            (*chosen)[submesh] = int32_t(k) < RenderLength(materials.Get()) ? (*materials)[int32_t(k)] : nullptr;
            mesh->SetTriangles(RenderArray(lists[k]).Get(), submesh);
            ++submesh;
        }
        if (Ref<OrvelEngine::Renderer> renderer = chunk->chunkObject->GetComponent<OrvelEngine::Renderer>(); renderer != nullptr)
            renderer->set_sharedMaterials(chosen.Get());
    }
    mesh->RecalculateBounds();
    if (normals)
        mesh->RecalculateNormals();
    if (Ref<OrvelEngine::MeshFilter> filter = chunk->chunkObject->GetComponent<OrvelEngine::MeshFilter>(); filter != nullptr)
        filter->set_sharedMesh(mesh.Get());
    ++map->chunksBuilt;
}
} // namespace Skrimkit
