#pragma once
// OrvelEngine.GUIElement: what the legacy screen GUI draws over a camera's view (a text or a picture), and what
// a GUI layer's hit test answers.
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
class GUIElement : public Behaviour
{
    ORVEL_CLASS(GUIElement)
};
} // namespace OrvelEngine
