// The two lists of active game objects (tagged and untagged) and the searches over them.
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/GameObject.h"

namespace Orvel
{
namespace
{
GameObjectLists* s_Lists = nullptr;
constexpr int32_t kCameraClassID = 20;

void MakeEmpty(GameObjectListNode& head)
{
    head.previous = &head;
    head.next = &head;
    head.owner = nullptr;
}

void Unlink(GameObjectListNode& node)
{
    if (node.next == nullptr)
        return;
    node.previous->next = node.next;
    node.next->previous = node.previous;
    node.previous = nullptr;
    node.next = nullptr;
}

void Append(GameObjectListNode& head, GameObjectListNode& node)
{
    node.previous = head.previous;
    node.next = &head;
    head.previous->next = &node;
    head.previous = &node;
}
} // namespace

GameObjectLists* GetGameObjectLists() { return s_Lists; }

void CreateGameObjectLists()
{
    if (s_Lists != nullptr)
        return;
    s_Lists = ORVEL_NEW(GameObjectLists, kMemBaseObject)();
    for (GameObjectListNode& head : s_Lists->heads)
        MakeEmpty(head);
}

void DestroyGameObjectLists()
{
    if (s_Lists == nullptr)
        return;
    for (GameObjectListNode& head : s_Lists->heads)
        while (head.next != &head)
            Unlink(*head.next);
    ORVEL_DELETE(s_Lists, kMemBaseObject);
    s_Lists = nullptr;
}

void GameObject::UnlinkFromObjectLists() { Unlink(m_ListNode); }

void GameObject::RelinkIntoObjectLists()
{
    Unlink(m_ListNode);
    if (s_Lists == nullptr || !IsActive())
        return;
    Append(s_Lists->heads[m_Tag != kUntagged ? 0 : 1], m_ListNode);
}

void FindGameObjectsWithTag(uint32_t tag, DynamicArray<GameObject*>& out)
{
    if (s_Lists == nullptr)
        return;
    GameObjectListNode& head = s_Lists->heads[0];
    for (GameObjectListNode* node = head.next; node != &head; node = node->next)
        if (node->owner->GetTag() == tag)
            out.PushBack(node->owner);
}

Component* FindMainCamera()
{
    DynamicArray<GameObject*> tagged(kMemTempAlloc);
    FindGameObjectsWithTag(GameObject::kMainCameraTag, tagged);
    for (GameObject* gameObject : tagged)
    {
        Component* camera = gameObject->FindComponentExact(kCameraClassID);
        if (camera != nullptr && camera->IsDerivedFromClassID(Behaviour::kClassID) &&
            static_cast<Behaviour*>(camera)->GetEnabled())
            return camera;
    }
    return nullptr;
}
} // namespace Orvel
