#include "Toolkits/Skrimkit/TileMap/skrimTileMapData.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;

ORVEL_DEFINE_ENUM(skrimTileFlags, "Assembly-CSharp-firstpass.dll", "", "skrimTileFlags");
ORVEL_DEFINE_ENUM(skrimTileType, "Assembly-CSharp-firstpass.dll", "", "skrimTileType");
ORVEL_DEFINE_ENUM(skrimTileSortMethod, "Assembly-CSharp-firstpass.dll", "", "skrimTileSortMethod");

ORVEL_DEFINE_CLASS(skrimTileInfo, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTileInfo")
{
    c.Serializable();
}

void skrimTileInfo::Ctor()
{
    stringValue = ""_s;
}

ORVEL_DEFINE_CLASS(skrimTileLayerInfo, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTileLayerInfo")
{
    c.Serializable();
}

void skrimTileLayerInfo::Ctor()
{
    useColor = true;
    generateCollider = true;
    z = 0.1f;
    sortingLayerName = ""_s;
}

ORVEL_DEFINE_CLASS(skrimTilePrefabInstance, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTilePrefabInstance")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(skrimTileMapData, OrvelEngine::ScriptableObject, "Assembly-CSharp-firstpass.dll", "", "skrimTileMapData")
{
}

void skrimTileMapData::Ctor()
{
    tilePrefabs = Array<OrvelEngine::GameObject>::New(0);
    tileInfo = Array<skrimTileInfo>::New(0);
    tileMapLayers = managed::New<LayerInfoList>();
}

System::String* skrimTileMapData::DefaultLayerName()
{
    return "Layer 0"_s;
}

void skrimTileMapData::InitLayers()
{
    Ref<skrimTileLayerInfo> layer = managed::New<skrimTileLayerInfo>();
    layer->name = DefaultLayerName();
    layer->hash = kDefaultLayerHash;
    layer->z = 0.0f;
    tileMapLayers = managed::New<LayerInfoList>();
    tileMapLayers->Add(layer.Get());
}

int32_t skrimTileMapData::get_NumLayers()
{
    if (tileMapLayers == nullptr || tileMapLayers->get_Count() == 0)
        InitLayers();
    return tileMapLayers->get_Count();
}

Ref<Array<skrimTileLayerInfo>> skrimTileMapData::get_Layers()
{
    const int32_t n = get_NumLayers();
    Ref<Array<skrimTileLayerInfo>> layers = Array<skrimTileLayerInfo>::New(n);
    for (int32_t i = 0; i < n; ++i)
        (*layers)[i] = tileMapLayers->get_Item(i);
    return layers;
}

Ref<skrimTileInfo> skrimTileMapData::GetTileInfoForSprite(int32_t spriteId)
{
    if (tileInfo == nullptr || spriteId < 0 || spriteId >= tileInfo->get_Length())
        return nullptr;
    return (*tileInfo)[spriteId];
}

void skrimTileMapData::ResizeTileInfo(int32_t n)
{
    if (n < 0)
        n = 0;
    if (tileInfo != nullptr && tileInfo->get_Length() == n)
        return;
    Ref<Array<skrimTileInfo>> resized = Array<skrimTileInfo>::New(n);
    const int32_t kept = tileInfo != nullptr ? std::min(n, tileInfo->get_Length()) : 0;
    for (int32_t i = 0; i < kept; ++i)
        (*resized)[i] = (*tileInfo)[i];
    tileInfo = resized;
    for (int32_t i = 0; i < n; ++i)
        if ((*tileInfo)[i] == nullptr)
            (*tileInfo)[i] = managed::New<skrimTileInfo>();
}

void skrimTileMapData::GetTileOffset(float& x, float& y)
{
    x = tileType == skrimTileType::Isometric ? 0.5f : 0.0f;
    y = 0.0f;
}
} // namespace Skrimkit
