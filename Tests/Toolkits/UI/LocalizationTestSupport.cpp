#include "Tests/Toolkits/UI/LocalizationTestSupport.h"

#include <cstring>

namespace localizationtest
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

ORVEL_DEFINE_CLASS(ChangeCounter, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "LocalizationChangeCounter") {}

void ChangeCounter::OnLanguageChanged()
{
    ++count;
}

void LocalizationTest::SetUp()
{
    ScriptComponentTest::SetUp();
    m_Container = std::filesystem::temp_directory_path() / ("orvel-localization-" + std::to_string(getpid()));
    std::filesystem::create_directories(m_Container);
    host::SetContainerPath(m_Container.string());
    host::UserDefaults::CloseStandard();
    m_Resources = static_cast<ResourceManager*>(
        Object::CreateObjectByClassID(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kResourceManager, m_Resources);
    ResetTables();
}

void LocalizationTest::TearDown()
{
    ResetTables();
    SetGlobalManager(kResourceManager, nullptr);
    DeleteObjectImmediately(m_Resources);
    for (TextAsset* asset : m_Assets)
        DeleteObjectImmediately(asset);
    m_Assets.clear();
    host::UserDefaults::CloseStandard();
    host::SetContainerPath("");
    std::error_code ignored;
    std::filesystem::remove_all(m_Container, ignored);
    ScriptComponentTest::TearDown();
}

void LocalizationTest::ResetTables()
{
    Localization::instanceSet = nullptr;
    Localization::languageNames = nullptr;
    Localization::combinedTableTried = false;
    Localization::singleTable = nullptr;
    Localization::combinedTable = nullptr;
    Localization::languageColumn = -1;
    Localization::language = nullptr;
}

Ref<OrvelEngine::TextAsset> LocalizationTest::Asset(const char* name, const std::string& text, bool resource)
{
    auto* asset = static_cast<TextAsset*>(
        Object::CreateObjectByClassID(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    asset->SetName(name);
    asset->SetScript(text);
    m_Assets.push_back(asset);
    if (resource)
    {
        std::string key = name;
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        m_Resources->GetContainer().insert({key, PPtr<Object>(asset->GetInstanceID())});
    }
    return Ref<OrvelEngine::TextAsset>(reinterpret_cast<OrvelEngine::TextAsset*>(ScriptingWrapperFor(asset)));
}

Ref<ChangeCounter> LocalizationTest::Listener()
{
    Ref<GameObject> top = managed::New<GameObject>(String::New("Root"));
    top->AddComponent<PexaRoot>();
    Ref<GameObject> child = managed::New<GameObject>(String::New("Listener"));
    child->get_transform()->set_parent(top->get_transform().Get());
    return child->AddComponent<ChangeCounter>();
}

std::string LocalizationTest::Saved()
{
    Ref<String> key = String::New(Localization::kPreferenceKey);
    if (!OrvelEngine::PlayerPrefs::HasKey(key.Get()))
        return "<none>";
    return Utf8(OrvelEngine::PlayerPrefs::GetString(key.Get()));
}

Ref<managed::Array<uint8_t>> LocalizationTest::Bytes(const std::string& text)
{
    Ref<managed::Array<uint8_t>> bytes = managed::Array<uint8_t>::New(static_cast<int32_t>(text.size()));
    if (!text.empty())
        std::memcpy(bytes->Data(), text.data(), text.size());
    return bytes;
}
} // namespace localizationtest
