#pragma once
// What the list demonstrations share about an item (a clone of the prototype layout): cloning it under a
// parent, its named child texts and swatch, and the engine's random light colours.
#include <string>

#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Transform.h"

namespace Skrimkit
{
class skrimUILayout;

namespace listdemo
{
// Layout width: the X extent of its world corners.
float Width(skrimUILayout* layout);
// A clone of the prototype under the parent, at the local position; a clone that is not a layout raises
// the null-reference error.
managed::Ref<skrimUILayout> Clone(skrimUILayout* prototype, OrvelEngine::Transform* parent, OrvelEngine::Vector3 position);
managed::Ref<skrimUILayout> Clone(skrimUILayout* prototype);
OrvelEngine::Color RandomLightColour();
void SetChildText(OrvelEngine::Transform* item, const char* child, const std::string& text);
void SetSwatch(OrvelEngine::Transform* item, OrvelEngine::Color colour);
} // namespace listdemo
} // namespace Skrimkit
