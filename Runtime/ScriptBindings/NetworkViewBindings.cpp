// The native bodies behind the script-side NetworkView, BitStream and the Network class's object
// operations (instantiation, destruction, buffered-call removal, view IDs and groups).
#include <string>

#include "Platform/Managed/Object.h"
#include "Platform/Net/NetBitStream.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkScriptBridge.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/StatePacker.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr float kScriptFloatThreshold = 0.00001f;
constexpr float kScriptRotationThreshold = 0.0001f;
constexpr int32_t kTypeBoolean = 2;
constexpr int32_t kTypeInt32 = 8;
constexpr int32_t kTypeSingle = 12;
constexpr int32_t kTypeString = 14;

StatePacker* Packer(void* pointer)
{
    if (pointer == nullptr)
        RaiseNullReferenceException("The BitStream is only valid during OnSerializeNetworkView");
    return static_cast<StatePacker*>(pointer);
}

bool BitStream_IsReading(void* packer) { return Packer(packer)->IsReading(); }
void BitStream_Serializeb(void* packer, bool* value) { Packer(packer)->Serialize(*value); }
void BitStream_Serializei(void* packer, int32_t* value) { Packer(packer)->Serialize(*value); }
void BitStream_Serializef(void* packer, float* value) { Packer(packer)->Serialize(*value, kScriptFloatThreshold); }
void BitStream_Serializev(void* packer, Vector3f* value) { Packer(packer)->Serialize(*value, kScriptFloatThreshold); }
void BitStream_Serializeq(void* packer, Quaternionf* value) { Packer(packer)->Serialize(*value, kScriptRotationThreshold); }
void BitStream_Serializen(void* packer, NetworkViewID* value) { Packer(packer)->Serialize(*value); }

NetworkManager& ManagerOrThrow()
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        RaiseOrvelException("There is no network manager");
    return *manager;
}

void NetworkView_GetViewID(ScriptingObjectPtr self, NetworkViewID* out) { *out = GetNativeOrThrow<NetworkView>(self)->GetViewID(); }
void NetworkView_SetViewID(ScriptingObjectPtr self, const NetworkViewID* id) { GetNativeOrThrow<NetworkView>(self)->SetViewID(*id); }
ScriptingObjectPtr NetworkView_GetObserved(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetNativeOrThrow<NetworkView>(self)->GetObserved());
}
void NetworkView_SetObserved(ScriptingObjectPtr self, ScriptingObjectPtr observed)
{
    GetNativeOrThrow<NetworkView>(self)->SetObserved(ScriptingObjectToComponent(observed));
}
int32_t NetworkView_GetStateSynchronization(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<NetworkView>(self)->GetStateSynchronization();
}
void NetworkView_SetStateSynchronization(ScriptingObjectPtr self, int32_t mode)
{
    if (mode < 0 || mode > 2)
        RaiseArgumentException("State synchronization %d is none of off (0), reliable delta compressed (1) and unreliable (2)", mode);
    GetNativeOrThrow<NetworkView>(self)->SetStateSynchronization(mode);
}
int32_t NetworkView_GetGroup(ScriptingObjectPtr self) { return static_cast<int32_t>(GetNativeOrThrow<NetworkView>(self)->GetGroup()); }
void NetworkView_SetGroup(ScriptingObjectPtr self, int32_t group)
{
    GetNativeOrThrow<NetworkView>(self)->SetGroup(static_cast<uint32_t>(group) % 32);
}
bool NetworkView_GetIsMine(ScriptingObjectPtr self)
{
    NetworkView* view = GetNativeOrThrow<NetworkView>(self);
    NetworkManager* manager = FindNetworkManager();
    return manager != nullptr && manager->IsViewIDMine(view->GetViewID());
}
int32_t NetworkView_GetOwner(ScriptingObjectPtr self)
{
    NetworkView* view = GetNativeOrThrow<NetworkView>(self);
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return -1;
    const NetworkViewID id = view->GetViewID();
    return manager->GetViewIDAllocator().FindOwner(id.m_ID, id.m_Type);
}
bool NetworkView_SetScope(ScriptingObjectPtr self, int32_t player, bool relevancy)
{
    NetworkView* view = GetNativeOrThrow<NetworkView>(self);
    NetworkManager& manager = ManagerOrThrow();
    for (const PlayerEntry& entry : manager.CopyPlayerTable())
        if (entry.playerID == player)
        {
            view->SetScope(entry.scopeIndex, relevancy);
            return true;
        }
    return false;
}

// Writes one script argument as its declared type travels; false for a type calls cannot carry.
bool WriteRPCArgument(const CommonScriptingClasses& common, ScriptingObjectPtr argument, NetBitStream& stream, StatePacker& packer)
{
    if (argument == nullptr)
        return false;
    ScriptingClassPtr klass = ScriptingObjectGetClass(argument);
    uint8_t* payload = reinterpret_cast<uint8_t*>(argument) + managed::kObjectHeaderSize;
    switch (ScriptingTypeGetType(ScriptingClassGetType(klass)))
    {
    case kTypeBoolean:
    {
        bool value = *payload != 0;
        packer.Serialize(value);
        return true;
    }
    case kTypeInt32:
        packer.Serialize(*reinterpret_cast<int32_t*>(payload));
        return true;
    case kTypeSingle:
        packer.Serialize(*reinterpret_cast<float*>(payload), 0.0f);
        return true;
    case kTypeString:
        stream.WriteString(ScriptingStringToCpp(reinterpret_cast<ScriptingStringPtr>(argument)));
        return true;
    default:
        break;
    }
    if (klass == common.networkPlayer)
        packer.Serialize(*reinterpret_cast<int32_t*>(payload));
    else if (klass == common.networkViewID)
        packer.Serialize(*reinterpret_cast<NetworkViewID*>(payload));
    else if (klass == common.vector3)
        packer.Serialize(*reinterpret_cast<Vector3f*>(payload), 0.0f);
    else if (klass == common.quaternion)
        packer.Serialize(*reinterpret_cast<Quaternionf*>(payload), 0.0f);
    else
        return false;
    return true;
}

void NetworkView_RPC(ScriptingObjectPtr self, ScriptingStringPtr nameText, int32_t mode, int32_t target, ScriptingArrayPtr args)
{
    NetworkView* view = GetNativeOrThrow<NetworkView>(self);
    NetworkManager& manager = ManagerOrThrow();
    ScriptingManager* scripting = GetScriptingManager();
    if (scripting == nullptr)
        return;
    const std::string name = ScriptingStringToCpp(nameText);
    NetBitStream parameters;
    StatePacker packer(parameters, false);
    for (uint32_t i = 0, count = ScriptingArrayLength(args); i < count; ++i)
        if (!WriteRPCArgument(scripting->GetCommonClasses(), ScriptingArrayGetElementRef(args, static_cast<int32_t>(i)), parameters, packer))
        {
            ErrorStringObject(Format("Couldn't send RPC function '%s': argument %u is of a type calls cannot carry", name.c_str(), i).c_str(),
                              view->GetInstanceID());
            return;
        }
    if (!manager.SendRPC(view->GetViewID(), static_cast<int32_t>(view->GetGroup()), name, mode, target, parameters))
        return;
    // The caller is among the targets of kind 2, of a call to the server made on the server, and of its own player.
    const int32_t kind = mode & 3;
    const bool local = kind == kRPCAll || (kind == kRPCServer && manager.IsServer()) || (kind == kRPCPlayer && target == manager.GetPlayerID());
    Orvel::GameObject* gameObject = view->GetGameObjectPtr();
    if (local && gameObject != nullptr)
    {
        parameters.ResetReadPointer();
        InvokeRPCOnGameObject(*gameObject, name.c_str(), parameters, manager.InternalAddress(), view->GetViewID(), manager.GetNetworkTimeMS(),
                              view);
    }
}

ScriptingObjectPtr Network_Instantiate(ScriptingObjectPtr prefab, const Vector3f* position, const Quaternionf* rotation, int32_t group)
{
    Object* original = GetNativeObjectOrThrow(prefab);
    return ScriptingWrapperFor(ManagerOrThrow().NetworkInstantiate(*original, *position, *rotation, group));
}

void Network_Destroy(const NetworkViewID* id) { ManagerOrThrow().NetworkDestroy(*id); }

void Network_RemoveRPCs(int32_t player, const NetworkViewID* id, uint32_t groupMask) { ManagerOrThrow().RemoveRPCs(player, *id, groupMask); }

void Network_AllocateViewID(NetworkViewID* out) { *out = ManagerOrThrow().AllocateViewID(); }

void Network_SetSendingEnabled(int32_t group, bool enabled) { ManagerOrThrow().SetSendingEnabled(group, enabled); }

void Network_SetReceivingEnabled(int32_t player, int32_t group, bool enabled)
{
    NetworkManager& manager = ManagerOrThrow();
    manager.SetReceivingEnabled(manager.AddressFromPlayerID(player), group, enabled);
}

void RegisterNetworkViewBindings()
{
    RegisterInternalCall("OrvelEngine.BitStream::Internal_IsReading", &BitStream_IsReading);
    RegisterInternalCall("OrvelEngine.BitStream::Serializeb", &BitStream_Serializeb);
    RegisterInternalCall("OrvelEngine.BitStream::Serializei", &BitStream_Serializei);
    RegisterInternalCall("OrvelEngine.BitStream::Serializef", &BitStream_Serializef);
    RegisterInternalCall("OrvelEngine.BitStream::Serializev", &BitStream_Serializev);
    RegisterInternalCall("OrvelEngine.BitStream::Serializeq", &BitStream_Serializeq);
    RegisterInternalCall("OrvelEngine.BitStream::Serializen", &BitStream_Serializen);
    RegisterInternalCall("OrvelEngine.NetworkView::Internal_GetViewID", &NetworkView_GetViewID);
    RegisterInternalCall("OrvelEngine.NetworkView::Internal_SetViewID", &NetworkView_SetViewID);
    RegisterInternalCall("OrvelEngine.NetworkView::get_observed", &NetworkView_GetObserved);
    RegisterInternalCall("OrvelEngine.NetworkView::set_observed", &NetworkView_SetObserved);
    RegisterInternalCall("OrvelEngine.NetworkView::get_stateSynchronization", &NetworkView_GetStateSynchronization);
    RegisterInternalCall("OrvelEngine.NetworkView::set_stateSynchronization", &NetworkView_SetStateSynchronization);
    RegisterInternalCall("OrvelEngine.NetworkView::get_group", &NetworkView_GetGroup);
    RegisterInternalCall("OrvelEngine.NetworkView::set_group", &NetworkView_SetGroup);
    RegisterInternalCall("OrvelEngine.NetworkView::get_isMine", &NetworkView_GetIsMine);
    RegisterInternalCall("OrvelEngine.NetworkView::Internal_GetOwner", &NetworkView_GetOwner);
    RegisterInternalCall("OrvelEngine.NetworkView::Internal_SetScope", &NetworkView_SetScope);
    RegisterInternalCall("OrvelEngine.NetworkView::Internal_RPC", &NetworkView_RPC);
    RegisterInternalCall("OrvelEngine.Network::INTERNAL_Instantiate", &Network_Instantiate);
    RegisterInternalCall("OrvelEngine.Network::Internal_Destroy", &Network_Destroy);
    RegisterInternalCall("OrvelEngine.Network::Internal_RemoveRPCs", &Network_RemoveRPCs);
    RegisterInternalCall("OrvelEngine.Network::Internal_AllocateViewID", &Network_AllocateViewID);
    RegisterInternalCall("OrvelEngine.Network::SetSendingEnabled", &Network_SetSendingEnabled);
    RegisterInternalCall("OrvelEngine.Network::Internal_SetReceivingEnabled", &Network_SetReceivingEnabled);
}

const bool s_NetworkViewBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterNetworkViewBindings);
    return true;
}();
} // namespace
