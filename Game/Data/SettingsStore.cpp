#include "Game/Data/SettingsStore.h"

#include <cstdio>

#include "Game/Data/GameState.h"
#include "Game/Data/XmlFile.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/NumberParsing.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/Application.h"

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(SettingsStore, System::Object, "Assembly-CSharp.dll", "", "SettingsStore")
{
}

namespace
{
std::string SettingsPath(const char* group, const char* element)
{
    return std::string(group) + "/" + element;
}

// The element at a slash-separated path from the document, or an empty node.
pugi::xml_node SettingsNode(pugi::xml_document& document, const std::string& path)
{
    pugi::xml_node node = document;
    size_t start = 0;
    while (node && start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        node = node.child(path.substr(start, end - start).c_str());
        start = end + 1;
    }
    return node;
}

float SettingsVolume(String* text, const char* fallback)
{
    float value = 0.0f;
    if (!managed::CatchManaged([&] { value = bcl::ParseSingle(text); }, nullptr))
        value = bcl::ParseSingle(String::New(fallback).Borrow());
    return value;
}

bool SettingsSwitch(String* text, bool fallback)
{
    Ref<String> trimmed = text == nullptr ? Ref<String>() : text->Trim();
    Ref<String> lowered = trimmed == nullptr ? Ref<String>() : trimmed->ToLowerInvariant();
    if (lowered != nullptr && lowered->EqualsUtf8("true"))
        return true;
    if (lowered != nullptr && lowered->EqualsUtf8("false"))
        return false;
    return fallback;
}
} // namespace

SettingsStore* SettingsStore::get_Instance()
{
    if (s_Instance == nullptr)
    {
        Ref<String> folder = OrvelEngine::Application::get_persistentDataPath();
        Ref<String> path = String::New(folder->ToUtf8() + "/" + kFileName);
        s_Instance = ForFile(path);
    }
    return s_Instance;
}

Ref<SettingsStore> SettingsStore::ForFile(String* path)
{
    Ref<SettingsStore> store = managed::New<SettingsStore>();
    store->FilePath = path;
    return store;
}

void SettingsStore::SaveDocument()
{
    std::string error;
    if (!XmlFile::Save(FilePath->ToUtf8(), Document, error))
        managed::LogRuntimeMessage(managed::kLogWarning, "The settings file could not be written: %s", error.c_str());
}

void SettingsStore::WriteDefaultFile()
{
    Document.reset();
    pugi::xml_node group = Document.append_child(kRootName).append_child("Settings");
    group.append_child(kMusicName).text().set(kDefaultVolume);
    group.append_child(kSoundName).text().set(kDefaultVolume);
    group.append_child(kHideChatName).text().set("true");
    group.append_child(kMuteName).text().set("false");
    SaveDocument();
}

void SettingsStore::Load()
{
    std::string error;
    const std::string path = FilePath->ToUtf8();
    switch (XmlFile::Load(path, Document, error))
    {
    case XmlFile::LoadResult::Loaded:
        if (SettingsNode(Document, kGroupPath))
            break;
        managed::LogRuntimeMessage(managed::kLogWarning, "The settings file has no settings; it is replaced.");
        WriteDefaultFile();
        break;
    case XmlFile::LoadResult::Damaged:
        managed::LogRuntimeMessage(managed::kLogWarning, "The settings file is damaged (%s); it is replaced.",
                                   error.c_str());
        std::remove(path.c_str());
        WriteDefaultFile();
        break;
    case XmlFile::LoadResult::Missing:
        WriteDefaultFile();
        break;
    }
    Ref<GameSettings> settings = managed::New<GameSettings>();
    Ref<String> group = String::New(kGroupPath);
    Ref<String> volume = String::New(kDefaultVolume);
    Ref<String> off = String::New("false");
    Ref<String> music = ReadValue(group, String::New(kMusicName).Borrow(), volume);
    settings->SetMusicVolume(SettingsVolume(music, kDefaultVolume));
    Ref<String> sound = ReadValue(group, String::New(kSoundName).Borrow(), volume);
    settings->SetSoundVolume(SettingsVolume(sound, kDefaultVolume));
    Ref<String> hideChat = ReadValue(group, String::New(kHideChatName).Borrow(), off);
    settings->HideOtherChat = SettingsSwitch(hideChat, false);
    Ref<String> mute = ReadValue(group, String::New(kMuteName).Borrow(), off);
    settings->MuteAll = SettingsSwitch(mute, false);
    GameState::get_Instance()->Settings = settings;
}

Ref<String> SettingsStore::ReadValue(String* groupPath, String* elementName, String* defaultText)
{
    const std::string group = managed::NullCheck(groupPath)->ToUtf8();
    const std::string name = managed::NullCheck(elementName)->ToUtf8();
    if (pugi::xml_node element = SettingsNode(Document, SettingsPath(group.c_str(), name.c_str())))
        return String::New(element.text().get());
    pugi::xml_node groupNode = SettingsNode(Document, group);
    if (!groupNode)
        managed::RaiseNullReference();
    groupNode.append_child(name.c_str()).text().set(defaultText == nullptr ? "" : defaultText->ToUtf8().c_str());
    SaveDocument();
    return defaultText;
}

void SettingsStore::WriteValue(String* elementPath, String* text)
{
    pugi::xml_node element = SettingsNode(Document, managed::NullCheck(elementPath)->ToUtf8());
    if (!element)
        managed::RaiseNullReference();
    element.text().set(text == nullptr ? "" : text->ToUtf8().c_str());
    SaveDocument();
}

void SettingsStore::Save()
{
    Ref<GameSettings> settings = GameState::get_Instance()->get_Settings();
    managed::NullCheck(settings.Get());
    auto write = [this](const char* name, const Ref<String>& text) {
        WriteValue(String::New(SettingsPath(kGroupPath, name)).Borrow(), text.Get());
    };
    write(kMusicName, bcl::SingleToString(settings->MusicVolume));
    write(kSoundName, bcl::SingleToString(settings->SoundVolume));
    write(kHideChatName, String::New(settings->HideOtherChat ? "True" : "False"));
    write(kMuteName, String::New(settings->MuteAll ? "True" : "False"));
}
