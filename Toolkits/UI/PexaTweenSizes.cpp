#include "Toolkits/UI/PexaTweenSizes.h"

#include "ScriptAPI/Math/Mathf.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaTweenHeight, PexaTweenBase, "Assembly-CSharp.dll", "", "PexaTweenHeight") {}
ORVEL_DEFINE_CLASS(PexaTweenWidth, PexaTweenBase, "Assembly-CSharp.dll", "", "PexaTweenWidth") {}

namespace
{
// Not clamped, and rounded with halves to the even neighbour: 100.5 gives 100.
int32_t TweenSizeBlend(int32_t from, int32_t to, float f)
{
    return Mathf::RoundToInt(static_cast<float>(from) * (1.0f - f) + static_cast<float>(to) * f);
}
} // namespace

void PexaTweenHeight::Ctor()
{
    PexaTweenBase::Ctor();
    from = 100;
    to = 100;
}

PexaWidget* PexaTweenHeight::Target()
{
    if (!Object::op_Implicit(target.Get()))
    {
        target = GetComponent<PexaWidget>();
        if (!Object::op_Implicit(target.Get()))
        {
            StopForMissingTarget("PexaTweenHeight", "widget");
            return nullptr;
        }
    }
    return target.Get();
}

int32_t PexaTweenHeight::get_value()
{
    PexaWidget* w = Target();
    return w != nullptr ? w->get_height() : 0;
}

void PexaTweenHeight::set_value(int32_t v)
{
    if (PexaWidget* w = Target())
        w->set_height(v);
}

void PexaTweenHeight::ApplyProgress_Impl(float factor, bool)
{
    set_value(TweenSizeBlend(from, to, factor));
    RequestTableArrange(refreshTable, table);
}

void PexaTweenHeight::CaptureStart_Impl()
{
    from = get_value();
}

void PexaTweenHeight::CaptureEnd_Impl()
{
    to = get_value();
}

Ref<PexaTweenHeight> PexaTweenHeight::Begin(PexaWidget* widget, float duration, int32_t height)
{
    managed::NullCheck(widget);
    Ref<GameObject> go = widget->get_gameObject();
    Ref<PexaTweenHeight> tween = PexaTweenBase::Begin<PexaTweenHeight>(go.Get(), duration);
    tween->from = widget->get_height();
    tween->to = height;
    tween->EndAtOnceIfInstant(duration);
    return tween;
}

void PexaTweenWidth::Ctor()
{
    PexaTweenBase::Ctor();
    from = 100;
    to = 100;
}

PexaWidget* PexaTweenWidth::Target()
{
    if (!Object::op_Implicit(target.Get()))
    {
        target = GetComponent<PexaWidget>();
        if (!Object::op_Implicit(target.Get()))
        {
            StopForMissingTarget("PexaTweenWidth", "widget");
            return nullptr;
        }
    }
    return target.Get();
}

int32_t PexaTweenWidth::get_value()
{
    PexaWidget* w = Target();
    return w != nullptr ? w->get_width() : 0;
}

void PexaTweenWidth::set_value(int32_t v)
{
    if (PexaWidget* w = Target())
        w->set_width(v);
}

void PexaTweenWidth::ApplyProgress_Impl(float factor, bool)
{
    set_value(TweenSizeBlend(from, to, factor));
    RequestTableArrange(refreshTable, table);
}

void PexaTweenWidth::CaptureStart_Impl()
{
    from = get_value();
}

void PexaTweenWidth::CaptureEnd_Impl()
{
    to = get_value();
}

Ref<PexaTweenWidth> PexaTweenWidth::Begin(PexaWidget* widget, float duration, int32_t width)
{
    managed::NullCheck(widget);
    Ref<GameObject> go = widget->get_gameObject();
    Ref<PexaTweenWidth> tween = PexaTweenBase::Begin<PexaTweenWidth>(go.Get(), duration);
    tween->from = widget->get_width();
    tween->to = width;
    tween->EndAtOnceIfInstant(duration);
    return tween;
}
