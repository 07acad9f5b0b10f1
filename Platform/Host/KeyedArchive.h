#pragma once
// The keyed-archive form of a text: the item data the host keychain keeps for an archived string
// object. It is a binary property list ("bplist00") holding the archiver's dictionary: "$version"
// 100000, "$archiver" "NSKeyedArchiver", "$top" {"root": reference 1} and "$objects"
// ["$null", the text]. Reading checks every size, offset and reference against the data before
// using it; anything else than an archived text is refused.
#include <string>

namespace host
{
// The archive of a UTF-8 text (stored as ASCII when it is, else as UTF-16).
std::string ArchiveText(const std::string& utf8);
// The text of an archive; false when the data is not an archived text.
bool UnarchiveText(const std::string& data, std::string& utf8);
// True when the data starts like a binary property list (so it is no plain text item).
bool LooksLikeArchive(const std::string& data);
} // namespace host
