// The pool's start-up and teardown, its stocks and their lookups, and adoption of pre-placed objects.
#include "Toolkits/Pools/SpawnPool.h"

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/Pools/PoolTable.h"
#include "Toolkits/Pools/PoolTexts.h"

namespace PoolKit
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using System::String;
namespace texts = PoolTexts;

ORVEL_DEFINE_CLASS(SpawnPool, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "SpawnPool") {}

void SpawnPool::Ctor()
{
    Name = String::Empty();
    ConfiguredStocks = managed::New<StockList>();
    ParticleWaitLimit = 300.0f;
    Templates = managed::New<TemplateLookup>();
    Stocks = managed::New<StockList>();
    Live = managed::New<Instances>();
    SpawnNumbers = managed::New<SpawnNumberMap>();
}

void SpawnPool::LogPool(std::string_view format, System::Object* a, System::Object* b)
{
    if (!Verbose)
        return;
    Ref<String> line = bcl::Format(PoolText(format), Name, a, b);
    OrvelEngine::Debug::Log(line.Get());
}

void SpawnPool::ErrorPool(std::string_view format, System::Object* a)
{
    Ref<String> line = bcl::Format(PoolText(format), Name, a);
    OrvelEngine::Debug::LogError(line.Get());
}

void SpawnPool::Awake()
{
    Ref<SpawnPool> keep(this);
    if (PersistAcrossScenes)
        OrvelEngine::Object::DontDestroyOnLoad(get_gameObject().Get());
    Root = get_transform();
    if (String::IsNullOrEmpty(Name.Get()))
    {
        Ref<String> name = Root->get_name();
        name = name->Replace(PoolText(texts::kPoolNameSuffix), String::Empty());
        Name = name->Replace(PoolText(texts::kCloneMark), String::Empty());
    }
    LogPool(texts::kPoolStarting);
    for (Ref<PrefabStock> stock : *ConfiguredStocks)
    {
        if (stock == nullptr || !OrvelEngine::Object::op_Implicit(stock->Template.Get()))
        {
            Ref<String> line = bcl::Format(PoolText(texts::kStockWithoutPrefab), Name);
            OrvelEngine::Debug::LogWarning(line.Get());
            continue;
        }
        stock->Prepare();
        AddStock(stock.Get());
    }
    PoolRegistry::get_Table()->Register(this);
}

void SpawnPool::OnDestroy()
{
    Ref<SpawnPool> keep(this);
    LogPool(texts::kPoolTearingDown);
    PoolRegistry::get_Table()->Unregister(this);
    StopAllCoroutines();
    Live->Clear();
    SpawnNumbers->Clear();
    for (Ref<PrefabStock> stock : *Stocks)
        stock->Teardown();
    Stocks->Clear();
    Templates->ClearTemplates();
}

bool SpawnPool::get_PersistAcrossScenes()
{
    return PersistAcrossScenes;
}

void SpawnPool::set_PersistAcrossScenes(bool value)
{
    PersistAcrossScenes = value;
    if (value && Root != nullptr)
    {
        Ref<GameObject> object = Root->get_gameObject();
        OrvelEngine::Object::DontDestroyOnLoad(object.Get());
    }
}

Ref<Transform> SpawnPool::get_Root()
{
    return Root;
}

void SpawnPool::set_Root(Transform* value)
{
    Root = value;
}

void SpawnPool::AddStock(PrefabStock* stock)
{
    Ref<SpawnPool> keep(this);
    Ref<PrefabStock> held(managed::NullCheck(stock));
    Ref<Transform> prefab = held->Template;
    if (FindStock(managed::NullCheck(prefab.Get())) != nullptr)
    {
        // A second stock of one template would split its instances; the first one stays the only one.
        Ref<String> line = bcl::Format(PoolText(texts::kStockAlreadyHeld), Name, held->TemplateName());
        OrvelEngine::Debug::LogWarning(line.Get());
        return;
    }
    held->Owner = this;
    Stocks->Add(held);
    Ref<String> prefabName = prefab->get_name();
    Templates->AddTemplate(prefabName.Get(), prefab.Get());
    if (held->AlreadyPreloaded)
        return;
    Ref<System::Object> count = managed::Box(held->PreloadCount);
    LogPool(texts::kStockAdded, count.Get(), prefabName.Get());
    held->Preload();
}

Ref<PrefabStock> SpawnPool::FindStock(Transform* prefab)
{
    Ref<GameObject> object = managed::NullCheck(prefab)->get_gameObject();
    return FindStock(object.Get());
}

Ref<PrefabStock> SpawnPool::FindStock(GameObject* prefabObject)
{
    for (Ref<PrefabStock> stock : *Stocks)
    {
        if (!OrvelEngine::Object::op_Implicit(stock->TemplateObject.Get()))
        {
            ErrorPool(texts::kStockWithoutTemplate);
            continue;
        }
        if (OrvelEngine::Object::op_Equality(stock->TemplateObject.Get(), prefabObject))
            return stock;
    }
    return nullptr;
}

Ref<Transform> SpawnPool::FindTemplate(Transform* instance)
{
    for (Ref<PrefabStock> stock : *Stocks)
        if (stock->Holds(instance))
            return stock->Template;
    return nullptr;
}

Ref<GameObject> SpawnPool::FindTemplate(GameObject* instance)
{
    Ref<Transform> transform = managed::NullCheck(instance)->get_transform();
    for (Ref<PrefabStock> stock : *Stocks)
        if (stock->Holds(transform.Get()))
            return stock->TemplateObject;
    return nullptr;
}

Ref<SpawnPool::StockMap> SpawnPool::StocksByName()
{
    Ref<StockMap> byName = managed::New<StockMap>();
    for (Ref<PrefabStock> stock : *Stocks)
        byName->set_Item(stock->TemplateObject->get_name(), stock);
    return byName;
}

void SpawnPool::Adopt(Transform* instance, String* prefabName, bool despawn, bool reparent)
{
    Ref<SpawnPool> keep(this);
    Ref<Transform> held(instance);
    for (Ref<PrefabStock> stock : *Stocks)
    {
        if (!OrvelEngine::Object::op_Implicit(stock->TemplateObject.Get()))
        {
            ErrorPool(texts::kStockWithoutTemplate);
            return;
        }
        Ref<String> name = stock->TemplateObject->get_name();
        if (!String::Equals(name.Get(), prefabName))
            continue;
        stock->AdoptInstance(instance, despawn);
        LogPool(texts::kAdopted, held->get_name().Get());
        if (reparent)
            held->set_parent(Root.Get());
        if (!despawn)
        {
            Live->Add(held);
            SpawnNumbers->set_Item(instance, ++LastSpawnNumber);
        }
        return;
    }
    ErrorPool(texts::kAdoptNoStock, prefabName);
}
} // namespace PoolKit
