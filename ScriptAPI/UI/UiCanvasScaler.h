#pragma once
// OrvelEngine.UI.UiCanvasScaler: every frame sets its root canvas's scale factor and reference pixels per unit,
// so UI laid out for one design resolution keeps a sensible size on any screen: at a fixed pixel scale, scaled
// with the screen size, or at a fixed physical size from the screen's dots per inch. A world-space canvas gets
// the pixel density of its dynamic bitmaps instead. Only values that differ from the last written reach the
// canvas; a value that comes out non-finite or not positive is never written.
#include <cstdint>

#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"

namespace OrvelEngine::UI
{
enum class UiScaleMode : int32_t
{
    FixedPixelSize = 0,
    ScaleWithScreen = 1,
    FixedPhysicalSize = 2,
};
ORVEL_DECLARE_ENUM(UiScaleMode);

enum class UiScreenMatchMode : int32_t
{
    BlendWidthHeight = 0,
    FitInside = 1,
    FillScreen = 2,
};
ORVEL_DECLARE_ENUM(UiScreenMatchMode);

enum class UiPhysicalUnit : int32_t
{
    Centimeters = 0,
    Millimeters = 1,
    Inches = 2,
    Points = 3,
    Picas = 4,
};
ORVEL_DECLARE_ENUM(UiPhysicalUnit);

class UiCanvasScaler : public UiBehaviourBase
{
    ORVEL_CLASS(UiCanvasScaler)
public:
    ORVEL_DECLARE_FIELD_WITH(m_ScaleMode, (.Private().template Attribute<SerializeField>()), UiScaleMode);
    ORVEL_DECLARE_FIELD_WITH(m_ReferencePixelsPerUnit, (.Protected().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_PixelScaleFactor, (.Protected().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_DesignResolution, (.Protected().template Attribute<SerializeField>()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_ScreenMatchMode, (.Protected().template Attribute<SerializeField>()), UiScreenMatchMode);
    ORVEL_DECLARE_FIELD_WITH(m_WidthHeightBlend, (.Protected().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_PhysicalUnit, (.Protected().template Attribute<SerializeField>()), UiPhysicalUnit);
    ORVEL_DECLARE_FIELD_WITH(m_FallbackDpi, (.Protected().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_SpriteDpi, (.Protected().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_DynamicBitmapPixelsPerUnit, (.Protected().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Canvas, (.Private().NotSerialized()), managed::Ref<Canvas>);
    ORVEL_DECLARE_FIELD_WITH(m_LastScaleFactor, (.Private().NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(m_LastReferencePixelsPerUnit, (.Private().NotSerialized()), float);

    void Ctor();

    UiScaleMode get_scaleMode() { return m_ScaleMode; }
    ORVEL_EXPOSE(get_scaleMode);
    void set_scaleMode(UiScaleMode value) { m_ScaleMode = value; }
    ORVEL_EXPOSE(set_scaleMode);
    float get_referencePixelsPerUnit() { return m_ReferencePixelsPerUnit; }
    ORVEL_EXPOSE(get_referencePixelsPerUnit);
    void set_referencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }
    ORVEL_EXPOSE(set_referencePixelsPerUnit);
    float get_pixelScaleFactor() { return m_PixelScaleFactor; }
    ORVEL_EXPOSE(get_pixelScaleFactor);
    void set_pixelScaleFactor(float value) { m_PixelScaleFactor = value; }
    ORVEL_EXPOSE(set_pixelScaleFactor);
    Vector2 get_designResolution() { return m_DesignResolution; }
    ORVEL_EXPOSE(get_designResolution);
    void set_designResolution(Vector2 value) { m_DesignResolution = value; }
    ORVEL_EXPOSE(set_designResolution);
    UiScreenMatchMode get_screenMatchMode() { return m_ScreenMatchMode; }
    ORVEL_EXPOSE(get_screenMatchMode);
    void set_screenMatchMode(UiScreenMatchMode value) { m_ScreenMatchMode = value; }
    ORVEL_EXPOSE(set_screenMatchMode);
    float get_widthHeightBlend() { return m_WidthHeightBlend; }
    ORVEL_EXPOSE(get_widthHeightBlend);
    void set_widthHeightBlend(float value) { m_WidthHeightBlend = value; }
    ORVEL_EXPOSE(set_widthHeightBlend);
    UiPhysicalUnit get_physicalUnit() { return m_PhysicalUnit; }
    ORVEL_EXPOSE(get_physicalUnit);
    void set_physicalUnit(UiPhysicalUnit value) { m_PhysicalUnit = value; }
    ORVEL_EXPOSE(set_physicalUnit);
    float get_fallbackDpi() { return m_FallbackDpi; }
    ORVEL_EXPOSE(get_fallbackDpi);
    void set_fallbackDpi(float value) { m_FallbackDpi = value; }
    ORVEL_EXPOSE(set_fallbackDpi);
    float get_spriteDpi() { return m_SpriteDpi; }
    ORVEL_EXPOSE(get_spriteDpi);
    void set_spriteDpi(float value) { m_SpriteDpi = value; }
    ORVEL_EXPOSE(set_spriteDpi);
    float get_dynamicBitmapPixelsPerUnit() { return m_DynamicBitmapPixelsPerUnit; }
    ORVEL_EXPOSE(get_dynamicBitmapPixelsPerUnit);
    void set_dynamicBitmapPixelsPerUnit(float value) { m_DynamicBitmapPixelsPerUnit = value; }
    ORVEL_EXPOSE(set_dynamicBitmapPixelsPerUnit);

    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
    ORVEL_DECLARE_VIRTUAL(Update, void());
    ORVEL_DECLARE_VIRTUAL(ApplyScaling, void());
    ORVEL_DECLARE_VIRTUAL(ApplyWorldSpace, void());
    ORVEL_DECLARE_VIRTUAL(ApplyFixedPixelSize, void());
    ORVEL_DECLARE_VIRTUAL(ApplyScaleWithScreen, void());
    ORVEL_DECLARE_VIRTUAL(ApplyFixedPhysicalSize, void());
    ORVEL_DECLARE_METHOD(PushScaleFactor, void(float value));
    ORVEL_DECLARE_METHOD(PushReferencePixelsPerUnit, void(float value));

    // The scale of ScaleWithScreen for a screen of this size (0 for an unknown match mode).
    float ScaleForScreen(float screenWidth, float screenHeight);
    // The scale factor and reference pixels per unit of FixedPhysicalSize at this screen density (a density of 0
    // or below is unknown: the fallback's).
    Vector2 PhysicalScaling(float screenDpi);
};
} // namespace OrvelEngine::UI
