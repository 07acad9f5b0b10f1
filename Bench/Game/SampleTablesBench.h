#pragma once
// The repository's sample tables as the config tables' text source, for benchmarks that reach the tables.
#include <cstdio>
#include <cstdlib>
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
        const std::filesystem::path folder = ORVEL_SAMPLE_TABLES_DIR;
        for (const char* name : TableManager::kResourceNames)
        {
            const std::filesystem::path file = folder / (std::string(name) + ".csv");
            std::ifstream in(file, std::ios::binary);
            if (!in)
            {
                std::fprintf(stderr, "%s: cannot read the sample table\n", file.string().c_str());
                std::exit(1);
            }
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
