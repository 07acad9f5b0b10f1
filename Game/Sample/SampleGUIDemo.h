#pragma once
// The "GUI Demo" level's immediate-mode controls, drawn in OnGUI through the default skin: a box, the label
// "Count: N", a button "Add" that counts ("Add 1"), a hold button "Hold" ("Hold down", then "Hold up inside" or
// "Hold up outside") and a horizontal slider from 0 to 100 that logs each new value ("Slider 52.11").
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
class GUISkin;
} // namespace OrvelEngine

class SampleGUIDemo : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleGUIDemo)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Count, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Holding, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_SliderValue, (.Private()), float);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnGUI, void());

private:
    void HoldButton(OrvelEngine::GUISkin* skin);
    void Slider(OrvelEngine::GUISkin* skin);
};
