#include "Tools/SampleBundle/SampleTables.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace sampletables
{
bool ReadSampleTables(std::vector<SampleTable>& tables)
{
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ORVEL_SAMPLE_TABLES_DIR, error))
        if (entry.path().extension() == ".csv" || entry.path().extension() == ".txt")
            files.push_back(entry.path());
    if (error || files.empty())
    {
        fprintf(stderr, "orvel-sample-bundle: no tables in '%s'\n", ORVEL_SAMPLE_TABLES_DIR);
        return false;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in)
        {
            fprintf(stderr, "orvel-sample-bundle: cannot read '%s'\n", file.c_str());
            return false;
        }
        tables.push_back({file.stem().string(), file.extension().string(), text.str()});
    }
    return true;
}

std::vector<uint8_t> SampleTableBody(const SampleTable& table)
{
    ObjectBodyWriter body;
    body.String(table.name).String(table.text).String("Assets/Resources/Tables/" + table.name + table.extension);
    return body.Bytes();
}
} // namespace sampletables
