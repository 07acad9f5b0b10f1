// Serialized-file reading: 64 MB of typeless data through the file block cache against pread of the same
// file (the floor); a 10,000-object file loaded end to end, on demand and in bulk (objects per second); and
// instance IDs of a reserved range against the remapper's map.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace benchclasses
{
// A material-like asset: a name, a reference to another asset of the file, a colour and a few values.
class Material : public NamedObject
{
    REGISTER_DERIVED_CLASS(Material, NamedObject, 21)
    DECLARE_OBJECT_SERIALIZE()
public:
    Material(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    PPtr<Material> m_Parent;
    float m_Color[4] = {0, 0, 0, 0};
    std::vector<float> m_Values;
};

template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Parent);
    for (float& channel : m_Color)
        transfer.Transfer(channel, "data");
    TRANSFER(m_Values);
}

IMPLEMENT_OBJECT_CLASS(Material)
IMPLEMENT_OBJECT_SERIALIZE(Material)
} // namespace benchclasses

namespace
{
using benchclasses::Material;

const size_t kTypelessBytes = 64u << 20;
const int kObjectCount = 10000;

struct Files
{
    std::string folder;
    std::string typelessPath;
    std::string objectsName = "objects.assets";

    Files()
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        REGISTER_CLASS_CALLBACKS(Material, nullptr, nullptr, nullptr);
        InitializeAllClasses();

        std::string pattern = (std::filesystem::temp_directory_path() / "orvel-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        SetBaseDirectory(folder);

        // A typeless block: its byte count, then the bytes.
        typelessPath = folder + "/typeless.bytes";
        std::vector<uint8_t> typeless(kTypelessBytes + 4);
        const uint32_t count = static_cast<uint32_t>(kTypelessBytes);
        memcpy(typeless.data(), &count, 4);
        for (size_t i = 4; i < typeless.size(); ++i)
            typeless[i] = static_cast<uint8_t>(i * 13);
        WriteBytesToFile(typelessPath, typeless);

        SerializedFileWriter writer;
        for (int i = 1; i <= kObjectCount; ++i)
        {
            ObjectBodyWriter body;
            body.String("material " + std::to_string(i)).PPtr(0, i > 1 ? i - 1 : 0);
            for (int c = 0; c < 4; ++c)
                body.Float(0.25f * static_cast<float>(c));
            body.Int32(8);
            for (int v = 0; v < 8; ++v)
                body.Float(static_cast<float>(v));
            writer.AddObject(i, 21, body.Bytes());
        }
        writer.WriteToFile(folder + "/" + objectsName);
    }
    ~Files()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Files& GetFiles()
{
    static Files files;
    return files;
}

void BM_TypelessThroughFileCacher(benchmark::State& state)
{
    Files& files = GetFiles();
    std::vector<uint8_t> destination(kTypelessBytes);
    for (auto _ : state)
    {
        FileCacherRead source(files.typelessPath, SerializedFile::kFileBlockSize, 2);
        BinaryReadTransfer transfer;
        transfer.GetCacheReader().InitRead(source, 0, source.GetSourceLength());
        SInt32 size = 0;
        transfer.TransferTypelessDataSize(size);
        transfer.TransferTypelessDataBody(size, destination.data());
        transfer.GetCacheReader().End();
        benchmark::DoNotOptimize(destination.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTypelessBytes));
}
BENCHMARK(BM_TypelessThroughFileCacher)->Unit(benchmark::kMillisecond);

// The floor: the same bytes with pread straight into the destination.
void BM_TypelessPread(benchmark::State& state)
{
    Files& files = GetFiles();
    std::vector<uint8_t> destination(kTypelessBytes);
    for (auto _ : state)
    {
        const int file = open(files.typelessPath.c_str(), O_RDONLY | O_CLOEXEC);
        size_t done = 0;
        while (done < kTypelessBytes)
        {
            const ssize_t got = pread(file, destination.data() + done, kTypelessBytes - done, 4 + done);
            if (got <= 0)
                break;
            done += static_cast<size_t>(got);
        }
        close(file);
        benchmark::DoNotOptimize(destination.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTypelessBytes));
}
BENCHMARK(BM_TypelessPread)->Unit(benchmark::kMillisecond);

void DeleteLoadedObjects()
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(Material::kClassID, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
}

// Every object dereferenced on the main thread: file opened, each object read and finished on demand.
void BM_LoadFileOnDemand(benchmark::State& state)
{
    Files& files = GetFiles();
    for (auto _ : state)
    {
        PersistentManager* manager = CreatePersistentManager(2);
        for (int i = 1; i <= kObjectCount; ++i)
            benchmark::DoNotOptimize(PPtr<Material>(manager->PathAndLocalIDToInstanceID(files.objectsName, i)).Get());
        state.PauseTiming();
        DeleteLoadedObjects();
        CleanupPersistentManager();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(BM_LoadFileOnDemand)->Unit(benchmark::kMillisecond);

// The whole file read by the loading-thread reader, then integrated at once.
void BM_LoadFileCompletely(benchmark::State& state)
{
    Files& files = GetFiles();
    std::vector<int32_t> localIDs;
    std::vector<int32_t> instanceIDs;
    for (auto _ : state)
    {
        PersistentManager* manager = CreatePersistentManager(2);
        manager->LoadFileCompletelyOnWorker(files.objectsName, localIDs, instanceIDs, -1, 0, nullptr);
        manager->IntegrateAllThreadedObjects();
        state.PauseTiming();
        DeleteLoadedObjects();
        CleanupPersistentManager();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(BM_LoadFileCompletely)->Unit(benchmark::kMillisecond);

// Instance IDs of 10,000 locations: from the map, and by arithmetic while a range is active.
void RunLocationLookups(benchmark::State& state, bool range)
{
    InstanceIDRemapper remapper;
    for (int i = 0; i < kObjectCount; ++i)
        remapper.LocationToInstanceID(SerializedObjectLocation{0, i});
    if (range)
        remapper.ReserveRange(1, kObjectCount);
    const int32_t file = range ? 1 : 0;
    int32_t localID = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(remapper.LocationToInstanceID(SerializedObjectLocation{file, localID}));
        localID = localID + 1 == kObjectCount ? 0 : localID + 1;
    }
}

void BM_LocationToInstanceID_Map(benchmark::State& state) { RunLocationLookups(state, false); }
BENCHMARK(BM_LocationToInstanceID_Map);

void BM_LocationToInstanceID_Range(benchmark::State& state) { RunLocationLookups(state, true); }
BENCHMARK(BM_LocationToInstanceID_Range);
} // namespace

BENCHMARK_MAIN();
