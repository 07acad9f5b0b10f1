#include "Tests/Support/StartupBundle.h"

#include <sys/stat.h>

#include <vector>

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PreloadLevelOperation.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Objects/StandInClass.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace startupbundle
{
// Settings managers the engine preloads whose classes live in libraries this program does not link.
ORVEL_STAND_IN_CLASS(InputManager, GlobalGameManager, 13)
ORVEL_STAND_IN_CLASS(GraphicsSettings, GlobalGameManager, 30)
IMPLEMENT_OBJECT_CLASS(InputManager)
IMPLEMENT_OBJECT_CLASS(GraphicsSettings)

namespace
{
void RegisterStandIns()
{
    REGISTER_CLASS_CALLBACKS(InputManager, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(GraphicsSettings, nullptr, nullptr, nullptr);
}
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterStandIns);

// The body of a manager with its default values, as the engine writes it.
template <class T>
std::vector<uint8_t> DefaultBody()
{
    T manager(kMemBaseObject, kCreateObjectDefault);
    manager.Reset();
    std::vector<UInt8> bytes;
    WriteObjectToMemory(manager, bytes, 0);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> BuildSettingsBody(int32_t levelCount)
{
    ObjectBodyWriter body;
    body.Int32(levelCount + 1);
    body.String("Assets/Level0.scene");
    for (int32_t i = 1; i <= levelCount; i++)
        body.String("Assets/" + LevelName(i) + ".scene");
    for (int i = 0; i < 8; i++)
        body.Bool(false);
    body.Align().String("4.6.1f1").Int32(0);
    return body.Bytes();
}

} // namespace

std::string LevelName(int32_t index) { return "Level" + std::to_string(index); }

bool LoadLevel(const std::string& name, int32_t index)
{
    const ResolvedLevel level = ResolveLevel(name, index);
    if (!level.found)
        return false;
    PreloadManagerOperation* operation = CreatePreloadLevelOperation(
        level.levelFile, level.sharedAssetsFile, level.levelIndex, PreloadLevelOperation::kReplaceLevel, true);
    GetPreloadManager().FinishAllLoadingOperations();
    operation->Release();
    return true;
}

bool WriteBundle(const std::string& dataFolder, const BundleShape& shape)
{
    mkdir(dataFolder.c_str(), 0755);
    SerializedFileWriter mainData;
    mainData.versionText = "1.6.0";
    mainData.AddObject(1, 129, DefaultBody<PlayerSettings>());
    mainData.AddObject(2, 13, {});
    mainData.AddObject(3, 141, BuildSettingsBody(shape.levelCount));
    mainData.AddObject(4, 30, {});
    mainData.AddObject(5, 47, DefaultBody<QualitySettings>());
    if (!mainData.WriteToFile(dataFolder + "/mainData"))
        return false;
    // Every level's shared assets: empty files.
    for (int32_t level = 0; level <= shape.levelCount; level++)
    {
        SerializedFileWriter shared;
        shared.versionText = "1.6.0";
        if (!shared.WriteToFile(dataFolder + "/sharedassets" + std::to_string(level) + ".assets"))
            return false;
    }
    for (int32_t level = 1; level <= shape.levelCount; level++)
    {
        SerializedFileWriter file;
        file.versionText = "1.6.0";
        // Per root: game object 4k+1 with transform 4k+2, child game object 4k+3 with transform 4k+4.
        for (int32_t root = 0; root < shape.rootsPerLevel; root++)
        {
            const int32_t base = root * 4;
            file.AddObject(base + 1, 1, GameObjectBody(base + 2, "Root" + std::to_string(root)));
            file.AddObject(base + 2, 4, TransformBody(base + 1, {base + 4}, 0));
            file.AddObject(base + 3, 1, GameObjectBody(base + 4, "Child" + std::to_string(root)));
            file.AddObject(base + 4, 4, TransformBody(base + 3, {}, base + 2));
        }
        if (!file.WriteToFile(dataFolder + "/level" + std::to_string(level - 1)))
            return false;
    }
    return true;
}
} // namespace startupbundle
