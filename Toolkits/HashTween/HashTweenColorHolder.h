#pragma once
// The component whose colour a colour tween drives: the first an object has of a legacy GUI picture, a legacy
// GUI text (through its material), a renderer (its materials, one row each) and a light.
#include "Platform/Managed/Ref.h"
#include "ScriptAPI/GUIText.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Renderer.h"

namespace HashTweenKit
{
struct ColorHolder
{
    managed::Ref<OrvelEngine::GUITexture> picture;
    managed::Ref<OrvelEngine::GUIText> text;
    managed::Ref<OrvelEngine::Renderer> renderer;
    managed::Ref<OrvelEngine::Light> light;

    static ColorHolder Of(OrvelEngine::GameObject* target);
    // The colour of a one-colour holder (picture, text material, light); (0, 0, 0, 0) without one. A text
    // without a material raises the null-reference error.
    OrvelEngine::Color Read() const;
    // Writes a one-colour holder; nothing without one.
    void Write(OrvelEngine::Color color) const;
};
} // namespace HashTweenKit
