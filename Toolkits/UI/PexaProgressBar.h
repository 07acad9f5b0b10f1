#pragma once
// A value between 0 and 1, optionally in steps, shown by the part of a fill widget that is drawn (or the fill
// amount of a filled sprite), with an optional knob at the end of the fill. Changes run the onChange list with
// `current` naming the bar. Sliders and scroll bars derive from it.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaWidget.h"

enum class PexaFillDirection : int32_t
{
    FromLeft = 0,
    FromRight = 1,
    FromBottom = 2,
    FromTop = 3,
};
ORVEL_DECLARE_ENUM(PexaFillDirection);

class PexaProgressBar : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaProgressBar)
public:
    using Vector2 = OrvelEngine::Vector2;
    using Vector3 = OrvelEngine::Vector3;
    using ReleaseNotify = managed::Delegate<void()>;

    ORVEL_DECLARE_FIELD_WITH(released, (.NotSerialized()), managed::Ref<ReleaseNotify>);
    ORVEL_DECLARE_FIELD(knob, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(backWidget, managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD(fillWidget, managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD(rawValue, float);
    ORVEL_DECLARE_FIELD(fillDirection, PexaFillDirection);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(dirty, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(pickCamera, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(grabOffset, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD(stepCount, int32_t);
    ORVEL_DECLARE_FIELD(onChange, managed::Ref<EventDelegate::List>);
    // The bar whose onChange handlers are running, else null.
    ORVEL_DECLARE_STATIC_FIELD(current, managed::Ref<PexaProgressBar>);

    void Ctor();

    ORVEL_DECLARE_VIRTUAL(MigrateLegacy, void());
    ORVEL_DECLARE_VIRTUAL(AfterStart, void());
    // The value under a point in the bar's local space, not clamped.
    ORVEL_DECLARE_VIRTUAL(ValueAtLocalPoint, float(Vector2 localPoint));
    ORVEL_DECLARE_VIRTUAL(Refresh, void());

    ORVEL_DECLARE_METHOD(get_value, float());
    ORVEL_DECLARE_METHOD(set_value, void(float value));
    PexaFillDirection get_fillDirection() { return fillDirection; }
    ORVEL_EXPOSE(get_fillDirection);
    ORVEL_DECLARE_METHOD(set_fillDirection, void(PexaFillDirection value));
    PexaWidget* get_fillWidget() { return fillWidget.Get(); }
    ORVEL_EXPOSE(get_fillWidget);
    ORVEL_DECLARE_METHOD(set_fillWidget, void(PexaWidget* value));
    PexaWidget* get_backWidget() { return backWidget.Get(); }
    ORVEL_EXPOSE(get_backWidget);
    ORVEL_DECLARE_METHOD(set_backWidget, void(PexaWidget* value));
    ORVEL_DECLARE_METHOD(get_alpha, float());
    ORVEL_DECLARE_METHOD(set_alpha, void(float value));
    bool get_fillsHorizontally() { return static_cast<int32_t>(fillDirection) < 2; }
    ORVEL_EXPOSE(get_fillsHorizontally);
    bool get_fillsReversed() { return fillDirection == PexaFillDirection::FromRight || fillDirection == PexaFillDirection::FromTop; }
    ORVEL_EXPOSE(get_fillsReversed);

    ORVEL_DECLARE_METHOD(ValueAtScreenPoint, float(Vector2 screenPoint));
    ORVEL_DECLARE_METHOD(PlaceKnob, void(Vector3 worldPoint));

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnValidate, void());

protected:
    OrvelEngine::Transform* OwnTransform();
    // Runs onChange with `current` naming this bar; `current` is cleared however the handlers end.
    void ReportChange();
};
