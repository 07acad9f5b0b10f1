#pragma once
// The built-in "WarningSign.psd" the authorization dialog shows, drawn from its text picture.
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplewarningsign
{
constexpr int64_t kWarningSignLocalID = 10411;
// False, with a line naming the picture file and the reason, when the picture cannot be read.
bool AddWarningSign(SerializedFileWriter& file);
} // namespace samplewarningsign
