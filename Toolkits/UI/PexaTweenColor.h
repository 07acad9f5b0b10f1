#pragma once
// Tweens a colour on every target the object has: its widget, its renderer's material and its light
// (looked up once); without any of them, the first widget among its children.
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Color.h"
#include "Toolkits/UI/PexaTweenBase.h"
#include "Toolkits/UI/PexaWidget.h"

class PexaTweenColor : public PexaTweenBase
{
    ORVEL_CLASS(PexaTweenColor)
public:
    using Color = OrvelEngine::Color;
    ORVEL_DECLARE_FIELD(from, Color);
    ORVEL_DECLARE_FIELD(to, Color);
    ORVEL_DECLARE_FIELD_WITH(targetsFound, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(widget, (.NotSerialized()), managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD_WITH(material, (.NotSerialized()), managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD_WITH(light, (.NotSerialized()), managed::Ref<OrvelEngine::Light>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_value, Color());
    ORVEL_DECLARE_METHOD(set_value, void(Color v));
    ORVEL_OVERRIDE(ApplyProgress, void(float factor, bool isFinished));
    ORVEL_OVERRIDE(CaptureStart, void());
    ORVEL_OVERRIDE(CaptureEnd, void());
    void ApplyStart() { set_value(from); }
    ORVEL_EXPOSE(ApplyStart);
    void ApplyEnd() { set_value(to); }
    ORVEL_EXPOSE(ApplyEnd);
    ORVEL_DECLARE_STATIC_METHOD(Begin, managed::Ref<PexaTweenColor>(OrvelEngine::GameObject* go, float duration, Color color));

private:
    void FindTargets();
};
