#pragma once
// On the "GUI Demo" level's panel: counts taps through the mouse events a tap on the picture sends, writes
// "Taps: N" to the "Taps" text and warms the panel's tint, and logs what the GUI layer's hit test finds under
// each press ("mouse down Panel", "hit Panel", "clicked Panel 1"; "hit none" beside it). The mouse events run
// before the update, so a press on the panel logs "mouse down" first.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleGUIElements : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleGUIElements)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Taps, (.Private()), int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnMouseDown, void());
    ORVEL_DECLARE_METHOD(OnMouseUpAsButton, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
