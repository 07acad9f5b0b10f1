#include "Toolkits/Pools/PrefabStock.h"

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/OrvelException.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/Pools/PoolTexts.h"
#include "Toolkits/Pools/SpawnPool.h"

namespace PoolKit
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace texts = PoolTexts;

ORVEL_DEFINE_CLASS(PrefabStock, System::Object, "Assembly-CSharp-firstpass.dll", "", "PrefabStock")
{
    c.Serializable();
}

namespace
{
// The instance and all its descendants, depth first, on the layer.
void PrefabStockSetLayer(Transform* instance, int32_t layer)
{
    instance->get_gameObject()->set_layer(layer);
    const int32_t count = instance->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<Transform> child = instance->GetChild(i);
        PrefabStockSetLayer(child.Get(), layer);
    }
}
} // namespace

void PrefabStock::Ctor()
{
    PreloadCount = 1;
    PreloadBatches = 2;
    CapCount = 100;
    TrimAbove = 50;
    TrimIntervalSeconds = 60;
    TrimPerPass = 5;
    Live = managed::New<Instances>();
    Idle = managed::New<Instances>();
}

void PrefabStock::Ctor(Transform* prefab)
{
    Ctor();
    Template = prefab;
    TemplateObject = managed::NullCheck(prefab)->get_gameObject();
}

void PrefabStock::Prepare()
{
    TemplateObject = Template->get_gameObject();
    Live = managed::New<Instances>();
    Idle = managed::New<Instances>();
}

Ref<PrefabStock::Instances> PrefabStock::LiveInstances()
{
    Ref<Instances> copy = managed::New<Instances>();
    copy->AddRange(Live.Get());
    return copy;
}

Ref<PrefabStock::Instances> PrefabStock::IdleInstances()
{
    Ref<Instances> copy = managed::New<Instances>();
    copy->AddRange(Idle.Get());
    return copy;
}

int32_t PrefabStock::get_TotalCount()
{
    return Live->get_Count() + Idle->get_Count();
}

bool PrefabStock::get_LogEnabled()
{
    return !Quiet && (Verbose || (Owner != nullptr && Owner->Verbose));
}

bool PrefabStock::get_AlreadyPreloaded()
{
    return AlreadyPreloaded;
}

void PrefabStock::set_AlreadyPreloaded(bool value)
{
    AlreadyPreloaded = value;
}

Ref<String> PrefabStock::TemplateName()
{
    if (!OrvelEngine::Object::op_Implicit(Template.Get()))
        return String::Empty();
    return Template->get_name();
}

Ref<String> PrefabStock::OwnerName()
{
    return Owner == nullptr ? Ref<String>(String::Empty()) : Owner->Name;
}

void PrefabStock::Log(std::string_view format, System::Object* a, System::Object* b)
{
    if (!get_LogEnabled())
        return;
    Ref<String> line = bcl::Format(PoolText(format), OwnerName(), TemplateName(), a, b);
    OrvelEngine::Debug::Log(line.Get());
}

void PrefabStock::NameWithSerial(Transform* instance)
{
    Ref<String> serial = bcl::Int32ToString(get_TotalCount() + 1, PoolText(texts::kSerialFormat));
    Ref<String> name = instance->get_name();
    instance->set_name(String::Concat(name.Get(), serial.Get()).Get());
}

Ref<Transform> PrefabStock::TakeInstance(Vector3 position, Quaternion rotation)
{
    Ref<PrefabStock> keep(this);
    if (CapEnabled && CapRecycleOldest && Live->get_Count() >= CapCount && Live->get_Count() > 0)
    {
        Ref<Transform> oldest = Live->get_Item(0);
        if (get_LogEnabled())
            Log(texts::kRecycled, oldest->get_name().Get());
        ReturnInstance(oldest.Get(), true);
        // It leaves the owner's live list and, with it, the spawn numbers that answer IsLive.
        Owner->Live->Remove(oldest);
        Owner->SpawnNumbers->Remove(oldest.Get());
    }
    if (Idle->get_Count() == 0)
        return CreateInstance(position, rotation);
    Ref<Transform> instance = Idle->get_Item(0);
    Idle->RemoveAt(0);
    // A destroyed instance leaves the stock before the error, so the cap and trimming stop counting it.
    if (!OrvelEngine::Object::op_Implicit(instance.Get()))
        managed::Raise(managed::New<OrvelEngine::MissingReferenceException>(PoolText(texts::kDestroyedIdle)));
    Live->Add(instance);
    if (get_LogEnabled())
        Log(texts::kReused, instance->get_name().Get());
    instance->set_position(position);
    instance->set_rotation(rotation);
    instance->get_gameObject()->SetActive(true);
    return instance;
}

Ref<Transform> PrefabStock::CreateInstance()
{
    return CreateInstance(Vector3::get_zero(), Quaternion::get_identity());
}

Ref<Transform> PrefabStock::CreateInstance(Vector3 position, Quaternion rotation)
{
    if (CapEnabled && get_TotalCount() >= CapCount)
    {
        Log(texts::kCapReached);
        return nullptr;
    }
    Ref<SpawnPool> owner = Owner;
    Ref<Transform> root = owner->Root;
    if (position == Vector3::get_zero())
        position = root->get_position();
    if (rotation == Quaternion::get_identity())
        rotation = root->get_rotation();
    Ref<Transform> instance = managed::Cast<Transform>(OrvelEngine::Object::Instantiate(Template.Get(), position, rotation));
    NameWithSerial(instance.Get());
    if (!owner->KeepParent)
        instance->set_parent(root.Get());
    if (owner->ResetScale)
        instance->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    if (owner->InheritLayer)
        PrefabStockSetLayer(instance.Get(), owner->get_gameObject()->get_layer());
    Live->Add(instance);
    if (get_LogEnabled())
        Log(texts::kCreated, instance->get_name().Get());
    return instance;
}

bool PrefabStock::ReturnInstance(Transform* instance, bool notify)
{
    Ref<PrefabStock> keep(this);
    Ref<Transform> held(instance);
    if (get_LogEnabled())
        Log(texts::kDespawned, held->get_name().Get());
    Live->Remove(held);
    Idle->Add(held);
    Ref<GameObject> object = held->get_gameObject();
    if (notify)
        object->BroadcastMessage(PoolText(texts::kReturnedToPoolMessage), Owner.Get(),
                                 OrvelEngine::SendMessageOptions::DontRequireReceiver);
    object->SetActive(false);
    if (TrimEnabled && !TrimRunning && get_TotalCount() > TrimAbove)
    {
        TrimRunning = true;
        Owner->StartCoroutine(TrimSurplus());
    }
    return true;
}

void PrefabStock::AdoptInstance(Transform* instance, bool despawn)
{
    Ref<Transform> held(managed::NullCheck(instance));
    NameWithSerial(instance);
    if (despawn)
    {
        held->get_gameObject()->SetActive(false);
        Idle->Add(held);
    }
    else
    {
        Live->Add(held);
    }
}

bool PrefabStock::Holds(Transform* instance)
{
    Ref<Transform> held(instance);
    return Live->Contains(held) || Idle->Contains(held);
}

void PrefabStock::Teardown()
{
    Template = nullptr;
    TemplateObject = nullptr;
    Owner = nullptr;
    for (Ref<Instances> list : {Idle, Live})
        for (Ref<Transform> instance : *list)
            if (OrvelEngine::Object::op_Implicit(instance.Get()))
            {
                Ref<GameObject> object = instance->get_gameObject();
                OrvelEngine::Object::Destroy(object.Get());
            }
    Idle->Clear();
    Live->Clear();
}
} // namespace PoolKit
