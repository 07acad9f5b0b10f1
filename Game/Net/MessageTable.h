#pragma once
// The message table: the outgoing and decoded form of a server message, keyed by text. It holds
// the command under the command key and the data array (an array of values) under the data key.
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/String.h"

using MessageTable = System::Collections::Generic::Dictionary<System::String, System::Object>;
using DataArray = managed::Array<System::Object>;
