// libFuzzer target over the serialized-file container as downloads reach it: the input is a file held in memory
// blocks, opened at offset 0 and again behind a base offset of its first byte (header, endianness, object table and
// external references parsed and checked), its table asked about every row, and every asset bundle in it read
// and asked for each of its names, which loads the asset's preload range. With SERIALIZED_FILE_FUZZ_SEEDS set
// to a folder, the start writes seeds there: files of each layout, and bundles whose ranges name live objects
// or reach far past the table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Serialize/FileReference.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Streaming/AssetBundle.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

using namespace Orvel;

namespace
{
// Live objects a bundle's preload table can name.
std::vector<GameObject*> s_Preloadable;

// References read from the file: path IDs 1 to 3 of the file itself name the live objects, any other file ID is
// taken as an instance ID (the seeds store the live objects' IDs so).
SInt32 FuzzFileRefToInstanceID(const FileReference& reference)
{
    if (reference.m_FileID == 0)
        return reference.m_PathID >= 1 && reference.m_PathID <= SInt32(s_Preloadable.size())
                   ? s_Preloadable[size_t(reference.m_PathID - 1)]->GetInstanceID()
                   : 0;
    return reference.m_FileID;
}

struct BlockedBytes
{
    BlockedBytes(const uint8_t* data, size_t size, size_t lead) : bytes(lead, 0xEE)
    {
        bytes.insert(bytes.end(), data, data + size);
        for (size_t i = 0; i < bytes.size(); i += SerializedFile::kMemoryBlockSize)
            blocks.push_back(&bytes[i]);
        if (blocks.empty())
            blocks.push_back(nullptr);
    }
    std::vector<UInt8> bytes;
    std::vector<UInt8*> blocks;
};

void AskBundle(AssetBundle& bundle)
{
    std::vector<std::string> names;
    for (const auto& entry : bundle.m_Container)
        names.push_back(entry.first);
    for (const std::string& name : names)
    {
        bundle.LoadByClassID(name, GameObject::kClassID);
        bundle.LoadByClassID(name, Object::kClassID);
    }
}

void WalkFile(SerializedFile& file)
{
    std::vector<SInt32> ids;
    file.GetAllFileIDs(ids);
    for (const ObjectEntry& entry : std::vector<ObjectEntry>(file.GetObjectTable()))
    {
        file.IsAvailable(entry.localID);
        if (file.GetClassIDOfObject(entry.localID) != AssetBundle::kClassID || entry.destroyed != 0)
            continue;
        Object* object = nullptr;
        file.ReadObject(entry.localID, 0, kCreateObjectDefault, false, object);
        if (object == nullptr)
            continue;
        AskBundle(*static_cast<AssetBundle*>(object));
        DestroyObjectFully(object, false);
    }
    for (size_t i = 0; i < file.GetExternalReferenceCount(); ++i)
        file.GetExternalReference(i).pathName.size();
    const SInt32 highest = file.GetHighestLocalID();
    file.MarkObjectDestroyed(highest < INT32_MAX ? highest + 1 : highest);
}

void WriteSeed(const std::string& folder, const char* name, const SerializedFileWriter& writer)
{
    if (!writer.WriteToFile(folder + "/" + name))
        std::abort();
}

void WriteSeeds(const std::string& folder)
{
    AssetBundle* bundle = CreateResetForFuzzing<AssetBundle>();
    for (GameObject* object : s_Preloadable)
        bundle->m_PreloadTable.emplace_back(object);
    AssetBundle::AssetInfo cube;
    cube.preloadIndex = 0;
    cube.preloadSize = 2;
    cube.asset = s_Preloadable[0];
    bundle->m_Container.emplace("cube", cube);
    AssetBundle::AssetInfo far = cube;
    far.preloadIndex = 1;
    far.preloadSize = 0x7FFFFFFF;
    far.asset = s_Preloadable[1];
    bundle->m_Container.emplace("far", far);
    AssetBundle::AssetInfo before = cube;
    before.preloadIndex = -0x7FFFFFFF;
    before.preloadSize = 0x7FFFFFFF;
    bundle->m_Container.emplace("before", before);
    bundle->m_MainAsset = cube;
    std::vector<UInt8> body;
    WriteObjectToMemory(*bundle, body, 0);
    DestroyObjectFully(bundle, false);

    SerializedFileWriter current;
    current.versionText = kOrvelVersionText;
    current.AddObject(1, AssetBundle::kClassID, std::vector<uint8_t>(body.begin(), body.end()));
    current.AddObject(2, 49, {4, 0, 0, 0, 't', 'e', 'x', 't'});
    current.AddExternal("library/unity default resources").type = 0;
    WriteSeed(folder, "bundle-v9", current);
    SerializedFileWriter wide = current;
    wide.longIDs = true;
    wide.bigEndian = true;
    WriteSeed(folder, "long-ids-big-endian", wide);
    SerializedFileWriter old = current;
    old.version = 8;
    WriteSeed(folder, "metadata-at-end-v8", old);
    SerializedFileWriter older = current;
    older.version = 5;
    older.externals.clear();
    WriteSeed(folder, "v5-no-guids", older);
    SerializedFileWriter destroyed = current;
    destroyed.objects[1].destroyed = 1;
    destroyed.corruption.referenceCount = 0x7FFFFFFF;
    WriteSeed(folder, "reference-count-past-end", destroyed);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    for (int i = 0; i < 3; ++i)
    {
        GameObject* object = CreateResetForFuzzing<GameObject>();
        object->SetName(("preload " + std::to_string(i)).c_str());
        s_Preloadable.push_back(object);
    }
    SetFileRefToInstanceIDFunction(&FuzzFileRefToInstanceID);
    if (const char* folder = std::getenv("SERIALIZED_FILE_FUZZ_SEEDS"))
        WriteSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        BlockedBytes blocks(data, size, 0);
        SerializedFile file;
        if (file.OpenFromMemory(blocks.blocks.data(), blocks.bytes.size(), 0, 0))
            WalkFile(file);
    }
    if (size > 0)
    {
        // The same file behind leading bytes, found at its base offset.
        BlockedBytes blocks(data, size, data[0]);
        SerializedFile file;
        if (file.OpenFromMemory(blocks.blocks.data(), blocks.bytes.size(), data[0], 0))
            WalkFile(file);
    }
    return 0;
}
