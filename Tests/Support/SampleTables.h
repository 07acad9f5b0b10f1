#pragma once
// The sample bundle's config tables as the game's table text source: tests that reach the tables (texts, guns,
// gun levels) read the same rows the sample content ships. Load before the first lookup; Unload afterwards.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Game/Data/ConfigTable.h"
#include "Game/Data/TableManager.h"
#include "Platform/Managed/String.h"

namespace sampletables
{
inline std::map<std::string, std::string>& Tables()
{
    static std::map<std::string, std::string> tables;
    return tables;
}

inline managed::Ref<System::String> TableText(System::String* path)
{
    auto found = Tables().find(path->ToUtf8());
    return found == Tables().end() ? nullptr : System::String::New(found->second);
}

inline void Load()
{
    const std::filesystem::path folder = std::filesystem::path(ORVEL_TEST_DATA_DIR) / "../Tools/SampleBundle/Tables";
    for (const char* name : TableManager::kResourceNames)
    {
        std::ifstream in(folder / (std::string(name) + ".csv"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Tables()["Tables/" + std::string(name)] = text.str();
    }
    ConfigTable::SetTextSource(&TableText);
    TableManager::get_Instance()->loaded = false;
}

inline void Unload()
{
    ConfigTable::SetTextSource(nullptr);
    TableManager::get_Instance()->loaded = false;
}
} // namespace sampletables
