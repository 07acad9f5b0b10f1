#pragma once
// The game's config tables and random-text lists as text assets of the resources folder: each
// CSV or text source of Tools/SampleBundle/Tables under "tables/<name>".
#include <cstdint>
#include <string>
#include <vector>

namespace sampletables
{
struct SampleTable
{
    std::string name;       // the file name without its extension
    std::string extension;  // ".csv" or ".txt"
    std::string text;
};

// Every table in file-name order; false (with a message) when a source cannot be read.
bool ReadSampleTables(std::vector<SampleTable>& tables);
// The text asset body of one table.
std::vector<uint8_t> SampleTableBody(const SampleTable& table);
} // namespace sampletables
