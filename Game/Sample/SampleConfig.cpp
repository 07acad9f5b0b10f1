#include "Game/Sample/SampleConfig.h"

#include <string>

#include "Game/Data/ConfigData.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/TableManager.h"
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Debug.h"

ORVEL_DEFINE_CLASS(SampleConfig, System::Object, "Assembly-CSharp.dll", "", "SampleConfig") {}

namespace
{
// The random-nickname lists come through the engine's text assets, as every text resource does.
int32_t SampleConfigNicknameLines(const char* resource)
{
    managed::Ref<System::String> name = System::String::New(resource);
    return GameUtil::LoadTextLines(name.Get())->get_Length();
}
} // namespace

void SampleConfig::LoadTables()
{
    try
    {
        TableManager::get_Instance()->LoadAll();
        ConfigData* data = ConfigData::get_Instance();
        const std::string line = "SampleConfig tables loaded: " + std::to_string(data->CountItemRows()) + " items, " +
                                 std::to_string(data->CountGuns()) + " ordinary guns, text 1504 '" +
                                 data->GetText(1504)->ToUtf8() + "', sound 1001 '" +
                                 TableManager::get_Instance()->soundTable->GetClipName(1001)->ToUtf8() + "', nickname lines " +
                                 std::to_string(SampleConfigNicknameLines(GameUtil::kRandomTextFirst)) + " and " +
                                 std::to_string(SampleConfigNicknameLines(GameUtil::kRandomTextSecond));
        OrvelEngine::Debug::Log(System::String::New(line).Borrow());
    }
    catch (const managed::ManagedException& error)
    {
        // A broken table must not stop the sample: say why and go on.
        OrvelEngine::Debug::LogException(error.Object());
    }
}
