#pragma once
// Localization on the real scene and frame: preferences in a scratch folder, resources made in code (text
// assets by name), the tables' static state reset around each test, and a UI root whose child counts the
// language-change broadcasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "Platform/Host/HostSettings.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Player/ResourceManager.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Toolkits/UI/Localization.h"
#include "Toolkits/UI/PexaByteReader.h"
#include "Toolkits/UI/PexaRoot.h"

namespace localizationtest
{
// Counts the language-change messages that reach it.
class ChangeCounter : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ChangeCounter)
public:
    ORVEL_DECLARE_FIELD(count, int32_t);
    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnLanguageChanged, void());
};

class LocalizationTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override;
    void TearDown() override;

    static void ResetTables();
    // A text asset of that name and text, registered as a resource under its name when asked.
    managed::Ref<OrvelEngine::TextAsset> Asset(const char* name, const std::string& text, bool resource);
    // A UI root with a counting child; returns the counter.
    managed::Ref<ChangeCounter> Listener();

    static std::string Utf8(const managed::Ref<System::String>& text) { return text == nullptr ? "<null>" : text->ToUtf8(); }
    static std::string Text(const char* key) { return Utf8(Localization::Get(System::String::New(key).Borrow())); }
    static std::string Saved();
    static managed::Ref<managed::Array<uint8_t>> Bytes(const std::string& text);

private:
    std::filesystem::path m_Container;
    ResourceManager* m_Resources = nullptr;
    std::vector<TextAsset*> m_Assets;
};
} // namespace localizationtest
