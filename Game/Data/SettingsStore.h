#pragma once
// SettingsStore: the user settings file in the persistent data folder (two volumes and two
// switches under one group element). Loaded once at boot into the game state's GameSettings, saved
// when the settings panel closes. A missing or damaged file is replaced by the default file; a value
// that does not parse gives its default; write failures are logged and the game goes on.
#include <string>

#include <pugixml.hpp>

#include "Game/Data/PlayerRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class SettingsStore : public System::Object
{
    ORVEL_CLASS(SettingsStore)
public:
    static constexpr char kFileName[] = "UserSettings.xml";
    static constexpr char kRootName[] = "UserSettings";
    static constexpr char kGroupPath[] = "UserSettings/Settings";
    static constexpr char kMusicName[] = "MusicVolume";
    static constexpr char kSoundName[] = "SoundVolume";
    static constexpr char kHideChatName[] = "HideOtherChat";
    static constexpr char kMuteName[] = "MuteAll";
    static constexpr char kDefaultVolume[] = "0.8";

    ORVEL_DECLARE_FIELD(FilePath, managed::Ref<System::String>);
    ORVEL_UNTRACED(Document, pugi::xml_document);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Instance, (.Private()), managed::Ref<SettingsStore>);

    // The store of the engine's persistent data folder, made on first use.
    static SettingsStore* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // A store over the file at this path (tests, tools).
    static managed::Ref<SettingsStore> ForFile(System::String* path);

    // Reads the file (or writes the default one) into the game state's settings.
    void Load();
    ORVEL_EXPOSE(Load);
    // Writes the four values of the game state's settings.
    void Save();
    ORVEL_EXPOSE(Save);
    // The element's text; a missing element is added with the default text and the file saved.
    managed::Ref<System::String> ReadValue(System::String* groupPath, System::String* elementName,
                                           System::String* defaultText);
    ORVEL_EXPOSE(ReadValue);
    // NullReferenceException when the element is missing.
    void WriteValue(System::String* elementPath, System::String* text);
    ORVEL_EXPOSE(WriteValue);

private:
    void WriteDefaultFile();
    void SaveDocument();
};
