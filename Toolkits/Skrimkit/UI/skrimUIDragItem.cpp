#include "Toolkits/Skrimkit/UI/skrimUIDragItem.h"

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUIManager.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Object;
using OrvelEngine::Vector3;
using Action = managed::Delegate<void()>;

ORVEL_DEFINE_CLASS(skrimUIDragItem, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUIDragItem")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIDragItem"_s);
    });
}

void skrimUIDragItem::OnEnable()
{
    Ref<skrimUIItem> item = uiItem;
    if (!Object::op_Implicit(item.Get()))
        return;
    item->OnDown += Action::Create<&skrimUIDragItem::BeginDrag>(this);
    item->OnRelease += Action::Create<&skrimUIDragItem::EndDrag>(this);
}

void skrimUIDragItem::OnDisable()
{
    Ref<skrimUIItem> item = uiItem;
    if (Object::op_Implicit(item.Get()))
    {
        item->OnDown -= Action::Create<&skrimUIDragItem::BeginDrag>(this);
        item->OnRelease -= Action::Create<&skrimUIDragItem::EndDrag>(this);
    }
    if (!isDragging)
        return;
    // Stopping a drag never makes a manager just to leave it.
    Ref<skrimUIManager> manager = skrimUIManager::get_ExistingInstance();
    if (manager != nullptr)
        manager->OnInputUpdate -= Action::Create<&skrimUIDragItem::UpdateDragPosition>(this);
    isDragging = false;
}

void skrimUIDragItem::BeginDrag()
{
    if (!isDragging)
        skrimUIManager::get_Instance()->OnInputUpdate += Action::Create<&skrimUIDragItem::UpdateDragPosition>(this);
    isDragging = true;
    dragOffset = Vector3(0, 0, 0);
    const Vector3 at = CalculateDragPosition();
    dragOffset = get_transform()->get_position() - at;
}

void skrimUIDragItem::EndDrag()
{
    if (!isDragging)
        return;
    skrimUIManager::get_Instance()->OnInputUpdate -= Action::Create<&skrimUIDragItem::UpdateDragPosition>(this);
    isDragging = false;
}

void skrimUIDragItem::UpdateDragPosition()
{
    get_transform()->set_position(CalculateDragPosition());
}

Vector3 skrimUIDragItem::CalculateDragPosition()
{
    Ref<OrvelEngine::Transform> node = get_transform();
    const Vector3 here = node->get_position();
    Ref<skrimUIItem> item = uiItem;
    skrimUIManager::get_Instance();
    Ref<OrvelEngine::Camera> camera = skrimUIManager::CameraForLayerOf(get_gameObject().Get());
    // No camera to unproject through (the manager has said so) or no item: the object stays put.
    if (!Object::op_Implicit(camera.Get()) || !Object::op_Implicit(item.Get()))
        return here;
    const OrvelEngine::Vector2 screen = item->touch.position;
    const float depth = here.z - camera->get_transform()->get_position().z;
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, depth));
    return Vector3(world.x, world.y, here.z) + dragOffset;
}
} // namespace Skrimkit
