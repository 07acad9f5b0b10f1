// The user settings file: the default file when it is missing or damaged, defaults for missing or
// unparsable values, and saving the four values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "Game/Data/GameState.h"
#include "Game/Data/SettingsStore.h"

using managed::Ref;

namespace
{
class SettingsStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = std::filesystem::temp_directory_path() / ("orvel-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Folder);
        m_Path = m_Folder / SettingsStore::kFileName;
        std::filesystem::remove(m_Path);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    Ref<GameSettings> Load()
    {
        Ref<SettingsStore> store = SettingsStore::ForFile(System::String::New(m_Path.string()).Borrow());
        store->Load();
        m_Store = store;
        return GameState::get_Instance()->get_Settings();
    }
    std::string FileText()
    {
        std::stringstream text;
        text << std::ifstream(m_Path).rdbuf();
        return text.str();
    }
    static std::string Document(const std::string& values)
    {
        return "<?xml version=\"1.0\"?><UserSettings><Settings>" + values + "</Settings></UserSettings>";
    }

    std::filesystem::path m_Folder;
    std::filesystem::path m_Path;
    Ref<SettingsStore> m_Store;
};
} // namespace

TEST_F(SettingsStoreTest, MissingOrDamagedFilesGiveTheDefaultFile)
{
    for (const char* content : {static_cast<const char*>(nullptr), "<UserSettings><Settings>", "\x01\x02 not xml",
                                "<!DOCTYPE x [<!ENTITY e \"boom\">]><UserSettings>&e;</UserSettings>"})
    {
        if (content != nullptr)
            std::ofstream(m_Path) << content;
        Ref<GameSettings> settings = Load();
        ASSERT_NE(settings, nullptr);
        EXPECT_FLOAT_EQ(settings->get_MusicVolume(), 0.8f);
        EXPECT_FLOAT_EQ(settings->get_SoundVolume(), 0.8f);
        EXPECT_TRUE(settings->HideOtherChat);
        EXPECT_FALSE(settings->MuteAll);
        const std::string text = FileText();
        for (const char* element : {"MusicVolume", "SoundVolume", "HideOtherChat", "MuteAll"})
            EXPECT_NE(text.find(std::string("<") + element + ">"), std::string::npos) << element;
        EXPECT_EQ(text.find("boom"), std::string::npos);
        std::filesystem::remove(m_Path);
    }
}

TEST_F(SettingsStoreTest, MissingAndUnparsableValuesTakeTheirDefaults)
{
    std::ofstream(m_Path) << Document(
        "<MusicVolume>loud</MusicVolume><SoundVolume>0.25</SoundVolume><HideOtherChat>maybe</HideOtherChat>");
    Ref<GameSettings> settings = Load();
    EXPECT_FLOAT_EQ(settings->get_MusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(settings->get_SoundVolume(), 0.25f);
    EXPECT_FALSE(settings->HideOtherChat) << "a switch that does not parse reads as off";
    EXPECT_FALSE(settings->MuteAll);
    EXPECT_NE(FileText().find("<MuteAll>false</MuteAll>"), std::string::npos) << "the missing element was added";

    settings->MuteAll = true;
    settings->SetSoundVolume(0.5f);
    m_Store->Save();
    Ref<GameSettings> again = Load();
    EXPECT_TRUE(again->MuteAll);
    EXPECT_FLOAT_EQ(again->get_SoundVolume(), 0.5f);
}
