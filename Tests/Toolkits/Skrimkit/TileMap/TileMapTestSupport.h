#pragma once
// Shared by the tile map tests: a map component on its own object over a settings asset of unit tiles whose
// geometry spans (-0.5, -0.5) to (0.5, 0.5), and a collection of unit quads with box collider records.
#include <initializer_list>

#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Toolkits/Skrimkit/SpriteKindTestSupport.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMap.h"

namespace tilemaptest
{
class TileMapTest : public skrimtest::SpriteKindTest
{
public:
    managed::Ref<Skrimkit::skrimTileMapData> NewData(std::initializer_list<float> layerZ = {})
    {
        managed::Ref<Skrimkit::skrimTileMapData> data =
            OrvelEngine::ScriptableObject::CreateInstance<Skrimkit::skrimTileMapData>();
        data->tileSize = OrvelEngine::Vector3(1.0f, 1.0f, 0.0f);
        data->tileOrigin = OrvelEngine::Vector3(-0.5f, -0.5f, 0.0f);
        int32_t hash = 1;
        for (float z : layerZ)
        {
            managed::Ref<Skrimkit::skrimTileLayerInfo> info = managed::New<Skrimkit::skrimTileLayerInfo>();
            info->name = skrimtest::Text("layer");
            info->hash = hash++;
            info->z = z;
            data->tileMapLayers->Add(info.Get());
        }
        return data;
    }
    // Unit quads named t0, t1, ..., each with a box collider record of the whole tile (half depth 0.5).
    managed::Ref<Skrimkit::skrimSpriteCollectionData> Tiles(int32_t count, bool physics2D = false)
    {
        material = NewMaterial();
        managed::Ref<Skrimkit::skrimSpriteCollectionData> collection = CollectionOf("Tiles", {});
        collection->sprites = managed::Array<Skrimkit::skrimSpriteInfo>::New(count);
        for (int32_t i = 0; i < count; ++i)
        {
            const std::string name = "t" + std::to_string(i);
            managed::Ref<Skrimkit::skrimSpriteInfo> sprite = Quad(name.c_str(), 1.0f, 1.0f, 1.0f, material.Get());
            sprite->colliderKind = Skrimkit::skrimColliderKind::Box;
            sprite->colliderVertices = managed::Array<OrvelEngine::Vector3>::New(2);
            (*sprite->colliderVertices)[1] = OrvelEngine::Vector3(0.5f, 0.5f, 0.5f);
            sprite->physicsKind = physics2D ? Skrimkit::skrimPhysicsKind::Physics2D : Skrimkit::skrimPhysicsKind::Physics3D;
            (*collection->sprites)[i] = sprite;
        }
        collection->materials = managed::Array<OrvelEngine::Material>::New(1);
        (*collection->materials)[0] = material;
        return collection;
    }
    managed::Ref<Skrimkit::skrimTileMap> NewMap(Skrimkit::skrimTileMapData* data, Skrimkit::skrimSpriteCollectionData* collection,
                                                int32_t width = 128, int32_t height = 128, int32_t partition = 32)
    {
        managed::Ref<Skrimkit::skrimTileMap> map = AddKind<Skrimkit::skrimTileMap>(NativeObject("Map"));
        map->data = managed::Ref<Skrimkit::skrimTileMapData>(data);
        map->set_SpriteCollection(collection);
        map->width = width;
        map->height = height;
        map->partitionSizeX = map->partitionSizeY = partition;
        maps.push_back(map);
        return map;
    }
    void TearDown() override
    {
        for (const managed::Ref<Skrimkit::skrimTileMap>& map : maps)
            if (OrvelEngine::Object::op_Implicit(map.Get()))
                map->DestroyRenderData();
        maps.clear();
        material = nullptr;
        skrimtest::SpriteKindTest::TearDown();
    }

    managed::Ref<OrvelEngine::Material> material;
    std::vector<managed::Ref<Skrimkit::skrimTileMap>> maps;
};
} // namespace tilemaptest
