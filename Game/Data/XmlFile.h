#pragma once
// The game's small XML files (settings, purchase journal, pending list): read only when no larger
// than a limit, parsed without entity expansion, and written whole to a temporary file that is
// flushed to disk and then renamed over the old one, so a failed write never leaves a partial file.
#include <cstddef>
#include <string>

#include <pugixml.hpp>

namespace XmlFile
{
inline constexpr size_t kMaxFileBytes = 1024 * 1024;

enum class LoadResult
{
    Loaded,
    Missing,
    Damaged,  // too large, unreadable or not XML: error says which
};

LoadResult Load(const std::string& path, pugi::xml_document& document, std::string& error,
                size_t maxBytes = kMaxFileBytes);
// False with the reason when the file could not be written; the old file then stays as it was.
bool Save(const std::string& path, const pugi::xml_document& document, std::string& error);
// Moves a damaged file aside (to the same name with ".damaged" appended, replacing an older one).
bool MoveAside(const std::string& path, std::string& error);
} // namespace XmlFile
