#include "ScriptAPI/UI/UiCanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "ScriptAPI/Screen.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_ENUM(UiScaleMode, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiScaleMode");
ORVEL_DEFINE_ENUM(UiScreenMatchMode, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiScreenMatchMode");
ORVEL_DEFINE_ENUM(UiPhysicalUnit, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiPhysicalUnit");

ORVEL_DEFINE_CLASS(UiCanvasScaler, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiCanvasScaler")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kCanvasScalerMenu>);
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresCanvas);
}

namespace
{
constexpr float kDefaultScaleFactor = 1.0f;
constexpr float kDefaultReferencePixelsPerUnit = 100.0f;

// ln(value) / ln(2) in double precision, rounded to float.
float Log2AsScript(float value)
{
    return static_cast<float>(std::log(static_cast<double>(value)) / std::log(2.0));
}

bool Writable(float value)
{
    return std::isfinite(value) && value > 0.0f;
}
} // namespace

void UiCanvasScaler::Ctor()
{
    m_ScaleMode = UiScaleMode::FixedPixelSize;
    m_ReferencePixelsPerUnit = 100.0f;
    m_PixelScaleFactor = 1.0f;
    m_DesignResolution = Vector2(800.0f, 600.0f);
    m_ScreenMatchMode = UiScreenMatchMode::BlendWidthHeight;
    m_WidthHeightBlend = 0.0f;
    m_PhysicalUnit = UiPhysicalUnit::Points;
    m_FallbackDpi = 96.0f;
    m_SpriteDpi = 96.0f;
    m_DynamicBitmapPixelsPerUnit = 1.0f;
    m_LastScaleFactor = kDefaultScaleFactor;
    m_LastReferencePixelsPerUnit = kDefaultReferencePixelsPerUnit;
}

void UiCanvasScaler::OnEnable_Impl()
{
    UiBehaviourBase::OnEnable_Impl();
    m_Canvas = GetComponent<Canvas>();
    ApplyScaling();
}

void UiCanvasScaler::OnDisable_Impl()
{
    PushScaleFactor(kDefaultScaleFactor);
    PushReferencePixelsPerUnit(kDefaultReferencePixelsPerUnit);
    UiBehaviourBase::OnDisable_Impl();
}

void UiCanvasScaler::Update_Impl()
{
    ApplyScaling();
}

void UiCanvasScaler::ApplyScaling_Impl()
{
    if (!OrvelEngine::Object::op_Implicit(m_Canvas.Get()) || !m_Canvas->get_isRootCanvas())
        return;
    if (m_Canvas->get_renderMode() == RenderMode::WorldSpace)
    {
        ApplyWorldSpace();
        return;
    }
    switch (m_ScaleMode)
    {
    case UiScaleMode::FixedPixelSize:
        ApplyFixedPixelSize();
        break;
    case UiScaleMode::ScaleWithScreen:
        ApplyScaleWithScreen();
        break;
    case UiScaleMode::FixedPhysicalSize:
        ApplyFixedPhysicalSize();
        break;
    default:
        break;
    }
}

void UiCanvasScaler::ApplyWorldSpace_Impl()
{
    PushScaleFactor(m_DynamicBitmapPixelsPerUnit);
    PushReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void UiCanvasScaler::ApplyFixedPixelSize_Impl()
{
    PushScaleFactor(m_PixelScaleFactor);
    PushReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

float UiCanvasScaler::ScaleForScreen(float screenWidth, float screenHeight)
{
    const float widthRatio = screenWidth / m_DesignResolution.x;
    const float heightRatio = screenHeight / m_DesignResolution.y;
    switch (m_ScreenMatchMode)
    {
    case UiScreenMatchMode::BlendWidthHeight:
    {
        const float logWidth = Log2AsScript(widthRatio);
        const float logHeight = Log2AsScript(heightRatio);
        const float blend = std::clamp(m_WidthHeightBlend, 0.0f, 1.0f);
        const float blended = logWidth + (logHeight - logWidth) * blend;
        return std::pow(2.0f, blended);
    }
    case UiScreenMatchMode::FitInside:
        return std::min(widthRatio, heightRatio);
    case UiScreenMatchMode::FillScreen:
        return std::max(widthRatio, heightRatio);
    default:
        return 0.0f;
    }
}

void UiCanvasScaler::ApplyScaleWithScreen_Impl()
{
    PushScaleFactor(ScaleForScreen(static_cast<float>(Screen::get_width()), static_cast<float>(Screen::get_height())));
    PushReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

Vector2 UiCanvasScaler::PhysicalScaling(float screenDpi)
{
    // The device layer reports -1 for a density it does not know.
    const float dpi = screenDpi > 0.0f ? screenDpi : m_FallbackDpi;
    float unitsPerInch = 1.0f;
    switch (m_PhysicalUnit)
    {
    case UiPhysicalUnit::Centimeters:
        unitsPerInch = 2.54f;
        break;
    case UiPhysicalUnit::Millimeters:
        unitsPerInch = 25.4f;
        break;
    case UiPhysicalUnit::Inches:
        unitsPerInch = 1.0f;
        break;
    case UiPhysicalUnit::Points:
        unitsPerInch = 72.0f;
        break;
    case UiPhysicalUnit::Picas:
        unitsPerInch = 6.0f;
        break;
    default:
        break;
    }
    return Vector2(dpi / unitsPerInch, unitsPerInch * m_ReferencePixelsPerUnit / m_SpriteDpi);
}

void UiCanvasScaler::ApplyFixedPhysicalSize_Impl()
{
    const Vector2 scaling = PhysicalScaling(Screen::get_dpi());
    PushScaleFactor(scaling.x);
    PushReferencePixelsPerUnit(scaling.y);
}

// A scale that is not finite or not positive (a zero design size, a blend mode of no meaning) leaves the canvas
// with its last value.
void UiCanvasScaler::PushScaleFactor(float value)
{
    if (value == m_LastScaleFactor || !Writable(value) || !OrvelEngine::Object::op_Implicit(m_Canvas.Get()))
        return;
    m_Canvas->set_scaleFactor(value);
    m_LastScaleFactor = value;
}

void UiCanvasScaler::PushReferencePixelsPerUnit(float value)
{
    if (value == m_LastReferencePixelsPerUnit || !Writable(value) || !OrvelEngine::Object::op_Implicit(m_Canvas.Get()))
        return;
    m_Canvas->set_referencePixelsPerUnit(value);
    m_LastReferencePixelsPerUnit = value;
}
} // namespace OrvelEngine::UI
