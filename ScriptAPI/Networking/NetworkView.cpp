#include "ScriptAPI/Networking/NetworkView.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Array;
using managed::Ref;
using System::String;

ORVEL_DEFINE_ENUM(RPCMode, "OrvelEngine.dll", "OrvelEngine", "RPCMode");
ORVEL_DEFINE_ENUM(NetworkStateSynchronization, "OrvelEngine.dll", "OrvelEngine", "NetworkStateSynchronization");

ORVEL_DEFINE_CLASS(RPC, System::Attribute, "OrvelEngine.dll", "OrvelEngine", "RPC")
{
    c.Sealed();
}

ORVEL_DEFINE_STRUCT(NetworkMessageInfo, "OrvelEngine.dll", "OrvelEngine", "NetworkMessageInfo") {}

ORVEL_DEFINE_CLASS(BitStream, System::Object, "OrvelEngine.dll", "OrvelEngine", "BitStream")
{
    c.Sealed();
}

bool BitStream::get_isReading()
{
    return ORVEL_ICALL(bool (*)(void*), "OrvelEngine.BitStream::Internal_IsReading(System.IntPtr)")(m_Ptr);
}

bool BitStream::get_isWriting() { return !get_isReading(); }

void BitStream::Serialize(bool& value)
{
    ORVEL_ICALL(void (*)(void*, bool*), "OrvelEngine.BitStream::Serializeb(System.IntPtr,System.Boolean&)")(m_Ptr, &value);
}

void BitStream::Serialize(int32_t& value)
{
    ORVEL_ICALL(void (*)(void*, int32_t*), "OrvelEngine.BitStream::Serializei(System.IntPtr,System.Int32&)")(m_Ptr, &value);
}

void BitStream::Serialize(float& value)
{
    ORVEL_ICALL(void (*)(void*, float*), "OrvelEngine.BitStream::Serializef(System.IntPtr,System.Single&)")(m_Ptr, &value);
}

void BitStream::Serialize(Vector3& value)
{
    ORVEL_ICALL(void (*)(void*, Vector3*), "OrvelEngine.BitStream::Serializev(System.IntPtr,OrvelEngine.Vector3&)")(m_Ptr, &value);
}

void BitStream::Serialize(Quaternion& value)
{
    ORVEL_ICALL(void (*)(void*, Quaternion*), "OrvelEngine.BitStream::Serializeq(System.IntPtr,OrvelEngine.Quaternion&)")(m_Ptr, &value);
}

void BitStream::Serialize(NetworkPlayer& value)
{
    int32_t index = value.m_Index;
    Serialize(index);
    value.m_Index = index;
}

void BitStream::Serialize(NetworkViewID& value)
{
    ORVEL_ICALL(void (*)(void*, NetworkViewID*), "OrvelEngine.BitStream::Serializen(System.IntPtr,OrvelEngine.NetworkViewID&)")(m_Ptr,
                                                                                                                                 &value);
}

ORVEL_DEFINE_CLASS(NetworkView, Behaviour, "OrvelEngine.dll", "OrvelEngine", "NetworkView")
{
    c.Sealed();
}

NetworkViewID NetworkView::get_viewID()
{
    NetworkViewID id{};
    ORVEL_ICALL(void (*)(NetworkView*, NetworkViewID*), "OrvelEngine.NetworkView::Internal_GetViewID(OrvelEngine.NetworkViewID&)")(this, &id);
    return id;
}

void NetworkView::set_viewID(NetworkViewID id)
{
    ORVEL_ICALL(void (*)(NetworkView*, NetworkViewID*), "OrvelEngine.NetworkView::Internal_SetViewID(OrvelEngine.NetworkViewID&)")(this, &id);
}

Ref<Component> NetworkView::get_observed()
{
    return ORVEL_ICALL(Component* (*)(NetworkView*), "OrvelEngine.NetworkView::get_observed()")(this);
}

void NetworkView::set_observed(Component* observed)
{
    ORVEL_ICALL(void (*)(NetworkView*, Component*), "OrvelEngine.NetworkView::set_observed(OrvelEngine.Component)")(this, observed);
}

NetworkStateSynchronization NetworkView::get_stateSynchronization()
{
    return static_cast<NetworkStateSynchronization>(
        ORVEL_ICALL(int32_t (*)(NetworkView*), "OrvelEngine.NetworkView::get_stateSynchronization()")(this));
}

void NetworkView::set_stateSynchronization(NetworkStateSynchronization mode)
{
    ORVEL_ICALL(void (*)(NetworkView*, int32_t), "OrvelEngine.NetworkView::set_stateSynchronization(OrvelEngine.NetworkStateSynchronization)")(
        this, static_cast<int32_t>(mode));
}

int32_t NetworkView::get_group() { return ORVEL_ICALL(int32_t (*)(NetworkView*), "OrvelEngine.NetworkView::get_group()")(this); }

void NetworkView::set_group(int32_t group)
{
    ORVEL_ICALL(void (*)(NetworkView*, int32_t), "OrvelEngine.NetworkView::set_group(System.Int32)")(this, group);
}

bool NetworkView::get_isMine() { return ORVEL_ICALL(bool (*)(NetworkView*), "OrvelEngine.NetworkView::get_isMine()")(this); }

NetworkPlayer NetworkView::get_owner()
{
    return NetworkPlayer::FromIndex(ORVEL_ICALL(int32_t (*)(NetworkView*), "OrvelEngine.NetworkView::Internal_GetOwner()")(this));
}

bool NetworkView::SetScope(NetworkPlayer player, bool relevancy)
{
    return ORVEL_ICALL(bool (*)(NetworkView*, int32_t, bool), "OrvelEngine.NetworkView::Internal_SetScope(System.Int32,System.Boolean)")(
        this, player.m_Index, relevancy);
}

void NetworkView::RPC(String* name, RPCMode mode, Array<System::Object>* args)
{
    ORVEL_ICALL(void (*)(NetworkView*, String*, int32_t, int32_t, Array<System::Object>*),
                "OrvelEngine.NetworkView::Internal_RPC(System.String,System.Int32,System.Int32,System.Object[])")(
        this, name, static_cast<int32_t>(mode), -1, args);
}

void NetworkView::RPC(String* name, NetworkPlayer target, Array<System::Object>* args)
{
    ORVEL_ICALL(void (*)(NetworkView*, String*, int32_t, int32_t, Array<System::Object>*),
                "OrvelEngine.NetworkView::Internal_RPC(System.String,System.Int32,System.Int32,System.Object[])")(this, name, 3,
                                                                                                                   target.m_Index, args);
}
} // namespace OrvelEngine
