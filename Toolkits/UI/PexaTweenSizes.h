#pragma once
// Tweeners of a widget's whole-unit width or height; each may ask the enclosing table to arrange again.
#include <cstdint>

#include "Toolkits/UI/PexaTweenBase.h"
#include "Toolkits/UI/PexaWidget.h"

class PexaTweenHeight : public PexaTweenBase
{
    ORVEL_CLASS(PexaTweenHeight)
public:
    ORVEL_DECLARE_FIELD(from, int32_t);
    ORVEL_DECLARE_FIELD(to, int32_t);
    ORVEL_DECLARE_FIELD(refreshTable, bool);
    ORVEL_DECLARE_FIELD_WITH(target, (.NotSerialized()), managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD_WITH(table, (.NotSerialized()), managed::Ref<PexaTable>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_value, int32_t());
    ORVEL_DECLARE_METHOD(set_value, void(int32_t v));
    ORVEL_OVERRIDE(ApplyProgress, void(float factor, bool isFinished));
    ORVEL_OVERRIDE(CaptureStart, void());
    ORVEL_OVERRIDE(CaptureEnd, void());
    void ApplyStart() { set_value(from); }
    ORVEL_EXPOSE(ApplyStart);
    void ApplyEnd() { set_value(to); }
    ORVEL_EXPOSE(ApplyEnd);
    ORVEL_DECLARE_STATIC_METHOD(Begin, managed::Ref<PexaTweenHeight>(PexaWidget* widget, float duration, int32_t height));

private:
    PexaWidget* Target();
};

class PexaTweenWidth : public PexaTweenBase
{
    ORVEL_CLASS(PexaTweenWidth)
public:
    ORVEL_DECLARE_FIELD(from, int32_t);
    ORVEL_DECLARE_FIELD(to, int32_t);
    ORVEL_DECLARE_FIELD(refreshTable, bool);
    ORVEL_DECLARE_FIELD_WITH(target, (.NotSerialized()), managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD_WITH(table, (.NotSerialized()), managed::Ref<PexaTable>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_value, int32_t());
    ORVEL_DECLARE_METHOD(set_value, void(int32_t v));
    ORVEL_OVERRIDE(ApplyProgress, void(float factor, bool isFinished));
    ORVEL_OVERRIDE(CaptureStart, void());
    ORVEL_OVERRIDE(CaptureEnd, void());
    void ApplyStart() { set_value(from); }
    ORVEL_EXPOSE(ApplyStart);
    void ApplyEnd() { set_value(to); }
    ORVEL_EXPOSE(ApplyEnd);
    ORVEL_DECLARE_STATIC_METHOD(Begin, managed::Ref<PexaTweenWidth>(PexaWidget* widget, float duration, int32_t width));

private:
    PexaWidget* Target();
};
