// libFuzzer target over tile maps as bundles store them: the first two bytes split the input into the stored
// fields of a tile map component and those of its settings asset, each read through the script-field reader
// (behind a component header naming its script). The map then builds over a small collection of quads (3D
// colliders for inputs of even length, 2D for odd), writes and reads cells and corner colours taken from the input and
// answers the position queries. Only managed exceptions may come out. With TILE_MAP_FUZZ_SEEDS set to a folder,
// the start writes two seeds there: a 64 x 40 map in 32 x 32 chunks with two layers, cells with flags, a
// corner gradient and its asset, and the same map with a layer's and the colour channel's chunk tables broken.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Shader.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Fuzz/FuzzScriptInput.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMap.h"

using namespace Orvel;

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimSpriteCollectionData;
using Skrimkit::skrimSpriteInfo;
using Skrimkit::skrimTileMap;
using Skrimkit::skrimTileMapData;

MonoScript* s_MapScript = nullptr;
MonoScript* s_DataScript = nullptr;
std::vector<UInt8> s_MapHeader, s_DataHeader;
Ref<skrimSpriteCollectionData> s_Collections[2];  // 3D, 2D

template <class T>
T* CreateFuzzObject()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

GameObject* NewFuzzGameObject()
{
    GameObject* gameObject = CreateFuzzObject<GameObject>();
    Transform* transform = CreateFuzzObject<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->AttachComponent(*CreateFuzzObject<MeshFilter>());
    gameObject->AttachComponent(*CreateFuzzObject<MeshRenderer>());
    gameObject->SetActive(true);
    return gameObject;
}

MonoBehaviour* NewBehaviour(GameObject* gameObject, MonoScript* script)
{
    MonoBehaviour* behaviour = CreateFuzzObject<MonoBehaviour>();
    behaviour->SetScript(script->GetInstanceID());
    gameObject->AttachComponent(*behaviour);
    return behaviour;
}

// Four quads of one material: a box, a mesh outline, a box and a sprite without collider.
Ref<skrimSpriteCollectionData> NewCollection(bool physics2D, OrvelEngine::Material* material)
{
    GameObject* holder = NewFuzzGameObject();
    MonoBehaviour* behaviour = NewBehaviour(holder, CreateMonoScriptForClass(skrimSpriteCollectionData::Class()));
    Ref<skrimSpriteCollectionData> collection(static_cast<skrimSpriteCollectionData*>(behaviour->GetInstance()));
    collection->sprites = Array<skrimSpriteInfo>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        Ref<skrimSpriteInfo> sprite = managed::New<skrimSpriteInfo>();
        sprite->name = System::String::New("t" + std::to_string(i));
        sprite->positions = Array<Vector3>::New(4);
        sprite->uvs = Array<Vector2>::New(4);
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
        for (int32_t k = 0; k < 4; ++k)
            (*sprite->positions)[k] = Vector3(corners[k][0], corners[k][1], 0);
        sprite->indices = Array<int32_t>::New(6);
        const int32_t quad[6] = {0, 3, 1, 2, 3, 0};
        for (int32_t k = 0; k < 6; ++k)
            (*sprite->indices)[k] = quad[k];
        sprite->boundsData = Array<Vector3>::New(2);
        sprite->material = Ref<OrvelEngine::Material>(material);
        sprite->physicsKind = physics2D ? Skrimkit::skrimPhysicsKind::Physics2D : Skrimkit::skrimPhysicsKind::Physics3D;
        sprite->colliderKind = i == 3 ? Skrimkit::skrimColliderKind::Unset
                               : i == 1 ? Skrimkit::skrimColliderKind::Mesh
                                        : Skrimkit::skrimColliderKind::Box;
        sprite->colliderVertices = Array<Vector3>::New(i == 1 ? 4 : 2);
        (*sprite->colliderVertices)[1] = Vector3(0.5f, 0.5f, 0.5f);
        sprite->colliderIndicesFront = Array<int32_t>::New(6);
        for (int32_t k = 0; k < 6; ++k)
            (*sprite->colliderIndicesFront)[k] = quad[k];
        sprite->polygonOutlines = Array<Skrimkit::skrimColliderOutline>::New(1);
        (*sprite->polygonOutlines)[0] = managed::New<Skrimkit::skrimColliderOutline>();
        (*sprite->polygonOutlines)[0]->points = Array<Vector2>::New(3);
        (*(*sprite->polygonOutlines)[0]->points)[1] = Vector2(0.5f, 0.0f);
        (*(*sprite->polygonOutlines)[0]->points)[2] = Vector2(0.0f, 0.5f);
        (*collection->sprites)[i] = sprite;
    }
    collection->materials = Array<OrvelEngine::Material>::New(1);
    (*collection->materials)[0] = Ref<OrvelEngine::Material>(material);
    return collection;
}

std::vector<UInt8> HeaderOf(MonoScript* script, std::vector<UInt8>* fields, void (*fill)(System::Object*))
{
    GameObject* gameObject = NewFuzzGameObject();
    MonoBehaviour* bare = CreateFuzzObject<MonoBehaviour>();
    gameObject->AttachComponent(*bare);
    std::vector<UInt8> bareBytes;
    WriteObjectToMemory(*bare, bareBytes, kNoTransferInstructionFlags);
    MonoBehaviour* behaviour = NewBehaviour(gameObject, script);
    if (behaviour->GetInstance() == nullptr)
        std::abort();
    fill(static_cast<System::Object*>(behaviour->GetInstance()));
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*behaviour, bytes, kNoTransferInstructionFlags);
    fields->assign(bytes.begin() + static_cast<std::ptrdiff_t>(bareBytes.size()), bytes.end());
    std::vector<UInt8> header(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bareBytes.size()));
    DestroyObjectFully(gameObject, false);
    return header;
}

void FillSeedMap(System::Object* object)
{
    auto* map = static_cast<skrimTileMap*>(object);
    map->width = 64;
    map->height = 40;
    map->layers = Array<Skrimkit::skrimTileLayer>::New(2);
    for (int32_t l = 0; l < 2; ++l)
    {
        (*map->layers)[l] = managed::New<Skrimkit::skrimTileLayer>(l + 1, 64, 40, 32, 32);
        for (int32_t x = 0; x < 64; x += 3)
            (*map->layers)[l]->SetRawTile(x, l * 7, (x % 4) | ((x % 8) << 24));
    }
    map->colorChannel = managed::New<Skrimkit::skrimTileColorChannel>(64, 40, 32, 32);
    for (int32_t x = 0; x <= 64; x += 5)
        map->colorChannel->SetColor(x, 1, Color(float(x) / 64.0f, 0.5f, 1.0f, 1.0f));
}

// The seed map with a layer whose chunk table no longer matches its column count, and a colour channel whose
// chunk count no longer matches its rows: each is reported once, however many cells are read.
void FillBrokenSeedMap(System::Object* object)
{
    FillSeedMap(object);
    auto* map = static_cast<skrimTileMap*>(object);
    (*map->layers)[0]->numColumns = 3;
    map->colorChannel->numRows = 5;
}

void WriteSeed(const std::string& path, const std::vector<UInt8>& mapFields, const std::vector<UInt8>& dataFields)
{
    std::ofstream file(path, std::ios::binary);
    const uint16_t split = uint16_t(mapFields.size());
    file.put(char(split >> 8)).put(char(split & 0xFF));
    file.write(reinterpret_cast<const char*>(mapFields.data()), static_cast<std::streamsize>(mapFields.size()));
    file.write(reinterpret_cast<const char*>(dataFields.data()), static_cast<std::streamsize>(dataFields.size()));
}

void FillSeedData(System::Object* object)
{
    auto* data = static_cast<skrimTileMapData*>(object);
    data->tileSize = Vector3(1, 1, 0);
    data->tileOrigin = Vector3(-0.5f, -0.5f, 0);
    for (int32_t hash : {1, 2})
    {
        Ref<Skrimkit::skrimTileLayerInfo> info = managed::New<Skrimkit::skrimTileLayerInfo>();
        info->name = System::String::New("layer");
        info->hash = hash;
        data->tileMapLayers->Add(info.Get());
    }
}

uint32_t Word(const uint8_t* data, size_t size, size_t at)
{
    uint32_t value = 0;
    for (size_t k = 0; k < 4; ++k)
        value = value << 8 | (at + k < size ? data[at + k] : 0);
    return value;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    namespace fs = std::filesystem;
    const std::string folder = (fs::temp_directory_path() / ("tile-map-fuzz-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "Metadata");
    if (!managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat"))
        std::abort();
    const char* args[] = {""};
    if (!StartScripting(folder.c_str(), folder.c_str(), 1, args))
        std::abort();
    fs::remove_all(folder);
    MonoManager* manager = CreateFuzzObject<MonoManager>();
    SetGlobalManager(kMonoManager, manager);
    manager->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
    manager->FinishLoad(0);
    s_MapScript = CreateMonoScriptForClass(skrimTileMap::Class());
    s_DataScript = CreateMonoScriptForClass(skrimTileMapData::Class());
    if (s_MapScript == nullptr || s_DataScript == nullptr)
        std::abort();
    Shader* shader = CreateFuzzObject<Shader>();
    shader->SetScriptAndReparse("Shader \"Fuzz/Tiles\" { SubShader { Pass { } } }");
    Ref<OrvelEngine::Shader> script(reinterpret_cast<OrvelEngine::Shader*>(ScriptingWrapperFor(shader)));
    Ref<OrvelEngine::Material> material = managed::New<OrvelEngine::Material>(script.Get());
    s_Collections[0] = NewCollection(false, material.Get());
    s_Collections[1] = NewCollection(true, material.Get());
    std::vector<UInt8> mapFields, dataFields;
    s_MapHeader = HeaderOf(s_MapScript, &mapFields, &FillSeedMap);
    s_DataHeader = HeaderOf(s_DataScript, &dataFields, &FillSeedData);
    if (const char* seeds = std::getenv("TILE_MAP_FUZZ_SEEDS"))
    {
        WriteSeed(std::string(seeds) + "/two-layers", mapFields, dataFields);
        std::vector<UInt8> brokenFields;
        HeaderOf(s_MapScript, &brokenFields, &FillBrokenSeedMap);
        WriteSeed(std::string(seeds) + "/broken-chunk-tables", brokenFields, dataFields);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t split = std::min(size - 2, size_t(data[0]) << 8 | data[1]);
    std::vector<UInt8> mapBody = s_MapHeader, dataBody = s_DataHeader;
    mapBody.insert(mapBody.end(), data + 2, data + 2 + split);
    dataBody.insert(dataBody.end(), data + 2 + split, data + size);
    GameObject* gameObject = NewFuzzGameObject();
    MonoBehaviour* dataBehaviour = CreateFuzzObject<MonoBehaviour>();
    ReadObjectFromMemory(*dataBehaviour, dataBody, kNoTransferInstructionFlags);
    dataBehaviour->FinishLoad(0);
    MonoBehaviour* behaviour = CreateFuzzObject<MonoBehaviour>();
    ReadObjectFromMemory(*behaviour, mapBody, kNoTransferInstructionFlags);
    gameObject->AttachComponent(*behaviour);
    behaviour->FinishLoad(0);
    Ref<System::Object> instance(static_cast<System::Object*>(behaviour->GetInstance()));
    Ref<System::Object> settings(static_cast<System::Object*>(dataBehaviour->GetInstance()));
    auto* map = managed::As<skrimTileMap>(instance.Get());
    auto* asset = managed::As<skrimTileMapData>(settings.Get());
    if (map != nullptr && asset != nullptr)
    {
        try
        {
            map->data = Ref<skrimTileMapData>(asset);
            map->set_SpriteCollection(s_Collections[size & 1].Get());
            map->Build();
            // Cells and corners from the input's last bytes, inside and outside the map.
            for (size_t at = 0; at + 8 <= size && at < 64; at += 8)
            {
                const int32_t x = int32_t(Word(data, size, size - 8 - at)) % 200 - 50;
                const int32_t y = int32_t(Word(data, size, size - 4 - at)) % 200 - 50;
                map->SetTile(x, y, int32_t(at / 8) % 3 - 1, int32_t(Word(data, size, at)));
                map->GetTile(x, y, 0);
                if (map->colorChannel != nullptr)
                    map->colorChannel->SetColor(x, y, Color(1, 0, 0, 1));
                map->GetInterpolatedColorAtPosition(Vector3(float(x) * 0.7f, float(y) * 1.3f, 0));
                int32_t cx = 0, cy = 0;
                map->GetTileAtPosition(Vector3(float(x), float(y), 0), cx, cy);
                map->GetTileIdAtPosition(Vector3(float(y), float(x), 0), 1);
            }
            map->Build();
            asset->tileType = Skrimkit::skrimTileType::Isometric;
            float fx = 0, fy = 0;
            map->GetTileFracAtPosition(Vector3(3.3f, 7.7f, 0), fx, fy);
            map->ForceBuild();
            map->DestroyRenderData();
        }
        catch (const managed::ManagedException& exception)
        {
            StopOnMissingEngineCall(exception);
            try
            {
                map->DestroyRenderData();
            }
            catch (const managed::ManagedException&)
            {
            }
        }
    }
    instance = nullptr;
    settings = nullptr;
    DestroyObjectFully(gameObject, false);
    DestroyObjectFully(dataBehaviour, false);
    EndScriptFuzzInput();
    return 0;
}
