#pragma once
// The text form the pool kit's read-only views share: the names joined by a separator inside a frame.
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/String.h"

namespace PoolKit
{
managed::Ref<System::String> FramedNames(System::Collections::Generic::List<System::String>* names);
// The not-implemented error of a view member that would change it.
[[noreturn]] void RaiseReadOnlyView(std::string_view message);
} // namespace PoolKit
