#pragma once
// GetComponents into a script's List: the search's wrappers written into the list's item array.
#include "Runtime/Mono/Behaviour/ComponentSearch.h"

namespace Orvel
{
// Writes the components of the searched type into the list: its item array is reused when long
// enough (slots after the results set to null) or replaced by one of exactly the result count; the
// size becomes the count and the version moves on by one, found or not. Raises ArgumentException,
// before anything is written, for a null list and for anything but a List whose element class is
// the given list element type and takes the searched type.
void GetComponentsIntoList(GameObject& gameObject, ScriptingObjectPtr searchedType, ScriptingObjectPtr listElementType,
                           const ComponentSearchOptions& options, ScriptingObjectPtr list);
} // namespace Orvel
