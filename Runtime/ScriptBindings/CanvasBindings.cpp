// The native bodies behind the script-side canvas classes: the canvas's mode, camera, scale and sorting, the
// rect transform's five layout vectors and its rectangle, the screen-point and snapping utilities, the canvas
// group's flags and the canvas renderer's colour, material, mask flag and vertices.
#include <algorithm>
#include <cstdint>

#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/UIVertex.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/RectTransformUtility.h"

// The script-side value types, named only for the call-site check of the bodies returning them.
namespace OrvelEngine
{
struct Color;
struct Rect;
} // namespace OrvelEngine

namespace
{
// The script's vertex, colour and rectangle records have the native layouts and are copied as blocks.
static_assert(sizeof(UIVertex) == 60);
static_assert(sizeof(Rectf) == 4 * sizeof(float));

// What a colour crosses as, by value.
struct CanvasColor
{
    float r, g, b, a;
};

Canvas* CanvasOf(ScriptingObjectPtr self) { return GetNativeOrThrow<Canvas>(self); }
RectTransform* RectOf(ScriptingObjectPtr self) { return GetNativeOrThrow<RectTransform>(self); }
CanvasGroup* GroupOf(ScriptingObjectPtr self) { return GetNativeOrThrow<CanvasGroup>(self); }
CanvasRenderer* RendererOf(ScriptingObjectPtr self) { return GetNativeOrThrow<CanvasRenderer>(self); }

int32_t Canvas_Get_RenderMode(ScriptingObjectPtr self) { return Canvas::GetRenderMode(*CanvasOf(self)); }
bool Canvas_Get_IsRootCanvas(ScriptingObjectPtr self) { return CanvasOf(self)->IsRootCanvas(); }

ScriptingObjectPtr Canvas_Get_WorldCamera(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(CanvasOf(self)->GetRootCanvas().GetCamera());
}

float Canvas_Get_ScaleFactor(ScriptingObjectPtr self) { return CanvasOf(self)->GetScaleFactor(); }
void Canvas_Set_ScaleFactor(ScriptingObjectPtr self, float value) { CanvasOf(self)->SetScaleFactor(value); }
float Canvas_Get_ReferencePixelsPerUnit(ScriptingObjectPtr self) { return CanvasOf(self)->GetReferencePixelsPerUnit(); }

void Canvas_Set_ReferencePixelsPerUnit(ScriptingObjectPtr self, float value)
{
    CanvasOf(self)->SetReferencePixelsPerUnit(value);
}

bool Canvas_Get_PixelPerfect(ScriptingObjectPtr self) { return Canvas::GetPixelPerfect(*CanvasOf(self)); }

// A nested canvas is not among the manager's roots and answers their number.
int32_t Canvas_Get_RenderOrder(ScriptingObjectPtr self)
{
    Canvas* canvas = CanvasOf(self);
    CanvasManager* manager = GetCanvasManager();
    return manager != nullptr ? manager->GetRenderOrder(canvas) : 0;
}

int32_t Canvas_Get_SortingOrder(ScriptingObjectPtr self) { return CanvasOf(self)->GetSortingOrder(); }
int32_t Canvas_Get_CachedSortingLayerValue(ScriptingObjectPtr self) { return CanvasOf(self)->GetCachedSortingLayerIndex(); }
ScriptingObjectPtr Canvas_GetDefaultCanvasMaterial() { return ScriptingWrapperFor(Canvas::GetDefaultCanvasMaterial()); }

ScriptingObjectPtr Canvas_GetDefaultCanvasTextMaterial()
{
    return ScriptingWrapperFor(Canvas::GetDefaultCanvasTextMaterial());
}

void RectTransform_Get_Rect(ScriptingObjectPtr self, Rectf* out) { *out = RectOf(self)->GetRect(); }

template <const Vector2f& (RectTransform::*Get)() const>
void RectTransform_Get_Vector(ScriptingObjectPtr self, Vector2f* out)
{
    *out = (RectOf(self)->*Get)();
}

template <void (RectTransform::*Set)(const Vector2f&)>
void RectTransform_Set_Vector(ScriptingObjectPtr self, const Vector2f* value)
{
    (RectOf(self)->*Set)(*value);
}

bool RectTransformUtility_RectangleContainsScreenPoint(ScriptingObjectPtr rect, const Vector2f* point, ScriptingObjectPtr cam)
{
    return RectTransformUtility::RectangleContainsScreenPoint(ScriptingObjectToNative<RectTransform>(rect), *point,
                                                              ScriptingObjectToNative<Camera>(cam));
}

void RectTransformUtility_PixelAdjustPoint(const Vector2f* point, ScriptingObjectPtr element, ScriptingObjectPtr canvas,
                                           Vector2f* output)
{
    *output = RectTransformUtility::PixelAdjustPoint(*point, ScriptingObjectToNative<Orvel::Transform>(element),
                                                     ScriptingObjectToNative<Canvas>(canvas));
}

Rectf RectTransformUtility_PixelAdjustRect(ScriptingObjectPtr rect, ScriptingObjectPtr canvas)
{
    return RectTransformUtility::PixelAdjustRect(ScriptingObjectToNative<RectTransform>(rect),
                                                 ScriptingObjectToNative<Canvas>(canvas));
}

bool CanvasGroup_Get_Interactable(ScriptingObjectPtr self) { return GroupOf(self)->GetInteractable(); }
void CanvasGroup_Set_Interactable(ScriptingObjectPtr self, bool value) { GroupOf(self)->SetInteractable(value); }
bool CanvasGroup_Get_BlocksRaycasts(ScriptingObjectPtr self) { return GroupOf(self)->GetBlocksRaycasts(); }
bool CanvasGroup_Get_IgnoreParentGroups(ScriptingObjectPtr self) { return GroupOf(self)->GetIgnoreParentGroups(); }

void CanvasRenderer_SetColor(ScriptingObjectPtr self, const CanvasColor* color)
{
    const float value[4] = {color->r, color->g, color->b, color->a};
    RendererOf(self)->SetColor(value);
}

CanvasColor CanvasRenderer_GetColor(ScriptingObjectPtr self)
{
    const float* c = RendererOf(self)->GetColor();
    return CanvasColor{c[0], c[1], c[2], c[3]};
}

void CanvasRenderer_Set_IsMask(ScriptingObjectPtr self, bool value) { RendererOf(self)->SetIsMask(value); }

// The object behind a wrapper when it is a T. The wrapper's script class is not trusted here: the script side
// passes its arguments as plain objects, so a wrapper of another class can arrive.
template <class T>
T* ScriptingObjectOfClass(ScriptingObjectPtr wrapper)
{
    Object* object = ScriptingObjectToObject(wrapper);
    if (object == nullptr || !Object::IsDerivedFrom(object->GetCachedClassID(), T::kClassID))
        return nullptr;
    return static_cast<T*>(object);
}

// The receiver first; a material or texture of another class, or one that is gone, counts as none.
void CanvasRenderer_SetMaterial(ScriptingObjectPtr self, ScriptingObjectPtr material, ScriptingObjectPtr texture)
{
    CanvasRenderer* renderer = RendererOf(self);
    renderer->SetMaterial(ScriptingObjectOfClass<Orvel::Material>(material), ScriptingObjectOfClass<Texture>(texture));
}

ScriptingClassPtr UIVertexClass()
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? manager->GetCommonClasses().uiVertex : nullptr;
}

// The list's own fields are read: only a List of the script's vertex record has them in that form. Its
// count is bounded by its item array's length, so a list whose count was tampered with reads no further.
void CanvasRenderer_SetVerticesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    CanvasRenderer* renderer = RendererOf(self);
    if (list == nullptr)
    {
        renderer->SetVertices(nullptr, 0);
        return;
    }
    ScriptingClassPtr element = UIVertexClass();
    ScriptingClassPtr listClass = ScriptingObjectGetClass(list);
    ScriptingFieldPtr itemsField = ScriptingClassGetListItemsField(listClass);
    ScriptingFieldPtr sizeField = ScriptingClassGetFieldFromName(listClass, "_size");
    if (element == nullptr || !ScriptingClassIsGenericList(listClass) || listClass->genericArguments.size() != 1 ||
        listClass->genericArguments[0] != element || itemsField == nullptr || sizeField == nullptr)
        RaiseArgumentException("The vertices have to be a List of UIVertex.");
    char* base = reinterpret_cast<char*>(list);
    auto* itemsSlot = reinterpret_cast<ScriptingObjectRef*>(base + ScriptingFieldGetOffset(itemsField));
    ScriptingArrayPtr items = reinterpret_cast<ScriptingArrayPtr>(itemsSlot->Get());
    const int32_t size = *reinterpret_cast<const int32_t*>(base + ScriptingFieldGetOffset(sizeField));
    const int64_t count = std::clamp<int64_t>(size, 0, ScriptingArrayLength(items));
    const UIVertex* data =
        count > 0 ? static_cast<const UIVertex*>(ScriptingArrayElementPtr(items, 0, sizeof(UIVertex))) : nullptr;
    renderer->SetVertices(data, count);
}

// The smaller of size and the array's length; a negative size counts as none.
void CanvasRenderer_SetVerticesInternalArray(ScriptingObjectPtr self, ScriptingArrayPtr vertices, int32_t size)
{
    CanvasRenderer* renderer = RendererOf(self);
    const int64_t count = std::clamp<int64_t>(size, 0, ScriptingArrayLength(vertices));
    const UIVertex* data =
        count > 0 ? static_cast<const UIVertex*>(ScriptingArrayElementPtr(vertices, 0, sizeof(UIVertex))) : nullptr;
    renderer->SetVertices(data, count);
}

void CanvasRenderer_Clear(ScriptingObjectPtr self) { RendererOf(self)->Clear(); }
int32_t CanvasRenderer_Get_AbsoluteDepth(ScriptingObjectPtr self) { return RendererOf(self)->GetAbsoluteDepth(); }

void RegisterCanvasBindings()
{
    RegisterInternalCall("OrvelEngine.Canvas::get_renderMode", &Canvas_Get_RenderMode);
    RegisterInternalCall("OrvelEngine.Canvas::get_isRootCanvas", &Canvas_Get_IsRootCanvas);
    RegisterInternalCall("OrvelEngine.Canvas::get_worldCamera", &Canvas_Get_WorldCamera);
    RegisterInternalCall("OrvelEngine.Canvas::get_scaleFactor", &Canvas_Get_ScaleFactor);
    RegisterInternalCall("OrvelEngine.Canvas::set_scaleFactor", &Canvas_Set_ScaleFactor);
    RegisterInternalCall("OrvelEngine.Canvas::get_referencePixelsPerUnit", &Canvas_Get_ReferencePixelsPerUnit);
    RegisterInternalCall("OrvelEngine.Canvas::set_referencePixelsPerUnit", &Canvas_Set_ReferencePixelsPerUnit);
    RegisterInternalCall("OrvelEngine.Canvas::get_pixelPerfect", &Canvas_Get_PixelPerfect);
    RegisterInternalCall("OrvelEngine.Canvas::get_renderOrder", &Canvas_Get_RenderOrder);
    RegisterInternalCall("OrvelEngine.Canvas::get_sortingOrder", &Canvas_Get_SortingOrder);
    RegisterInternalCall("OrvelEngine.Canvas::get_cachedSortingLayerValue", &Canvas_Get_CachedSortingLayerValue);
    RegisterInternalCall("OrvelEngine.Canvas::GetDefaultCanvasMaterial", &Canvas_GetDefaultCanvasMaterial);
    RegisterInternalCall("OrvelEngine.Canvas::GetDefaultCanvasTextMaterial", &Canvas_GetDefaultCanvasTextMaterial);

    RegisterInternalCall("OrvelEngine.RectTransform::INTERNAL_get_rect", &RectTransform_Get_Rect);
    RegisterInternalCall("OrvelEngine.RectTransform::INTERNAL_get_anchorMin",
                         &RectTransform_Get_Vector<&RectTransform::GetAnchorMin>);
    RegisterInternalCall("OrvelEngine.RectTransform::INTERNAL_set_anchorMin",
                         &RectTransform_Set_Vector<&RectTransform::SetAnchorMin>);
    RegisterInternalCall("OrvelEngine.RectTransform::INTERNAL_get_anchorMax",
                         &RectTransform_Get_Vector<&RectTransform::GetAnchorMax>);
    RegisterInternalCall("OrvelEngine.RectTransform::INTERNAL_set_anchorMax",
                         &RectTransform_Set_Vector<&RectTransform::SetAnchorMax>);
    RegisterInternalCall("OrvelEngine.RectTransform::INTERNAL_get_anchoredPosition",
                         &RectTransform_Get_Vector<&RectTransform::GetAnchoredPosition>);
    RegisterInternalCall("OrvelEngine.RectTransform::INTERNAL_set_anchoredPosition",
                         &RectTransform_Set_Vector<&RectTransform::SetAnchoredPosition>);
    RegisterInternalCall("OrvelEngine.RectTransform::INTERNAL_get_sizeDelta",
                         &RectTransform_Get_Vector<&RectTransform::GetSizeDelta>);
    RegisterInternalCall("OrvelEngine.RectTransform::INTERNAL_set_sizeDelta",
                         &RectTransform_Set_Vector<&RectTransform::SetSizeDelta>);
    RegisterInternalCall("OrvelEngine.RectTransform::INTERNAL_get_pivot", &RectTransform_Get_Vector<&RectTransform::GetPivot>);
    RegisterInternalCall("OrvelEngine.RectTransform::INTERNAL_set_pivot", &RectTransform_Set_Vector<&RectTransform::SetPivot>);

    RegisterInternalCall("OrvelEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint",
                         &RectTransformUtility_RectangleContainsScreenPoint);
    RegisterInternalCall("OrvelEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint",
                         &RectTransformUtility_PixelAdjustPoint);
    RegisterInternalCallReturning<OrvelEngine::Rect>("OrvelEngine.RectTransformUtility::PixelAdjustRect",
                                                     &RectTransformUtility_PixelAdjustRect);

    RegisterInternalCall("OrvelEngine.CanvasGroup::get_interactable", &CanvasGroup_Get_Interactable);
    RegisterInternalCall("OrvelEngine.CanvasGroup::set_interactable", &CanvasGroup_Set_Interactable);
    RegisterInternalCall("OrvelEngine.CanvasGroup::get_blocksRaycasts", &CanvasGroup_Get_BlocksRaycasts);
    RegisterInternalCall("OrvelEngine.CanvasGroup::get_ignoreParentGroups", &CanvasGroup_Get_IgnoreParentGroups);

    RegisterInternalCall("OrvelEngine.CanvasRenderer::INTERNAL_CALL_SetColor", &CanvasRenderer_SetColor);
    RegisterInternalCallReturning<OrvelEngine::Color>("OrvelEngine.CanvasRenderer::GetColor", &CanvasRenderer_GetColor);
    RegisterInternalCall("OrvelEngine.CanvasRenderer::set_isMask", &CanvasRenderer_Set_IsMask);
    RegisterInternalCall("OrvelEngine.CanvasRenderer::SetMaterial", &CanvasRenderer_SetMaterial);
    RegisterInternalCall("OrvelEngine.CanvasRenderer::SetVerticesInternal", &CanvasRenderer_SetVerticesInternal);
    RegisterInternalCall("OrvelEngine.CanvasRenderer::SetVerticesInternalArray", &CanvasRenderer_SetVerticesInternalArray);
    RegisterInternalCall("OrvelEngine.CanvasRenderer::Clear", &CanvasRenderer_Clear);
    RegisterInternalCall("OrvelEngine.CanvasRenderer::get_absoluteDepth", &CanvasRenderer_Get_AbsoluteDepth);
}

const bool s_CanvasBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterCanvasBindings);
    return true;
}();
} // namespace
