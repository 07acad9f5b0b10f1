#include "Runtime/Scene/Transform.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectRemovalWatch.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/HierarchyStack.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
const RectTransformHooks* s_RectTransformHooks = nullptr;

bool IsRectTransform(const Transform& transform)
{
    return transform.GetCachedClassID() == Transform::kRectTransformClassID;
}

// Whether the object behind a walk entry still exists; only asked once a message was sent.
bool TransformStillExists(const Object* object, int32_t instanceID)
{
    return instanceID == 0 || Object::FindLoadedObjectUnlocked(instanceID) == object;
}

void SendToGameObject(Transform& transform, const MessageIdentifier& message)
{
    if (GameObject* gameObject = transform.GetGameObjectPtr())
    {
        MessageData data;
        gameObject->SendMessage(message, data);
    }
}
} // namespace

void SetRectTransformHooks(const RectTransformHooks* hooks) { s_RectTransformHooks = hooks; }
const RectTransformHooks* GetRectTransformHooks() { return s_RectTransformHooks; }

Transform::Transform(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_LocalPosition(0.0F, 0.0F, 0.0F), m_LocalScale(0.0F, 0.0F, 0.0F),
      m_CachedWorldKind(0), m_CacheValid(0), m_HasChanged(0), m_PendingChanges(kTRSChanged), m_ScaleKind(0),
      m_WantsChangeMessage(0), m_Children(kMemDynamicArray)
{
    m_CachedLocalToWorld.SetIdentity();
}

Transform::~Transform()
{
    // Borrowed storage is only forgotten.
    m_Children.Clear();
}

void Transform::Reset()
{
    m_LocalRotation = Quaternionf::identity();
    m_LocalPosition = Vector3f::zero;
    m_LocalScale = Vector3f::one;
    RecalculateScaleKind();
    m_CacheValid = 0;
    m_HasChanged = 1;
    if (GetGameObjectPtr() != nullptr)
        NotifyTransformChanged(kTRSChanged);
}

void Transform::FinishLoad(int32_t mode)
{
    Component::FinishLoad(mode);
    // Read from a file: the stored hierarchy is repaired before anything walks it (a child its parent does not
    // list would keep pointing at the parent after the parent is gone).
    if ((mode & 1) != 0)
        CheckConsistency();
    InvalidateCachedMatrices();
    if ((mode & 1) == 0)
    {
        RecalculateScaleKind();
        NotifyTransformChanged(kTRSChanged | kLayoutChanged);
    }
}

uint32_t Transform::GetWantedMessages()
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged) ? kWantsChangeMessageBit : 0;
}

void Transform::MessageMaskChanged(uint32_t combinedMask)
{
    m_WantsChangeMessage = static_cast<uint8_t>(combinedMask & kWantsChangeMessageBit);
}

Transform* Transform::GetChild(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_Children.Size())
        return nullptr;
    return m_Children[static_cast<size_t>(index)].Get();
}

Transform* Transform::GetRoot()
{
    Transform* root = this;
    while (Transform* parent = root->GetParent())
        root = parent;
    return root;
}

bool Transform::IsChildOf(const Transform* transform) const
{
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        if (t == transform)
            return true;
    return false;
}

int32_t Transform::GetDepth() const
{
    int32_t depth = 0;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
        depth++;
    return depth;
}

int32_t Transform::FindChildSlot(const Transform* child) const
{
    for (size_t i = 0; i < m_Children.Size(); i++)
        if (m_Children[i].Get() == child)
            return static_cast<int32_t>(i);
    return static_cast<int32_t>(m_Children.Size());
}

bool Transform::RemoveFromChildList(const Transform* child)
{
    const int32_t slot = FindChildSlot(child);
    if (static_cast<size_t>(slot) >= m_Children.Size())
        return false;
    m_Children.Erase(static_cast<size_t>(slot));
    return true;
}

void Transform::RemoveChild(const Transform* child) { RemoveFromChildList(child); }

bool Transform::SetParent(Transform* newParent, uint32_t options)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsBeingDestroyed())
        return false;
    GameObject* newParentObject = newParent != nullptr ? newParent->GetGameObjectPtr() : nullptr;
    if (newParentObject != nullptr && newParentObject->IsBeingDestroyed())
        return false;

    Transform* oldParent = GetParent();
    GameObject* oldParentObject = oldParent != nullptr ? oldParent->GetGameObjectPtr() : nullptr;
    if ((oldParentObject != nullptr && oldParentObject->IsBeingActivated()) ||
        (newParentObject != nullptr && newParentObject->IsBeingActivated()))
    {
        LogMessage("Cannot change GameObject hierarchy while activating or deactivating the parent.", 0, "",
                   __LINE__, LogModeError, GetInstanceID());
        return false;
    }
    if (newParent != nullptr && newParent->IsChildOf(this))
        return false;

    const bool silent = (options & kSilent) != 0;
    const int32_t selfID = GetInstanceID();
    if (!silent)
    {
        SendBeforeParentChanged();
        if (!TransformStillExists(this, selfID))
            return false;
        // A handler may have moved things; the parent is read again.
        oldParent = GetParent();
        if (newParent != nullptr && newParent->IsChildOf(this))
            return false;
    }

    Vector3f worldPosition;
    Quaternionf worldRotation;
    GetPositionAndRotation(worldPosition, worldRotation);
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();
    const bool rect = IsRectTransform(*this) && s_RectTransformHooks != nullptr;
    Vector3f rectPosition;
    float rectValues[4] = {0.0F, 0.0F, 0.0F, 0.0F};
    if (rect && !silent)
        s_RectTransformHooks->getLocalPositionAndRect(*this, rectPosition, rectValues);

    if (oldParent != nullptr)
        oldParent->RemoveFromChildList(this);
    if (newParent != nullptr)
    {
        TransformRef entry(this);
        if (!newParent->m_Children.PushBack(entry))
        {
            ErrorStringObject("The transform could not be parented: out of memory", selfID);
            newParent = nullptr;
        }
    }
    m_Father.Set(newParent);

    if (!silent)
    {
        if ((options & kWorldPositionStays) != 0)
        {
            SetPositionAndRotationSilently(worldPosition, worldRotation);
            SetWorldRotationAndScale(worldRotationAndScale);
            if (rect)
                s_RectTransformHooks->setLocalPositionFromParentRect(*this, rectPosition, rectValues);
            NotifyTransformChanged(kParentChanged);
        }
        else
            NotifyTransformChanged(kParentChanged | kTRSChanged);
        if (oldParent != nullptr && TransformStillExists(oldParent, oldParent->GetInstanceID()))
            SendToGameObject(*oldParent, kOnTransformChildrenChanged);
        if (newParent != nullptr && TransformStillExists(newParent, newParent->GetInstanceID()))
            SendToGameObject(*newParent, kOnTransformChildrenChanged);
        if (!TransformStillExists(this, selfID))
            return true;
    }
    InvalidateCachedMatrices();
    return true;
}

void Transform::SetAsFirstSibling()
{
    Transform* parent = GetParent();
    if (parent == nullptr || parent->m_Children.Size() < 2)
        return;
    const int32_t slot = parent->FindChildSlot(this);
    if (slot == 0 || static_cast<size_t>(slot) >= parent->m_Children.Size())
        return;
    TransformRef entry = parent->m_Children[static_cast<size_t>(slot)];
    memmove(static_cast<void*>(&parent->m_Children[1]), &parent->m_Children[0],
            static_cast<size_t>(slot) * sizeof(TransformRef));
    parent->m_Children[0] = entry;
    NotifyTransformChanged(kSiblingOrderChanged);
}

void Transform::RemoveFromParent(bool withMessages)
{
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    const bool messages = withMessages && GetGameObjectPtr() != nullptr;
    const int32_t parentID = parent->GetInstanceID();
    if (messages)
    {
        SendBeforeParentChanged();
        if (!TransformStillExists(parent, parentID))
            return;
    }
    ChildList& siblings = parent->m_Children;
    if (!siblings.Empty() && siblings[siblings.Size() - 1].Get() == this)
        siblings.PopBack();
    else
        parent->RemoveFromChildList(this);
    // m_Father keeps its value: the transform is about to be destroyed.
    if (messages)
    {
        NotifyTransformChanged(kParentChanged);
        if (TransformStillExists(parent, parentID))
            SendToGameObject(*parent, kOnTransformChildrenChanged);
    }
}

void Transform::NotifyTransformChanged(uint32_t mask)
{
    struct Item
    {
        Transform* transform;
        int32_t instanceID;
        uint32_t mask;
        // An ancestor's activation pass already went over this transform's game object: its own recheck would
        // walk its subtree again (once per level of a moved hierarchy, quadratic in its depth) for nothing.
        bool activationChecked;
    };
    HierarchyStack<Item> stack;
    stack.Push(Item{this, GetInstanceID(), mask, false});
    const ObjectRemovalWatch removals;
    bool messagesSent = false;
    while (!stack.Empty())
    {
        const Item item = stack.Pop();
        Transform* t = item.transform;
        if (messagesSent && !removals.StillRegistered(t, item.instanceID))
            continue;
        const uint32_t combined = t->m_PendingChanges | item.mask;
        const uint32_t ownMask = t->m_PendingChanges != 0 ? (combined & ~kChangedViaParent) : combined;
        const uint32_t childMask = combined | kChangedViaParent | kPositionChanged;
        bool activationChecked = item.activationChecked;
        t->m_PendingChanges = 0;
        t->m_CacheValid = 0;
        t->m_HasChanged = 1;
        if (t->m_WantsChangeMessage != 0 || (ownMask & kParentChanged) != 0)
        {
            if (GameObject* gameObject = t->GetGameObjectPtr())
            {
                messagesSent = true;
                // Taken before the messages: a handler may destroy the game object.
                const int32_t gameObjectID = gameObject->GetInstanceID();
                if (t->m_WantsChangeMessage != 0)
                {
                    MessageData data = MessageData::FromInt(static_cast<int32_t>(ownMask));
                    gameObject->SendMessage(kOnTransformChanged, data);
                }
                if ((ownMask & (kParentChanged | kSiblingOrderChanged)) != 0 &&
                    removals.StillRegistered(gameObject, gameObjectID))
                {
                    if (!activationChecked)
                        activationChecked = gameObject->RecheckActiveState();
                    if (removals.StillRegistered(gameObject, gameObjectID))
                    {
                        MessageData data;
                        gameObject->SendMessage(kOnTransformParentChanged, data);
                    }
                }
                if (!removals.StillRegistered(t, item.instanceID))
                    continue;
            }
        }
        for (size_t i = t->m_Children.Size(); i-- > 0;)
            if (Transform* child = t->m_Children[i].Get())
                stack.Push(Item{child, child->GetInstanceID(), childMask, activationChecked});
    }
}

// Pre-order walks over a subtree: the transform, then each child's subtree in sibling order. The
// visitor answers false when it sent something that may have changed the hierarchy.
template <class Visit>
static void WalkSubtree(Transform* root, Visit visit)
{
    struct Item
    {
        Transform* transform;
        int32_t instanceID;
    };
    HierarchyStack<Item> stack;
    stack.Push(Item{root, root->GetInstanceID()});
    const ObjectRemovalWatch removals;
    bool mayHaveChanged = false;
    while (!stack.Empty())
    {
        const Item item = stack.Pop();
        if (mayHaveChanged && !removals.StillRegistered(item.transform, item.instanceID))
            continue;
        if (!visit(*item.transform))
        {
            mayHaveChanged = true;
            if (!removals.StillRegistered(item.transform, item.instanceID))
                continue;
        }
        Transform::ChildList& children = item.transform->GetChildrenInternal();
        for (size_t i = children.Size(); i-- > 0;)
            if (Transform* child = children[i].Get())
                stack.Push(Item{child, child->GetInstanceID()});
    }
}

void Transform::SendBeforeParentChanged()
{
    WalkSubtree(this, [](Transform& t) {
        SendToGameObject(t, kOnBeforeTransformParentChanged);
        return false;
    });
}

void Transform::InvalidateCachedMatrices()
{
    WalkSubtree(this, [](Transform& t) {
        t.m_CacheValid = 0;
        t.m_HasChanged = 1;
        return true;
    });
}

void Transform::BroadcastMessage(const MessageIdentifier& message, MessageData& data)
{
    WalkSubtree(this, [&message, &data](Transform& t) {
        if (GameObject* gameObject = t.GetGameObjectPtr())
            gameObject->SendMessage(message, data);
        return false;
    });
}

void Transform::FlushPendingChanges()
{
    if (m_PendingChanges != 0)
    {
        NotifyTransformChanged(m_PendingChanges);
        return;
    }
    // Each subtree whose top has pending bits is notified as a whole; others are searched further.
    HierarchyStack<Transform*> stack;
    for (size_t i = m_Children.Size(); i-- > 0;)
        if (Transform* child = m_Children[i].Get())
            stack.Push(child);
    std::vector<Transform*> tops;
    while (!stack.Empty())
    {
        Transform* t = stack.Pop();
        if (t->m_PendingChanges != 0)
        {
            tops.push_back(t);
            continue;
        }
        for (size_t i = t->m_Children.Size(); i-- > 0;)
            if (Transform* child = t->m_Children[i].Get())
                stack.Push(child);
    }
    std::vector<int32_t> ids;
    ids.reserve(tops.size());
    for (Transform* t : tops)
        ids.push_back(t->GetInstanceID());
    const ObjectRemovalWatch removals;
    for (size_t i = 0; i < tops.size(); i++)
        if (removals.StillRegistered(tops[i], ids[i]) && tops[i]->m_PendingChanges != 0)
            tops[i]->NotifyTransformChanged(tops[i]->m_PendingChanges);
}

void Transform::CheckConsistency()
{
    Component::CheckConsistency();

    float* values[] = {&m_LocalRotation.x, &m_LocalRotation.y, &m_LocalRotation.z, &m_LocalRotation.w,
                       &m_LocalPosition.x, &m_LocalPosition.y, &m_LocalPosition.z, &m_LocalScale.x,
                       &m_LocalScale.y,    &m_LocalScale.z};
    for (float* value : values)
        if (!std::isfinite(*value))
            *value = 0.0F;
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
    RecalculateScaleKind();

    // A loaded chain of parents may loop back (A -> B -> A): a transform on such a loop becomes a
    // root, so that walks up the chain end.
    if (GetParent() != nullptr)
    {
        Transform* slow = this;
        Transform* fast = this;
        bool onLoop = false;
        while (fast != nullptr && fast->GetParent() != nullptr)
        {
            slow = slow->GetParent();
            fast = fast->GetParent()->GetParent();
            if (slow == fast)
            {
                // A loop exists above: is this transform on it?
                Transform* t = slow;
                do
                {
                    if (t == this)
                        onLoop = true;
                    t = t->GetParent();
                } while (t != slow && !onLoop);
                break;
            }
        }
        if (onLoop)
        {
            LogMessage("CheckConsistency: Transform is its own ancestor; it is made a root", 0, "", __LINE__,
                       LogModeError, GetInstanceID());
            GetParent()->RemoveFromChildList(this);
            m_Father.Set(nullptr);
        }
    }

    Transform* parent = GetParent();
    if (parent != nullptr && static_cast<size_t>(parent->FindChildSlot(this)) >= parent->m_Children.Size())
    {
        LogMessage("CheckConsistency: Transform's parent does not list it as a child; it is added to the parent's "
                   "children",
                   0, "", __LINE__, LogModeError, GetInstanceID());
        TransformRef entry(this);
        parent->m_Children.PushBack(entry);
    }

    for (size_t i = 0; i < m_Children.Size();)
    {
        Transform* child = m_Children[i].Get();
        if (child == nullptr)
        {
            LogMessage("CheckConsistency: Transform child can't be loaded", 0, "", __LINE__, LogModeError,
                       GetInstanceID());
            m_Children.Erase(i);
            continue;
        }
        if (child->GetParent() != this)
        {
            m_Children.Erase(i);
            LogMessage("CheckConsistency: Transform child has another parent", 0, "", __LINE__, LogModeError,
                       child->GetInstanceID());
            continue;
        }
        bool removed = false;
        for (size_t j = i + 1; j < m_Children.Size();)
        {
            if (m_Children[j].Get() == child)
            {
                m_Children.Erase(j);
                removed = true;
            }
            else
                j++;
        }
        if (removed)
            LogMessage("CheckConsistency: Transform child is linked multiple times to parent; removed extraneous "
                       "links from parent",
                       0, "", __LINE__, LogModeError, child->GetInstanceID());
        i++;
    }
}

namespace
{
// One step of a path search, kept on an explicit stack so that long paths and deep hierarchies never
// nest calls: a transform whose children are matched against the path's first name, or (node null)
// the lists of active game objects, whose names may start the path.
struct FindFrame
{
    Transform* node;
    const char* path;
    size_t nextChild;             // node frames: the next child to try
    GameObjectListNode* listNode; // list frames: the next game object to try
    int32_t head;                 // list frames: the list being walked
    bool absolute;                // list frames: only roots may start the path
    bool started;
};

bool IsOnActiveGameObject(Transform& transform)
{
    GameObject* gameObject = transform.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}

// Follows the path from start (from the game-object lists when start is null). A frame either hands an
// answer to the frame below it or pushes a deeper frame. A failed deeper frame lets its caller try its
// next candidate; a found transform ends the search, except that the lists accept only transforms on
// active game objects and otherwise go on with their next game object.
Transform* FindPath(Transform* start, const char* path)
{
    if (path == nullptr)
        return nullptr;
    HierarchyStack<FindFrame, 16> stack;
    if (!stack.Push(FindFrame{start, path, 0, nullptr, 0, false, false}))
        return nullptr;
    Transform* answer = nullptr;
    bool answered = false;
    auto finish = [&](Transform* found) {
        stack.Pop();
        answer = found;
        answered = true;
    };
    while (!stack.Empty())
    {
        FindFrame& frame = stack.Back();
        if (answered)
        {
            answered = false;
            if (answer != nullptr && (frame.node != nullptr || IsOnActiveGameObject(*answer)))
            {
                finish(answer);
                continue;
            }
            answer = nullptr; // the frame goes on with its next candidate
        }

        if (frame.node != nullptr)
        {
            const char* p = frame.path;
            if (!frame.started)
            {
                frame.started = true;
                if (p[0] == '\0')
                {
                    finish(frame.node);
                    continue;
                }
                if (p[0] == '.' && p[1] == '.' && (p[2] == '\0' || p[2] == '/'))
                {
                    Transform* parent = frame.node->GetParent();
                    if (p[2] == '\0' || parent == nullptr)
                        finish(parent);
                    else
                        frame = FindFrame{parent, p + 3, 0, nullptr, 0, false, false};
                    continue;
                }
                if (p[0] == '/')
                {
                    frame.node = nullptr; // an absolute path starts again from the lists
                    frame.started = false;
                    continue;
                }
            }
            const char* slash = strchr(p, '/');
            const size_t length = slash != nullptr ? static_cast<size_t>(slash - p) : strlen(p);
            Transform::ChildList& children = frame.node->GetChildrenInternal();
            Transform* match = nullptr;
            while (match == nullptr && frame.nextChild < children.Size())
            {
                Transform* child = children[frame.nextChild++].Get();
                if (child == nullptr)
                    continue;
                const char* name = child->GetName();
                if (strlen(name) == length && strncmp(name, p, length) == 0)
                    match = child;
            }
            if (match == nullptr)
                finish(nullptr);
            else if (slash == nullptr)
                finish(match);
            else if (!stack.Push(FindFrame{match, slash + 1, 0, nullptr, 0, false, false}))
                return nullptr;
            continue;
        }

        GameObjectLists* lists = GetGameObjectLists();
        if (!frame.started)
        {
            frame.started = true;
            frame.absolute = frame.path[0] == '/';
            if (frame.absolute)
                frame.path++;
            if (frame.path[0] == '\0' || lists == nullptr)
            {
                finish(nullptr);
                continue;
            }
            frame.head = 0;
            frame.listNode = lists->heads[0].next;
        }
        Transform* next = nullptr;
        const char* rest = nullptr;
        while (next == nullptr && lists != nullptr && frame.head < 2)
        {
            GameObjectListNode* head = &lists->heads[frame.head];
            if (frame.listNode == head)
            {
                if (++frame.head < 2)
                    frame.listNode = lists->heads[frame.head].next;
                continue;
            }
            GameObject& gameObject = *frame.listNode->owner;
            frame.listNode = frame.listNode->next;
            const char* name = gameObject.GetName();
            const size_t nameLength = strlen(name);
            if (strncmp(name, frame.path, nameLength) != 0)
                continue;
            Transform* transform = static_cast<Transform*>(gameObject.QueryTransform());
            if (transform == nullptr || (frame.absolute && transform->GetParent() != nullptr))
                continue;
            rest = frame.path + nameLength;
            if (*rest == '/')
                rest++;
            if (*rest == '\0' && !gameObject.IsActive())
                continue;
            next = transform;
        }
        if (next == nullptr)
            finish(nullptr);
        else if (*rest == '\0')
            finish(next);
        else if (!stack.Push(FindFrame{next, rest, 0, nullptr, 0, false, false}))
            return nullptr;
    }
    return answered ? answer : nullptr;
}
} // namespace

Transform* Transform::Find(const char* path) { return FindPath(this, path); }

Transform* FindTransformFromRoots(const char* path) { return FindPath(nullptr, path); }

namespace
{
struct SerializedVector3f
{
    static const char* GetTypeString() { return "Vector3f"; }
    static constexpr bool kMightContainPPtr = false;
    float x, y, z;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(x);
        TRANSFER(y);
        TRANSFER(z);
    }
};
struct SerializedQuaternionf
{
    static const char* GetTypeString() { return "Quaternionf"; }
    static constexpr bool kMightContainPPtr = false;
    float x, y, z, w;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(x);
        TRANSFER(y);
        TRANSFER(z);
        TRANSFER(w);
    }
};
constexpr UInt32 kVectorMetaFlags = 0x800 | 0x200000;
constexpr UInt32 kFatherMetaFlags = 0x10001;
} // namespace

template <class TransferFunction>
void Transform::TransferHierarchy(TransferFunction& transfer)
{
    typedef std::vector<PPtr<Transform>, StlAllocator<PPtr<Transform>, kMemSerialization>> References;
    References children;
    PPtr<Transform> father(m_Father.GetInstanceID());
    if constexpr (!TransferFunction::IsReading())
    {
        children.reserve(m_Children.Size());
        for (size_t i = 0; i < m_Children.Size(); i++)
            children.emplace_back(m_Children[i].GetInstanceID());
    }
    transfer.Transfer(children, "m_Children", kGameObjectLinkMetaFlags);
    transfer.Transfer(father, "m_Father", kFatherMetaFlags);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        if (!transfer.IsWritingBack())
            return;
    }
    else if constexpr (!TransferFunction::IsReading())
        return;
    if constexpr (TransferFunction::IsReading())
    {
        m_Children.Clear();
        if (!m_Children.Reserve(children.size()))
        {
            ErrorStringObject("The transform's children could not be read: out of memory", GetInstanceID());
            children.clear();
        }
    }
    for (size_t i = 0; i < children.size(); i++)
    {
        TransformRef entry;
        entry.SetInstanceID(children[i].GetInstanceID());
        if (i < m_Children.Size())
        {
            if (m_Children[i].GetInstanceID() != children[i].GetInstanceID())
                m_Children[i] = entry;
        }
        else
            m_Children.PushBack(entry);
    }
    if (m_Father.GetInstanceID() != father.GetInstanceID())
        m_Father.SetInstanceID(father.GetInstanceID());
}

template <class TransferFunction>
void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    SerializedQuaternionf rotation{m_LocalRotation.x, m_LocalRotation.y, m_LocalRotation.z, m_LocalRotation.w};
    SerializedVector3f position{m_LocalPosition.x, m_LocalPosition.y, m_LocalPosition.z};
    SerializedVector3f scale{m_LocalScale.x, m_LocalScale.y, m_LocalScale.z};
    transfer.Transfer(rotation, "m_LocalRotation", kVectorMetaFlags);
    transfer.Transfer(position, "m_LocalPosition", kVectorMetaFlags);
    transfer.Transfer(scale, "m_LocalScale", kVectorMetaFlags);
    if constexpr (TransferFunction::IsReading())
    {
        m_LocalRotation = Quaternionf(rotation.x, rotation.y, rotation.z, rotation.w);
        m_LocalPosition = Vector3f(position.x, position.y, position.z);
        m_LocalScale = Vector3f(scale.x, scale.y, scale.z);
        RecalculateScaleKind();
    }
    if ((transfer.GetFlags() & kSerializeForCopy) == 0)
        TransferHierarchy(transfer);
}

IMPLEMENT_OBJECT_CLASS(Transform)
IMPLEMENT_OBJECT_SERIALIZE(Transform)
} // namespace Orvel
