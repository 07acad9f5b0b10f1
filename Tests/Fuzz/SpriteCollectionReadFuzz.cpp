// libFuzzer target over sprite collections as bundles store them: the bytes are the stored fields of a
// collection component, read through the script-field reader (behind a component header naming the
// collection's script) into a component of a live game object; then the collection initialises, looks a name
// up, and every Count and Fill of the sprite mesh builder runs over each sprite record with arrays sized by its
// Count. Only managed exceptions may come out. With SPRITE_COLLECTION_FUZZ_SEEDS set to a folder, the start
// writes a seed there.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Fuzz/FuzzScriptInput.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteMeshBuilder.h"

using namespace Orvel;

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Color32;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;
using Skrimkit::skrimSpriteCollectionData;
using Skrimkit::skrimSpriteInfo;
using Builder = Skrimkit::skrimSpriteMeshBuilder;

MonoScript* s_CollectionScript = nullptr;
// A stored component's bytes before its script's fields: game object, enabled flag, script, name.
std::vector<UInt8> s_Header;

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
    gameObject->SetActive(true);
    return gameObject;
}

// The header naming the collection's script (the bytes of a stored component up to its fields), and with
// SPRITE_COLLECTION_FUZZ_SEEDS set, the fields of a one-sprite collection as a seed.
void PrepareHeader()
{
    GameObject* gameObject = NewFuzzGameObject();
    MonoBehaviour* bare = CreateFuzzObject<MonoBehaviour>();
    gameObject->AttachComponent(*bare);
    std::vector<UInt8> bareBytes;
    WriteObjectToMemory(*bare, bareBytes, kNoTransferInstructionFlags);
    MonoBehaviour* behaviour = CreateFuzzObject<MonoBehaviour>();
    behaviour->SetScript(s_CollectionScript->GetInstanceID());
    gameObject->AttachComponent(*behaviour);
    auto* collection = static_cast<skrimSpriteCollectionData*>(behaviour->GetInstance());
    if (collection == nullptr)
        std::abort();
    Ref<skrimSpriteInfo> sprite = managed::New<skrimSpriteInfo>();
    sprite->name = System::String::New("fish");
    sprite->positions = Array<Vector3>::New(4);
    sprite->uvs = Array<Vector2>::New(4);
    (*sprite->untrimmedBoundsData)[1] = Vector3(1, 1, 0);
    (*sprite->boundsData)[1] = Vector3(1, 1, 0);
    sprite->texelSize = Vector2(0.01f, 0.01f);
    collection->sprites = Array<skrimSpriteInfo>::New(1);
    (*collection->sprites)[0] = sprite;
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*behaviour, bytes, kNoTransferInstructionFlags);
    s_Header.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bareBytes.size()));
    if (const char* folder = std::getenv("SPRITE_COLLECTION_FUZZ_SEEDS"))
    {
        std::ofstream file(std::string(folder) + "/collection", std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data() + bareBytes.size()),
                   static_cast<std::streamsize>(bytes.size() - bareBytes.size()));
    }
    DestroyObjectFully(gameObject, false);
}

// Every Count and Fill of the builder over one record, each into arrays its Count sized.
void BuildEveryKind(skrimSpriteInfo* def)
{
    const Vector3 scale(1.0f, -2.0f, 1.0f);
    const Vector2 dimensions(64.0f, 48.0f);
    Vector3 center;
    Vector3 extents;
    int32_t vertices = 0;
    int32_t indices = 0;

    Builder::CountSpriteGeometry(vertices, indices, def);
    Ref<Array<Vector3>> positions = Array<Vector3>::New(vertices);
    Ref<Array<Vector2>> uvs = Array<Vector2>::New(vertices);
    Ref<Array<Vector3>> normals = Array<Vector3>::New(vertices);
    Ref<Array<Vector4>> tangents = Array<Vector4>::New(vertices);
    Ref<Array<Color32>> colors = Array<Color32>::New(vertices);
    Ref<Array<int32_t>> triangles = Array<int32_t>::New(indices);
    Builder::FillSpriteColors(colors.Get(), 0, vertices, OrvelEngine::Color(1, 0.5f, 0, 0.5f), true);
    Builder::FillSpriteGeometry(positions.Get(), uvs.Get(), normals.Get(), tangents.Get(), 0, def, scale);
    Builder::FillSpriteIndices(triangles.Get(), 0, 0, def);

    Builder::CountClippedGeometry(vertices, indices, def);
    positions = Array<Vector3>::New(vertices);
    uvs = Array<Vector2>::New(vertices);
    triangles = Array<int32_t>::New(indices);
    Builder::FillClippedGeometry(positions.Get(), uvs.Get(), 0, center, extents, def, scale, Vector2(0.1f, 0.2f),
                                 Vector2(0.9f, 0.7f), 0.0f, 1.0f);
    Builder::FillClippedIndices(triangles.Get(), 0, 0, def);

    for (bool borderOnly : {false, true})
    {
        Builder::CountSlicedGeometry(vertices, indices, def, borderOnly);
        positions = Array<Vector3>::New(vertices);
        uvs = Array<Vector2>::New(vertices);
        triangles = Array<int32_t>::New(indices);
        Builder::FillSlicedGeometry(positions.Get(), uvs.Get(), 0, center, extents, def, Skrimkit::skrimSpriteAnchor::Center,
                                    scale, dimensions, Vector2(0.2f, 0.2f), Vector2(0.3f, 0.3f), 0.0f, 1.0f);
        Builder::FillSlicedIndices(triangles.Get(), 0, 0, def, borderOnly);
    }

    Builder::CountTiledGeometry(vertices, indices, def, dimensions);
    positions = Array<Vector3>::New(vertices);
    uvs = Array<Vector2>::New(vertices);
    triangles = Array<int32_t>::New(indices);
    Builder::FillTiledGeometry(positions.Get(), uvs.Get(), 0, center, extents, def, Skrimkit::skrimSpriteAnchor::TopRight,
                               scale, dimensions, 0.0f, 1.0f);
    Builder::FillTiledIndices(triangles.Get(), 0, 0, def, dimensions);

    positions = Array<Vector3>::New(8 + (def->colliderVertices != nullptr ? def->colliderVertices->get_Length() : 0));
    triangles = Array<int32_t>::New(36);
    Builder::FillBoxColliderMesh(positions.Get(), triangles.Get(), 0, 0, 0, OrvelEngine::Matrix4x4::get_identity(), center,
                                 extents, scale);
    const int32_t front = def->colliderIndicesFront != nullptr ? def->colliderIndicesFront->get_Length() : 0;
    const int32_t back = def->colliderIndicesBack != nullptr ? def->colliderIndicesBack->get_Length() : 0;
    triangles = Array<int32_t>::New(front > back ? front : back);
    Builder::FillDefinitionColliderMesh(positions.Get(), triangles.Get(), 0, 0, 0, def,
                                        OrvelEngine::Matrix4x4::Scale(Vector3(1, 1, -1)), scale);
}

void RunCollection(skrimSpriteCollectionData* collection)
{
    collection->Init();
    collection->FindSpriteId(System::String::New("fish").Borrow(), -1);
    collection->ResolveMaterialIds();
    if (collection->sprites == nullptr)
        return;
    for (Ref<skrimSpriteInfo> sprite : *collection->sprites)
    {
        if (sprite == nullptr)
            continue;
        try
        {
            BuildEveryKind(sprite.Get());
        }
        catch (const managed::ManagedException& exception)
        {
            StopOnMissingEngineCall(exception);
            // the runtime's null and bounds checks: what a script would have raised
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    namespace fs = std::filesystem;
    const std::string folder =
        (fs::temp_directory_path() / ("sprite-collection-fuzz-" + std::to_string(getpid()))).string();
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
    s_CollectionScript = CreateMonoScriptForClass(skrimSpriteCollectionData::Class());
    if (s_CollectionScript == nullptr)
        std::abort();
    PrepareHeader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<UInt8> body = s_Header;
    body.insert(body.end(), data, data + size);
    GameObject* gameObject = NewFuzzGameObject();
    MonoBehaviour* behaviour = CreateFuzzObject<MonoBehaviour>();
    ReadObjectFromMemory(*behaviour, body, kNoTransferInstructionFlags);
    gameObject->AttachComponent(*behaviour);
    behaviour->FinishLoad(0);
    Ref<System::Object> instance(static_cast<System::Object*>(behaviour->GetInstance()));
    if (auto* collection = managed::As<skrimSpriteCollectionData>(instance.Get()))
    {
        try
        {
            RunCollection(collection);
        }
        catch (const managed::ManagedException& exception)
        {
            StopOnMissingEngineCall(exception);
        }
    }
    instance = nullptr;
    DestroyObjectFully(gameObject, false);
    EndScriptFuzzInput();
    return 0;
}
