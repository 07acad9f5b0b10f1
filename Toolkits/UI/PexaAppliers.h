#pragma once
// Two small behaviours that push a stored alpha or colour into their object's widget (and panel).
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaPanel;
class PexaWidget;

class PexaAlphaApplier : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaAlphaApplier)
public:
    ORVEL_DECLARE_FIELD(alpha, float);
    ORVEL_DECLARE_FIELD_WITH(widget, (.Private()), managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD_WITH(panel, (.Private()), managed::Ref<PexaPanel>);

    void Ctor() { alpha = 1.0f; }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Apply, void());
};

class PexaColorApplier : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaColorApplier)
public:
    ORVEL_DECLARE_FIELD(color, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD_WITH(widget, (.Private()), managed::Ref<PexaWidget>);

    void Ctor() { color = OrvelEngine::Color(1.0f, 1.0f, 1.0f, 1.0f); }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Apply, void());
};
