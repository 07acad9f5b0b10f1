// The input field's pointer: a press selects it (and, while editing in place, puts the caret under the pointer),
// a left-button drag moves the selection's focus, and a drag outside the text keeps extending it at a fixed pace.
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/UI/UiEventSystem.h"
#include "ScriptAPI/UI/UiInputField.h"
#include "ScriptAPI/YieldInstruction.h"

namespace OrvelEngine::UI
{
using managed::Ref;

namespace
{
constexpr float kSingleLineScrollDelay = 0.05f;
constexpr float kMultiLineScrollDelay = 0.1f;
} // namespace

bool UiInputField::CanDrag(UiPointerEventData* eventData)
{
    return IsActive() && CanInteract() && managed::NullCheck(eventData)->get_button() == UiPointerButton::Left &&
           Object::op_Implicit(textElement.Get()) && sharedKeyboard == nullptr;
}

void UiInputField::HandlePointerDown_Impl(UiPointerEventData* eventData)
{
    Ref<UiInputField> keep(this);
    if (!CanDrag(eventData))
        return;
    Ref<UiEventSystem> events = UiEventSystem::get_Current();
    Ref<GameObject> own = get_gameObject();
    if (events != nullptr)
        events->SetSelectedObject(own.Get(), eventData);
    const bool hadFocus = hasFocus;
    UiSelectable::HandlePointerDown_Impl(eventData);
    Ref<TouchScreenKeyboard> keyboard = sharedKeyboard;
    if (TouchScreenKeyboard::get_isSupported() && (keyboard == nullptr || !keyboard->get_active()))
    {
        HandleSelect(eventData);
        return;
    }
    if (hadFocus)
    {
        const Vector2 local = ScreenToLocal(eventData->get_position());
        const int32_t index = CharIndexAt(local) + drawStart;
        set_anchorIndex(index);
        set_focusIndex(index);
    }
    RefreshLabel();
    eventData->Use();
}

void UiInputField::HandleBeginDrag(UiPointerEventData* eventData)
{
    if (CanDrag(eventData))
        dragActive = true;
}

void UiInputField::HandleEndDrag(UiPointerEventData* eventData)
{
    if (CanDrag(eventData))
        dragActive = false;
}

Vector2 UiInputField::PointInTextRect(UiPointerEventData* eventData)
{
    Ref<UiText> element = textElement;
    Ref<RectTransform> rect = element->get_RectTransform();
    Ref<Camera> camera = eventData->get_pressCamera();
    Vector2 local(0.0f, 0.0f);
    RectTransformUtility::ScreenPointToLocalPoint(rect.Get(), eventData->get_position(), camera.Get(), local);
    return local;
}

void UiInputField::HandleDrag(UiPointerEventData* eventData)
{
    Ref<UiInputField> keep(this);
    if (!CanDrag(eventData))
        return;
    const Vector2 local = PointInTextRect(eventData);
    set_focusIndex(CharIndexAt(local) + drawStart);
    MarkGeometryDirty();
    Ref<UiText> element = textElement;
    Ref<RectTransform> rect = element->get_RectTransform();
    Ref<Camera> camera = eventData->get_pressCamera();
    dragOutside = !RectTransformUtility::RectangleContainsScreenPoint(rect.Get(), eventData->get_position(), camera.Get());
    if (dragOutside && dragRoutine == nullptr)
        dragRoutine = StartCoroutine(DragScroll(Ref<UiPointerEventData>(eventData)));
    eventData->Use();
}

managed::Enumerator UiInputField::DragScroll(Ref<UiPointerEventData> eventData)
{
    while (dragActive && dragOutside)
    {
        const Vector2 local = PointInTextRect(eventData.Get());
        Ref<UiText> element = textElement;
        if (!Object::op_Implicit(element.Get()))
            break;
        Ref<RectTransform> rect = element->get_RectTransform();
        const Rect r = rect->get_rect();
        if (get_multiLine())
        {
            if (local.y > r.get_yMax())
                MoveUp(true, true);
            else if (local.y < r.get_yMin())
                MoveDown(true, true);
        }
        else
        {
            if (local.x < r.get_xMin())
                MoveLeft(true, false);
            else if (local.x > r.get_xMax())
                MoveRight(true, false);
        }
        RefreshLabel();
        co_yield managed::New<WaitForSeconds>(get_multiLine() ? kMultiLineScrollDelay : kSingleLineScrollDelay);
    }
    dragRoutine = nullptr;
}

Vector2 UiInputField::ScreenToLocal(Vector2 screen)
{
    Ref<UiText> element = textElement;
    Ref<Canvas> canvas = managed::NullCheck(element.Get())->get_Canvas();
    if (!Object::op_Implicit(canvas.Get()))
        return screen;
    Ref<Transform> transform = element->get_transform();
    Vector3 local(0.0f, 0.0f, 0.0f);
    if (canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay)
        local = transform->InverseTransformPoint(Vector3(screen.x, screen.y, 0.0f));
    else
    {
        Ref<Camera> camera = canvas->get_worldCamera();
        if (Object::op_Implicit(camera.Get()))
        {
            const Ray ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f));
            const Plane plane(transform->get_forward(), transform->get_position());
            float distance = 0.0f;
            plane.Raycast(ray, distance);
            local = transform->InverseTransformPoint(ray.GetPoint(distance));
        }
    }
    return Vector2(local.x, local.y);
}
} // namespace OrvelEngine::UI
