// Builds the sample application bundle the player runs on:
//   orvel-sample-bundle [--empty-level] BUNDLE_DIR
// BUNDLE_DIR/Data/mainData holds the global managers and the first level's game objects;
// BUNDLE_DIR/Data/Managed/Metadata/global-metadata.dat describes the scripts compiled into the programs.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Managed/Metadata.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/SettingsClasses.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
bool MakeFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST)
        return true;
    fprintf(stderr, "orvel-sample-bundle: cannot create '%s': %s\n", path.c_str(), strerror(errno));
    return false;
}

// A manager's body as the engine writes it, with every field at its default.
std::vector<uint8_t> DefaultBody(int32_t classID)
{
    std::vector<uint8_t> bytes;
    Object* object = Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
    {
        fprintf(stderr, "orvel-sample-bundle: no class %d in this program\n", classID);
        return bytes;
    }
    object->Reset();
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer writer(0);
    writer.GetCacheWriter().InitWrite(sink);
    object->TransferWrite(writer);
    writer.GetCacheWriter().CompleteWriting();
    DeleteObjectImmediately(object);
    return bytes;
}

std::vector<uint8_t> BuildSettingsBody()
{
    ObjectBodyWriter body;
    body.Int32(1).String("Assets/Main.scene");
    for (int i = 0; i < 8; i++)
        body.Bool(false);
    body.Align().String("4.6.1f1").Int32(0);
    return body.Bytes();
}

bool WriteMainData(const std::string& path, bool emptyLevel)
{
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    // Global managers: player settings, input, build settings, graphics and quality settings.
    file.AddObject(1, 129, DefaultBody(129));
    file.AddObject(2, 13, {});
    file.AddObject(3, 141, BuildSettingsBody());
    file.AddObject(4, 30, {});
    file.AddObject(5, 47, DefaultBody(47));
    if (emptyLevel)
        return file.WriteToFile(path);
    // The first level: "Main Camera", "Board" with two children "Fish" and "Cannon".
    file.AddObject(10, 1, GameObjectBody(11, "Main Camera"));
    file.AddObject(11, 4, TransformBody(10, {}, 0));
    file.AddObject(12, 1, GameObjectBody(13, "Board"));
    file.AddObject(13, 4, TransformBody(12, {15, 17}, 0));
    file.AddObject(14, 1, GameObjectBody(15, "Fish"));
    file.AddObject(15, 4, TransformBody(14, {}, 13, -1.0f));
    file.AddObject(16, 1, GameObjectBody(17, "Cannon"));
    file.AddObject(17, 4, TransformBody(16, {}, 13, 1.0f));
    return file.WriteToFile(path);
}
} // namespace

int main(int argc, char** argv)
{
    const bool emptyLevel = argc == 3 && strcmp(argv[1], "--empty-level") == 0;
    if (argc != 2 && !emptyLevel)
    {
        fprintf(stderr, "usage: %s [--empty-level] BUNDLE_DIR\n", argv[0]);
        return 2;
    }
    InitializeThreadMemory();
    RunInitializeCallbacks();
    // Referencing the settings classes keeps their registration in this program.
    static void (*volatile keepSettingsClasses)() = RegisterSettingsClasses;
    (void)keepSettingsClasses;
    RegisterAllClasses();
    InitializeAllClasses();
    const std::string bundle = argv[argc - 1];
    const std::string data = bundle + "/Data";
    const std::string metadata = data + "/Managed/Metadata";
    if (!MakeFolder(bundle) || !MakeFolder(data) || !MakeFolder(data + "/Managed") || !MakeFolder(metadata))
        return 1;
    if (!WriteMainData(data + "/mainData", emptyLevel))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot write '%s/mainData'\n", data.c_str());
        return 1;
    }
    if (!managed::WriteMetadataFile(metadata + "/global-metadata.dat"))
        return 1;
    printf("wrote the sample bundle in %s\n", bundle.c_str());
    return 0;
}
