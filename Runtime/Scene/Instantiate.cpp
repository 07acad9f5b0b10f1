#include "Runtime/Scene/Instantiate.h"

#include <algorithm>
#include <string>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/BlockMemoryCacheWriter.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/HierarchyStack.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/RemapTransfer.h"

namespace Orvel
{
namespace
{
const char kCloneSuffix[] = "(Clone)";
const int32_t kFinishLoadInstantiate = 4;
const int32_t kFinishLoadInactive = 0;
const size_t kReservedPairs = 64;

CopyScriptFunction s_CopyScript = nullptr;

// Redirects references to copied objects to their copies; other references stay.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(table) {}
    SInt32 GenerateInstanceID(SInt32 instanceID, UInt32) override
    {
        const int32_t copyID = m_Table.Find(instanceID);
        return copyID != 0 ? copyID : instanceID;
    }

private:
    const TempRemapTable& m_Table;
};

Object* CreateEmptyCopy(Object& source)
{
    const int32_t classID = source.GetClassID();
    Object* copy = Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (copy != nullptr && s_CopyScript != nullptr && Object::IsDerivedFrom(classID, Object::kMonoBehaviourClassID))
        s_CopyScript(source, *copy);
    return copy;
}

// Copies the game object and its components (the copies linked to the copy); answers the copy's
// transform, null when there is none.
Transform* CreateGameObjectCopy(GameObject& source, TempRemapTable& table)
{
    GameObject* copy = static_cast<GameObject*>(CreateEmptyCopy(source));
    if (copy == nullptr)
        return nullptr;
    table.Add(source.GetInstanceID(), copy->GetInstanceID());

    for (int32_t i = 0; i < source.GetComponentCount(); ++i)
    {
        Component* component = source.GetComponentAtIndex(i);
        if (component == nullptr)
            continue;
        Component* componentCopy = static_cast<Component*>(CreateEmptyCopy(*component));
        if (componentCopy == nullptr)
            continue;
        copy->AppendComponentEntry(*componentCopy);
        table.Add(component->GetInstanceID(), componentCopy->GetInstanceID());
    }
    return copy->GetTransform();
}

struct PendingChild
{
    Transform* source;
    Transform* copyParent;
};

// Pushed last to first, so the children are taken, and appended to the copy, in sibling order.
void PushChildren(HierarchyStack<PendingChild>& stack, Transform& source, Transform* copy)
{
    for (int32_t i = source.GetChildrenCount() - 1; i >= 0; --i)
        if (Transform* child = source.GetChild(i))
            stack.Push(PendingChild{child, copy});
}

// The game object and its whole transform subtree, walked without recursion so any depth fits. With
// the copy flag the transforms do not transfer their hierarchy: the links are made here.
void CreateGameObjectTreeCopies(GameObject& root, TempRemapTable& table)
{
    Transform* rootCopy = CreateGameObjectCopy(root, table);
    Transform* rootSource = root.GetTransform();
    if (rootCopy == nullptr || rootSource == nullptr)
        return;
    HierarchyStack<PendingChild> stack;
    PushChildren(stack, *rootSource, rootCopy);
    while (!stack.Empty())
    {
        const PendingChild pending = stack.Pop();
        GameObject* gameObject = pending.source->GetGameObjectPtr();
        Transform* copy = gameObject != nullptr ? CreateGameObjectCopy(*gameObject, table) : nullptr;
        if (copy == nullptr)
            continue;
        copy->GetFatherInternal().Set(pending.copyParent);
        pending.copyParent->GetChildrenInternal().PushBack(Transform::TransformRef(copy));
        PushChildren(stack, *pending.source, copy);
    }
}

void CreateCopiesForTree(Object& source, TempRemapTable& table)
{
    GameObject* gameObject = nullptr;
    if (source.IsDerivedFromClassID(GameObject::kClassID))
        gameObject = static_cast<GameObject*>(&source);
    else if (source.IsDerivedFromClassID(Component::kClassID))
        gameObject = static_cast<Component&>(source).GetGameObjectPtr();

    if (gameObject != nullptr)
        CreateGameObjectTreeCopies(*gameObject, table);
    else if (Object* copy = CreateEmptyCopy(source))
        table.Add(source.GetInstanceID(), copy->GetInstanceID());
    table.Sort();
}

// The transform a positioned copy is placed by: that of the copy's game object.
Transform* RootTransformOf(Object& copy)
{
    if (copy.IsDerivedFromClassID(GameObject::kClassID))
        return static_cast<GameObject&>(copy).GetTransform();
    if (copy.IsDerivedFromClassID(Component::kClassID))
    {
        GameObject* gameObject = static_cast<Component&>(copy).GetGameObjectPtr();
        return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    }
    return nullptr;
}

void AppendCloneSuffix(Object& copy, const char* sourceName)
{
    const std::string name = std::string(sourceName != nullptr ? sourceName : "") + kCloneSuffix;
    copy.SetName(name.c_str());
}
} // namespace

TempRemapTable::TempRemapTable() : m_Sorted(true) { m_Pairs.reserve(kReservedPairs); }

void TempRemapTable::Add(int32_t sourceID, int32_t copyID)
{
    m_Pairs.emplace_back(sourceID, copyID);
    m_Sorted = false;
}

void TempRemapTable::Sort()
{
    std::stable_sort(m_Pairs.begin(), m_Pairs.end(), [](const Pair& a, const Pair& b) { return a.first < b.first; });
    m_Pairs.erase(std::unique(m_Pairs.begin(), m_Pairs.end(), [](const Pair& a, const Pair& b) { return a.first == b.first; }),
                  m_Pairs.end());
    m_Sorted = true;
}

int32_t TempRemapTable::Find(int32_t sourceID) const
{
    auto found = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), sourceID,
                                  [](const Pair& pair, int32_t id) { return pair.first < id; });
    return found != m_Pairs.end() && found->first == sourceID ? found->second : 0;
}

Object* CopyObjectTree(Object& source, TempRemapTable& table)
{
    CreateCopiesForTree(source, table);

    BlockMemoryCacheWriter blocks(kMemTempAlloc);
    RemapFunctorTempRemapTable functor(table);
    RemapTransfer remap(kSerializeForCopy, true);
    remap.SetGenerateIDFunctor(&functor);

    for (const TempRemapTable::Pair& pair : table.GetPairs())
    {
        Object* original = Object::FindLoadedObject(pair.first);
        Object* copy = Object::FindLoadedObject(pair.second);
        if (original == nullptr || copy == nullptr)
            continue;

        BinaryWriteTransfer writer(kSerializeForCopy);
        writer.GetCacheWriter().InitWrite(blocks);
        original->TransferWrite(writer);
        const UInt64 size = writer.GetCacheWriter().GetPosition();
        writer.GetCacheWriter().CompleteWriting();

        MemoryCacherReadBlocks source(blocks.GetBlocks(), size, BlockMemoryCacheWriter::kBlockSize);
        BinaryReadTransfer reader(kSerializeForCopy);
        reader.GetCacheReader().InitRead(source, 0, size);
        copy->TransferRead(reader);

        copy->TransferRemap(remap);
    }
    return Object::FindLoadedObject(table.Find(source.GetInstanceID()));
}

void FinishCopies(const TempRemapTable& table)
{
    LoadedObjectQueue queue(kMemTempAlloc);
    queue.Reserve(table.GetPairs().size());
    for (const TempRemapTable::Pair& pair : table.GetPairs())
    {
        Object* copy = Object::FindLoadedObject(pair.second);
        if (copy == nullptr)
            continue;
        copy->SetHideFlags(0);
        queue.Add(copy);
    }
    queue.FinishLoad(kFinishLoadInstantiate);
}

Object* Instantiate(Object& source)
{
    TempRemapTable table;
    Object* copy = CopyObjectTree(source, table);
    if (copy != nullptr)
        AppendCloneSuffix(*copy, source.GetName());
    FinishCopies(table);
    return copy;
}

Object* InstantiateAt(Object& source, const Vector3f& position, const Quaternionf& rotation, TempRemapTable& table)
{
    Object* copy = CopyObjectTree(source, table);
    if (copy == nullptr)
        return nullptr;
    Transform* root = RootTransformOf(*copy);
    AppendCloneSuffix(*copy, copy->GetName());
    if (root != nullptr)
    {
        if (root->GetClassID() == Transform::kRectTransformClassID)
            root->FinishLoad(kFinishLoadInactive);
        root->SetPositionAndRotation(position, rotation);
    }
    return copy;
}

Object* InstantiateAtAndFinish(Object& source, const Vector3f& position, const Quaternionf& rotation)
{
    TempRemapTable table;
    Object* copy = InstantiateAt(source, position, rotation, table);
    FinishCopies(table);
    return copy;
}

void SetInstantiateCopyScriptFunction(CopyScriptFunction function) { s_CopyScript = function; }
CopyScriptFunction GetInstantiateCopyScriptFunction() { return s_CopyScript; }
} // namespace Orvel
