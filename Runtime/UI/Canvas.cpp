#include "Runtime/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/TagManager.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
constexpr float kCanvasMinimumScale = 1e-4f;
constexpr float kCanvasMinimumStoredScale = 0.001f;
constexpr float kCanvasDegToRad = 0.017453292519943295f;

Transform* CanvasTransformOf(const Orvel::Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

// The nearest Canvas on the transform's game object or above it.
Canvas* CanvasAtOrAbove(Transform* transform)
{
    for (Transform* walk = transform; walk != nullptr; walk = walk->GetParent())
        if (GameObject* gameObject = walk->GetGameObjectPtr())
            if (auto* canvas = gameObject->QueryComponent<Canvas>())
                return canvas;
    return nullptr;
}

Canvas* FindLiveParentCanvas(Canvas& canvas)
{
    Transform* own = CanvasTransformOf(canvas);
    Transform* start = own != nullptr ? own->GetParent() : nullptr;
    while (start != nullptr)
    {
        Canvas* found = CanvasAtOrAbove(start);
        if (found == nullptr)
            return nullptr;
        if (found->IsAddedToManager())
            return found;
        Transform* foundTransform = CanvasTransformOf(*found);
        start = foundTransform != nullptr ? foundTransform->GetParent() : nullptr;
    }
    return nullptr;
}

// Every canvas renderer below the transform, leaving out those on or below another canvas.
void CanvasMarkRenderersMoved(Transform& transform, const Canvas& owner)
{
    GameObject* gameObject = transform.GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    Canvas* here = gameObject->QueryComponent<Canvas>();
    if (here != nullptr && here != &owner)
        return;
    for (int32_t i = 0; i < gameObject->GetComponentCount(); i++)
    {
        Orvel::Component* component = gameObject->GetComponentAtIndex(i);
        if (component != nullptr && component->GetCachedClassID() == CanvasRenderer::kClassID)
            static_cast<CanvasRenderer*>(component)->SetCanvasMoved();
    }
    for (int32_t i = 0; i < transform.GetChildrenCount(); i++)
        if (Transform* child = transform.GetChild(i))
            CanvasMarkRenderersMoved(*child, owner);
}

bool CanvasIsIdentityRotation(const Quaternionf& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f; }
} // namespace

Canvas::Canvas(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_RenderMode(kCanvasWorldSpace), m_ParentCanvas(nullptr), m_PlaceholderSequence(0.0f),
      m_ScaleFactor(1.0f), m_ReferencePixelsPerUnit(100.0f), m_PixelPerfect(false), m_OverridePixelPerfect(false),
      m_ReceivesEvents(true), m_PlaneDistance(100.0f), m_SortingLayerID(0), m_SortingOrder(0),
      m_OverrideSorting(false), m_BoundsMin(INFINITY, INFINITY, INFINITY),
      m_BoundsMax(-INFINITY, -INFINITY, -INFINITY), m_BoundsDirty(true), m_CachedSortingLayerIndex(0)
{
    m_OverlayMatrix.SetIdentity();
    m_BatchData.canvas = this;
}

Canvas::~Canvas()
{
    // Normally the canvas left its lists when it was deactivated; nothing may keep its address after this.
    if (CanvasManager* manager = GetCanvasManager())
    {
        if (manager->IsListed(this))
            manager->RemoveCanvas(this);
        manager->DropDirtySet(this);
    }
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->RemoveNestedCanvas(this);
    // Canvases below that still name this one (destroyed without leaving first) forget it.
    std::vector<Object*> canvases;
    Object::ListObjectsOfClass(kClassID, &canvases, false);
    for (Object* object : canvases)
        if (object != this && static_cast<Canvas*>(object)->m_ParentCanvas == this)
            static_cast<Canvas*>(object)->m_ParentCanvas = nullptr;
    for (CanvasRendererSlot* slot : m_BatchData.slots)
        if (slot != nullptr && slot->renderer != nullptr)
            slot->renderer->ForgetCanvas(this);
    m_BatchData.Release();
}

void Canvas::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTransformChanged,
                           [](Object* receiver, int32_t, MessageData& data) {
                               static_cast<Canvas*>(receiver)->OnTransformChanged(data.data.intValue);
                           },
                           0);
    RegisterMessageMethod<Canvas, &Canvas::OnCanvasHierarchyChanged>(kOnCanvasHierarchyChanged);
    CreateCanvasManager();
}

void Canvas::CleanupClass() { DestroyCanvasManager(); }

Canvas& Canvas::GetRootCanvas()
{
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas != nullptr)
        canvas = canvas->m_ParentCanvas;
    return *canvas;
}

const Canvas& Canvas::GetRootCanvas() const
{
    const Canvas* canvas = this;
    while (canvas->m_ParentCanvas != nullptr)
        canvas = canvas->m_ParentCanvas;
    return *canvas;
}

Canvas& Canvas::GetSortingCanvas()
{
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas != nullptr && !canvas->m_OverrideSorting)
        canvas = canvas->m_ParentCanvas;
    return *canvas;
}

Camera* Canvas::GetCamera() const { return m_Camera.Get(); }
void Canvas::SetCamera(Camera* camera) { m_Camera = PPtr<Camera>(camera); }

int32_t Canvas::GetRenderMode(const Canvas& canvas)
{
    const Canvas& root = canvas.GetRootCanvas();
    const int32_t mode = root.m_RenderMode;
    if (mode == kCanvasScreenSpaceCamera)
        return root.GetCamera() != nullptr ? kCanvasScreenSpaceCamera : kCanvasScreenSpaceOverlay;
    // A stored mode outside the three acts as world space.
    return mode == kCanvasScreenSpaceOverlay ? kCanvasScreenSpaceOverlay : kCanvasWorldSpace;
}

bool Canvas::GetPixelPerfect(const Canvas& canvas)
{
    const Canvas* walk = &canvas;
    while (walk->m_ParentCanvas != nullptr && !walk->m_OverridePixelPerfect)
        walk = walk->m_ParentCanvas;
    return walk->m_PixelPerfect;
}

float Canvas::GetGroupAlpha(Transform* from, Transform* stop, float start)
{
    float product = 1.0f;
    for (Transform* walk = from; walk != nullptr && walk != stop; walk = walk->GetParent())
    {
        GameObject* gameObject = walk->GetGameObjectPtr();
        if (gameObject == nullptr)
            continue;
        for (int32_t i = 0; i < gameObject->GetComponentCount(); i++)
        {
            Orvel::Component* component = gameObject->GetComponentAtIndex(i);
            if (component == nullptr || component->GetCachedClassID() != CanvasGroup::kClassID)
                continue;
            auto* group = static_cast<CanvasGroup*>(component);
            if (!group->GetEnabled())
                continue;
            product *= group->GetAlpha();
            if (group->GetIgnoreParentGroups())
                return product;
            break;
        }
    }
    return product * start;
}

float Canvas::GetInheritedAlpha(const Canvas& canvas)
{
    const float start = canvas.m_ParentCanvas != nullptr ? GetInheritedAlpha(*canvas.m_ParentCanvas) : 1.0f;
    Transform* stop = canvas.m_ParentCanvas != nullptr ? CanvasTransformOf(*canvas.m_ParentCanvas) : nullptr;
    return GetGroupAlpha(CanvasTransformOf(canvas), stop, start);
}

void Canvas::SetScaleFactor(float factor)
{
    Canvas& root = GetRootCanvas();
    if (std::isnan(factor))
        return;
    factor = std::max(factor, kCanvasMinimumScale);
    if (factor == root.m_ScaleFactor)
        return;
    root.m_ScaleFactor = factor;
    UpdateCanvasRectTransform(root, true);
    root.BroadcastToHierarchy(kOnRectTransformDimensionsChange);
}

void Canvas::SetReferencePixelsPerUnit(float value)
{
    Canvas& root = GetRootCanvas();
    // A NaN would turn every rectangle below into NaN: it is ignored, as the scale factor's is.
    if (std::isnan(value))
        return;
    value = std::max(value, kCanvasMinimumScale);
    if (value == root.m_ReferencePixelsPerUnit)
        return;
    root.m_ReferencePixelsPerUnit = value;
    root.BroadcastToHierarchy(kOnRectTransformDimensionsChange);
}

void Canvas::SetSortingLayerID(uint32_t id)
{
    m_SortingLayerID = id;
    Orvel::TagManager* tags = Orvel::FindTagManager();
    m_CachedSortingLayerIndex = tags != nullptr ? static_cast<int16_t>(tags->GetSortingLayerValueFromUniqueID(id)) : 0;
}

void Canvas::BroadcastToHierarchy(const MessageIdentifier& message)
{
    if (Transform* transform = CanvasTransformOf(*this))
    {
        MessageData data;
        transform->BroadcastMessage(message, data);
    }
}

void Canvas::MarkBoundsDirtyUpward()
{
    for (Canvas* walk = this; walk != nullptr; walk = walk->m_ParentCanvas)
        walk->m_BoundsDirty = true;
}

bool Canvas::HasNested(const Canvas* nested) const
{
    return std::find(m_NestedCanvases.begin(), m_NestedCanvases.end(), nested) != m_NestedCanvases.end();
}

bool Canvas::RemoveNestedCanvas(Canvas* nested)
{
    auto it = std::find(m_NestedCanvases.begin(), m_NestedCanvases.end(), nested);
    if (it == m_NestedCanvases.end())
        return false;
    m_NestedCanvases.erase(it);
    return true;
}

void Canvas::JoinManagers()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->AddCanvas(this);
    BroadcastToHierarchy(kOnCanvasHierarchyChanged);
    if (Transform* transform = CanvasTransformOf(*this))
        m_BatchData.worldToLocal = transform->GetWorldToLocalMatrix();
    m_BatchData.batchDirty = true;
    m_BatchData.orderDirty = true;
    if (m_ParentCanvas != nullptr)
    {
        m_ParentCanvas->m_BatchData.batchDirty = true;
        m_ParentCanvas->m_BatchData.orderDirty = true;
    }
}

void Canvas::LeaveManagers()
{
    CanvasManager* manager = GetCanvasManager();
    if (m_ParentCanvas == nullptr || m_OverrideSorting)
    {
        if (manager != nullptr)
            manager->RemoveCanvas(this);
    }
    else
    {
        m_ParentCanvas->RemoveNestedCanvas(this);
        m_ParentCanvas->m_BatchData.orderDirty = true;
    }
    BroadcastToHierarchy(kOnCanvasHierarchyChanged);
    m_ParentCanvas = nullptr;
    // Its renderers may no longer name it, and no set may keep its address: a canvas made later at the
    // same address would otherwise flush renderers that were never its own.
    for (CanvasRendererSlot* slot : m_BatchData.slots)
        if (slot != nullptr && slot->renderer != nullptr)
            slot->renderer->ForgetCanvas(this);
    if (manager != nullptr)
        manager->DropDirtySet(this);
    m_BatchData.Release();
}

void Canvas::UpdateParentCanvas(Canvas& canvas)
{
    Canvas* newParent = FindLiveParentCanvas(canvas);
    Canvas* oldParent = canvas.m_ParentCanvas;
    if (newParent == oldParent)
        return;
    canvas.MarkBoundsDirtyUpward();
    if (newParent != nullptr)
        newParent->MarkBoundsDirtyUpward();
    CanvasManager* manager = GetCanvasManager();
    if (oldParent == nullptr || canvas.m_OverrideSorting)
    {
        if (manager != nullptr)
            manager->RemoveCanvas(&canvas);
    }
    else
    {
        oldParent->RemoveNestedCanvas(&canvas);
        oldParent->m_BatchData.orderDirty = true;
    }
    if (newParent == nullptr || canvas.m_OverrideSorting)
    {
        if (manager != nullptr)
            manager->AddCanvas(&canvas);
    }
    else if (!newParent->HasNested(&canvas))
    {
        newParent->m_NestedCanvases.push_back(&canvas);
        newParent->m_BatchData.orderDirty = true;
    }
    canvas.m_ParentCanvas = newParent;
    // Leaving the manager's list dropped the queue of changed renderers: the order rebuild queues them again.
    canvas.m_BatchData.orderDirty = true;
}

uint32_t Canvas::PlaceInFrontOfCamera()
{
    Camera* camera = GetRootCanvas().GetCamera();
    Transform* own = CanvasTransformOf(*this);
    Transform* cameraTransform = camera != nullptr ? CanvasTransformOf(*camera) : nullptr;
    if (own == nullptr || cameraTransform == nullptr || cameraTransform->IsChildOf(own))
        return 0;
    Vector3f cameraPosition;
    Quaternionf cameraRotation;
    cameraTransform->GetPositionAndRotation(cameraPosition, cameraRotation);
    const Vector3f target =
        cameraPosition + RotateVectorByQuat(cameraRotation, Vector3f(0.0f, 0.0f, 1.0f)) * m_PlaneDistance;
    uint32_t mask = 0;
    const Vector3f position = own->GetPosition();
    if (!(position == target))
    {
        own->SetPositionSilently(target);
        mask |= Orvel::kPositionChanged;
    }
    const Quaternionf rotation = own->GetRotation();
    if (!(rotation.x == cameraRotation.x && rotation.y == cameraRotation.y && rotation.z == cameraRotation.z &&
          rotation.w == cameraRotation.w))
    {
        own->SetRotationSilently(cameraRotation);
        mask |= Orvel::kRotationChanged;
    }
    return mask;
}

void Canvas::UpdateCameraCanvasTransform(Canvas& canvas)
{
    const uint32_t mask = canvas.PlaceInFrontOfCamera();
    if (mask != 0)
        if (Transform* own = CanvasTransformOf(canvas))
            own->NotifyTransformChanged(mask);
}

void Canvas::UpdateCanvasRectTransform(Canvas& canvas, bool placeInFrontOfCamera)
{
    Transform* own = CanvasTransformOf(canvas);
    RectTransform* rect = own != nullptr && own->GetCachedClassID() == RectTransform::kClassID
                              ? static_cast<RectTransform*>(own)
                              : nullptr;
    if (canvas.m_ParentCanvas == nullptr && rect != nullptr &&
        (canvas.m_RenderMode == kCanvasScreenSpaceOverlay || canvas.m_RenderMode == kCanvasScreenSpaceCamera))
    {
        const int32_t mode = GetRenderMode(canvas);
        const float factor = canvas.m_ScaleFactor;
        float width = 0.0f, height = 0.0f, scale = factor;
        if (mode == kCanvasScreenSpaceOverlay)
        {
            const ScreenManager* screen = GetScreenManagerPtr();
            width = screen != nullptr ? static_cast<float>(screen->GetWidth()) : 0.0f;
            height = screen != nullptr ? static_cast<float>(screen->GetHeight()) : 0.0f;
        }
        else
        {
            Camera* camera = canvas.GetCamera();
            const Rectf pixels = camera->GetPixelRect();
            width = pixels.width;
            height = pixels.height;
            float perPixel = 1.0f;
            if (height != 0.0f && !std::isnan(height))
                perPixel = camera->GetOrthographic()
                               ? 2.0f * camera->GetOrthographicSize() / height
                               : 2.0f * canvas.m_PlaneDistance *
                                     std::tan(camera->GetFieldOfView() * 0.5f * kCanvasDegToRad) / height;
            scale = perPixel * factor;
        }
        rect->SetAnchorMin(Vector2f(0.0f, 0.0f));
        rect->SetAnchorMax(Vector2f(0.0f, 0.0f));
        rect->SetPivot(Vector2f(0.5f, 0.5f));
        const Vector2f size(width / factor, height / factor);
        const Vector2f& sizeDelta = rect->GetSizeDelta();
        if (size.x != sizeDelta.x || size.y != sizeDelta.y)
            rect->SetSizeDelta(size);
        uint32_t mask = 0;
        const Vector3f& localScale = rect->GetLocalScale();
        if (localScale.x != scale || localScale.y != scale || localScale.z != scale)
        {
            rect->SetLocalValuesInternal(rect->GetLocalPosition(), rect->GetLocalRotation(),
                                         Vector3f(scale, scale, scale));
            mask |= Orvel::kScaleChanged;
        }
        if (mode == kCanvasScreenSpaceOverlay)
        {
            rect->SetAnchoredPosition(Vector2f(width * 0.5f, height * 0.5f));
            if (!CanvasIsIdentityRotation(rect->GetRotation()))
            {
                rect->SetRotationSilently(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
                mask |= Orvel::kRotationChanged;
            }
        }
        else if (placeInFrontOfCamera)
            mask |= canvas.PlaceInFrontOfCamera();
        if (mask != 0)
            rect->NotifyTransformChanged(mask);
    }
    const std::vector<Canvas*> nested = canvas.m_NestedCanvases;
    for (Canvas* child : nested)
        UpdateCanvasRectTransform(*child, true);
}

void Canvas::FinishLoad(int32_t mode)
{
    Behaviour::FinishLoad(mode);
    m_BatchData.batchDirty = true;
    m_BatchData.orderDirty = true;
    if (IsAddedToManager() && mode == 0)
    {
        UpdateCanvasRectTransform(*this, true);
        BroadcastToHierarchy(kOnRectTransformDimensionsChange);
    }
    if ((mode & (0x1 | 0x4 | 0x8)) != 0)
        SetSortingLayerID(m_SortingLayerID);
}

void Canvas::CheckConsistency()
{
    Behaviour::CheckConsistency();
    if (!(m_ScaleFactor >= kCanvasMinimumStoredScale))
        m_ScaleFactor = kCanvasMinimumStoredScale;
    CanvasManager* manager = GetCanvasManager();
    if (m_ParentCanvas != nullptr)
    {
        const bool listed = m_ParentCanvas->HasNested(this);
        if (!listed && !m_OverrideSorting)
        {
            m_ParentCanvas->m_NestedCanvases.push_back(this);
            m_ParentCanvas->m_BatchData.orderDirty = true;
            if (manager != nullptr)
                manager->RemoveCanvas(this);
        }
        else if (listed && m_OverrideSorting)
        {
            m_ParentCanvas->RemoveNestedCanvas(this);
            m_ParentCanvas->m_BatchData.orderDirty = true;
            if (manager != nullptr && !manager->IsListed(this))
                manager->AddCanvas(this);
        }
    }
    if (manager != nullptr && IsAddedToManager() && GetRenderMode(*this) == kCanvasScreenSpaceOverlay)
        manager->SortCanvases();
}

void Canvas::OnTransformChanged(int32_t mask)
{
    if (!IsAddedToManager())
        return;
    const uint32_t bits = static_cast<uint32_t>(mask);
    if ((bits & Orvel::kParentChanged) != 0)
        UpdateParentCanvas(*this);
    if ((bits & Orvel::kSiblingOrderChanged) != 0 && m_ParentCanvas != nullptr)
        m_ParentCanvas->m_BatchData.orderDirty = true;
    if (Transform* own = CanvasTransformOf(*this))
    {
        CanvasMarkRenderersMoved(*own, *this);
        m_BatchData.worldToLocal = own->GetWorldToLocalMatrix();
    }
}

void Canvas::OnCanvasHierarchyChanged()
{
    if (IsAddedToManager())
        UpdateParentCanvas(*this);
}

IMPLEMENT_OBJECT_CLASS(Canvas)
IMPLEMENT_OBJECT_SERIALIZE(Canvas)
