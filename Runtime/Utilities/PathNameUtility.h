#pragma once
// Path names with '/' as separator: joining, extensions, components and normalisation.
#include <cstddef>
#include <string>
#include <vector>

std::string JoinPath(const std::string& a, const std::string& b);
// path + "." + extension; the path alone when the extension is empty.
std::string AddPathExtension(const std::string& path, const std::string& extension);
// The text after the last '.' of the last component; empty when there is none.
std::string PathExtension(const std::string& path);
// The path without the extension of its last component.
std::string StripPathExtension(const std::string& path);
// The text after the last '/', or the whole path.
std::string LastPathComponent(const std::string& path);
// The text before the last '/', or empty.
std::string DeleteLastPathComponent(const std::string& path);

// The pieces between separators; empty pieces are dropped.
std::vector<std::string> SplitString(const char* text, size_t length, char separator);
std::vector<std::string> SplitString(const std::string& text, char separator);

// Removes drive letters and network or device prefixes, turning '\\' into '/'.
std::string StripPathRoot(const std::string& path);
// Normalises a path: no root prefix, no "//", no "." components, ".." folded into the component before it.
// A ".." with nothing left before it never climbs out: it is dropped, except that leading ".." of a path that
// is neither absolute nor read as relative-to-inside are kept. With relative set the result is always inside.
std::string ResolvePathName(const std::string& path, bool relative);
