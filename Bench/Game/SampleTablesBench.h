#pragma once
// The repository's sample tables as the config tables' text source, for benchmarks that reach the tables.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Game/Data/ConfigTable.h"
#include "Game/Data/TableManager.h"
#include "Runtime/Memory/MemoryMacros.h"

namespace
{
std::map<std::string, std::string>& TablesBenchTexts()
{
    static std::map<std::string, std::string> texts;
    return texts;
}

managed::Ref<System::String> TablesBenchSource(System::String* path)
{
    auto found = TablesBenchTexts().find(path->ToUtf8());
    return found == TablesBenchTexts().end() ? nullptr : System::String::New(found->second);
}

void TablesBenchSetup()
{
    static bool done = [] {
        InitializeThreadMemory();
        const std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path() / "../../Tools/SampleBundle/Tables";
        for (const char* name : TableManager::kResourceNames)
        {
            std::ifstream in(folder / (std::string(name) + ".csv"), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            TablesBenchTexts()[std::string(ConfigTable::kPathPrefix) + name] = text.str();
        }
        ConfigTable::SetTextSource(&TablesBenchSource);
        return true;
    }();
    (void)done;
}

} // namespace
