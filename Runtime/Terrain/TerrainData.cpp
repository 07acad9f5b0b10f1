#include "Runtime/Terrain/TerrainData.h"

#include <string>
#include <vector>

#include "Platform/Host/HostDeploymentSettings.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ModuleRegistry.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/Tree.h"
#include "Runtime/Utilities/Log.h"

namespace
{
bool TerrainTraceOn()
{
    static const bool on = [] {
        const std::string value = host::GetHostSetting(host::kTraceTerrain);
        if (value == "on" || value == "1" || value == "true" || value == "yes")
            return true;
        if (!value.empty() && value != "off" && value != "0" && value != "false" && value != "no")
            WarningString(("trace-terrain is \"" + value + "\", neither on nor off: the terrain trace stays off").c_str());
        return false;
    }();
    return on;
}

int32_t UserID(const Orvel::GameObject* user) { return user != nullptr ? user->GetInstanceID() : 0; }
} // namespace

TerrainData::TerrainData(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_SplatDatabase(this), m_TreeDatabase(this), m_DetailDatabase(this, &m_TreeDatabase),
      m_Heightmap(this)
{
}

TerrainData::~TerrainData()
{
    // Users hear of it while everything is still there.
    NotifyUsers(kTerrainDataDestroyed);
    m_Users.clear();
    // The members then go in reverse order: the heightmap (releasing its height field), the details, the trees
    // (run-time records before the stored lists) and the splats.
}

void TerrainData::TransferWrite(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void TerrainData::TransferRemap(RemapTransfer& transfer) { Transfer(transfer); }
void TerrainData::TransferTypeTree(TypeTreeTransfer& transfer) { Transfer(transfer); }

void TerrainData::TransferRead(BinaryReadTransfer& transfer)
{
    const bool wasShort = transfer.GetCacheReader().IsOutOfData();
    Transfer(transfer);
    if (!wasShort && transfer.GetCacheReader().IsOutOfData())
        ClearAfterShortRead();
}

void TerrainData::ClearAfterShortRead()
{
    ErrorStringObject((std::string("Terrain data '") + GetName() + "' is shorter than its stored counts; it is left empty")
                          .c_str(),
                      GetInstanceID());
    m_SplatDatabase.m_Splats.clear();
    m_SplatDatabase.m_AlphaTextures.clear();
    m_DetailDatabase.m_Patches.clear();
    m_DetailDatabase.m_DetailPrototypes.clear();
    m_DetailDatabase.m_RandomRotations.clear();
    m_DetailDatabase.m_PreloadTextureAtlasData.clear();
    m_TreeDatabase.GetInstances().clear();
    m_TreeDatabase.GetTreePrototypeList().clear();
    m_Heightmap.Clear();
}

void TerrainData::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    m_SplatDatabase.EnsureAlphamaps(mode);
    m_DetailDatabase.MarkPrototypesDirty();
    if ((mode & kTerrainLoadedOnLoadingThread) != 0)
    {
        m_DetailDatabase.RefreshPrototypesIfDirty();
        m_TreeDatabase.RefreshPrototypes();
        NotifyUsers(kTerrainFlushRenderers);
        m_Heightmap.AfterLoad();
        m_SplatDatabase.ActivateBaseMap();
    }
    else
    {
        m_TreeDatabase.RefreshPrototypes();
        NotifyUsers(kTerrainFlushRenderers);
        m_Heightmap.AfterLoad();
        m_SplatDatabase.RebuildBaseMapIfDirty();
    }
    if (TerrainTraceOn())
        TraceLoad();
}

void TerrainData::TraceLoad()
{
    const Heightmap& map = m_Heightmap;
    const Vector3f size = map.GetSize();
    char line[512];
    snprintf(line, sizeof(line),
             "terrain: '%s' %d \xC3\x97 %d, %d levels, %d patches, size (%g, %g, %g), %d trees of %d prototypes, "
             "height field %s, detail atlas %s",
             GetName(), map.IsValid() ? map.GetWidth() : 0, map.IsValid() ? map.GetHeightSamples() : 0,
             map.IsValid() ? map.GetLevels() : 0, map.GetPatchCount(), size.x, size.y, size.z,
             static_cast<int>(m_TreeDatabase.GetInstances().size()),
             static_cast<int>(m_TreeDatabase.GetTreePrototypeList().size()),
             const_cast<Heightmap&>(map).GetHeightField() != nullptr ? "made" : "none",
             m_DetailDatabase.IsAtlasFromPreloadList() ? "packed while loading" : "packed on first use");
    LogString(line);
}

void TerrainData::FinishLoadThreaded()
{
    m_SplatDatabase.RebuildBaseMap(false);
    m_DetailDatabase.MarkPrototypesDirty();
    m_DetailDatabase.BuildAtlasFromPreloadList();
}

void TerrainData::CheckConsistency() { m_TreeDatabase.ValidateTrees(); }

void TerrainData::AddUser(Orvel::GameObject* user) { m_Users.insert(UserID(user)); }
void TerrainData::RemoveUser(Orvel::GameObject* user) { m_Users.erase(UserID(user)); }
bool TerrainData::HasUser(Orvel::GameObject* user) const { return m_Users.count(UserID(user)) != 0; }

void TerrainData::NotifyUsers(int flags)
{
    // A user may leave the set while it handles the message.
    const std::vector<int32_t> users(m_Users.begin(), m_Users.end());
    for (int32_t id : users)
    {
        Orvel::GameObject* user = PPtr<Orvel::GameObject>(id).Get();
        if (user == nullptr)
            continue;
        MessageData data = MessageData::FromInt(flags);
        user->SendMessage(kOnTerrainChanged, data);
    }
}

void TerrainData::RegisterTerrainClasses()
{
    REGISTER_CLASS_CALLBACKS(TerrainData, &CreateTerrainManager, nullptr, &DestroyTerrainManager);
    REGISTER_CLASS_CALLBACKS(TerrainCollider, &TerrainCollider::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Tree, &Tree::InitializeClass, nullptr, nullptr);
}

IMPLEMENT_OBJECT_CLASS(TerrainData)

namespace
{
void RegisterModule_Terrain() { SetBuiltinModuleCallbacks(kTerrainModule, &TerrainData::RegisterTerrainClasses, nullptr); }
const bool s_TerrainModuleRegistered = (RegisterModule_Terrain(), true);
} // namespace
