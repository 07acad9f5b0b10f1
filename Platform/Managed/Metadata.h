#pragma once
// The scripts' metadata file "global-metadata.dat": the type names (with fields), method names
// and string literals of every class registered at start-up, and a version hash over them.
// A tool writes it from the compiled-in records; the runtime checks it at start.
#include <cstdint>
#include <string>

namespace managed
{
constexpr const char* kMetadataFileName = "global-metadata.dat";
constexpr const char* kMetadataFolderName = "Metadata";

// The hash of the compiled-in records and literals (computed once per call).
uint64_t ComputeMetadataHash();
// Writes the file; false (with a log line) when it cannot be written.
bool WriteMetadataFile(const std::string& path);

enum class MetadataCheck
{
    kOk,
    kMissing,
    kCorrupt,
    kMismatch,
};
MetadataCheck CheckMetadataFile(const std::string& path);
// The same, with why the file is refused (its damage, or the build it was written for) in reason.
MetadataCheck CheckMetadataFile(const std::string& path, std::string& reason);
} // namespace managed
