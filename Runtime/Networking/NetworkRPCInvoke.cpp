// Arriving calls of script methods marked with the RPC attribute: the view lookup, the group test,
// the server's forwarding, the search among the game object's scripts, the decoding of the parameters
// by their declared types and the invocation. Also the two script messages of the network view.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/String.h"
#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkScriptBridge.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/StatePacker.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Element type codes of the runtime's type records.
constexpr int32_t kTypeBoolean = 2;
constexpr int32_t kTypeByte = 5;
constexpr int32_t kTypeInt32 = 8;
constexpr int32_t kTypeSingle = 12;
constexpr int32_t kTypeString = 14;
constexpr int32_t kTypeValueType = 17;
constexpr int32_t kTypeArray = 29;
constexpr size_t kMaxStringCharacters = 4095;
constexpr int32_t kMaxParameters = 16;

const CommonScriptingClasses* Common()
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}

std::set<std::string>& KnownRPCNames()
{
    static std::set<std::string> names;
    return names;
}

void RegisterRPCName(const char* name)
{
    if (name == nullptr || !KnownRPCNames().insert(name).second)
        return;
    if (NetworkManager* manager = FindNetworkManager())
        manager->RegisterRPC(name, &HandleScriptRPC);
}

// One decoded parameter: its storage, passed by address, or a script object kept alive for the call.
struct ParameterValue
{
    alignas(8) uint8_t bytes[32];
    ScriptingObjectRef object;
};

const char* DeclaringClassName(ScriptingMethodPtr method)
{
    ScriptingClassPtr klass = ScriptingMethodGetClass(method);
    return klass != nullptr ? ScriptingClassGetName(klass) : "";
}

// The array element size of a supported element class, 0 for the others.
uint32_t ArrayElementSize(const CommonScriptingClasses& common, ScriptingClassPtr element)
{
    if (element == nullptr)
        return 0;
    switch (ScriptingTypeGetType(ScriptingClassGetType(element)))
    {
    case kTypeBoolean:
    case kTypeByte:
        return 1;
    case kTypeInt32:
    case kTypeSingle:
        return 4;
    default:
        break;
    }
    if (element == common.networkPlayer)
        return 4;
    if (element == common.networkViewID || element == common.vector3)
        return 12;
    if (element == common.quaternion)
        return 16;
    return 0;
}

// Decodes one parameter into value and sets argument; false for an unsupported type.
bool DecodeParameter(const CommonScriptingClasses& common, ScriptingTypePtr type, StatePacker& packer, NetBitStream& stream,
                     const NetStateMessageInfo& info, ParameterValue& value, void*& argument)
{
    std::memset(value.bytes, 0, sizeof(value.bytes));
    argument = value.bytes;
    switch (ScriptingTypeGetType(type))
    {
    case kTypeBoolean:
    {
        bool bit = false;
        packer.Serialize(bit);
        value.bytes[0] = bit ? 1 : 0;
        return true;
    }
    case kTypeInt32:
        packer.Serialize(*reinterpret_cast<int32_t*>(value.bytes));
        return true;
    case kTypeSingle:
        packer.Serialize(*reinterpret_cast<float*>(value.bytes), 0.0f);
        return true;
    case kTypeString:
    {
        std::string text;
        // A string that cannot be decoded is passed as null.
        if (stream.ReadString(text))
        {
            if (text.size() > kMaxStringCharacters)
                text.resize(kMaxStringCharacters);
            ScriptingStringRef made = ScriptingStringNewLength(text.data(), text.size());
            value.object = ScriptingObjectRef(made.Get());
        }
        argument = value.object.Get();
        return true;
    }
    case kTypeValueType:
    {
        ScriptingClassPtr klass = ScriptingTypeGetElementClass(type);
        if (klass == nullptr)
            return false;
        if (klass == common.networkPlayer)
            packer.Serialize(*reinterpret_cast<int32_t*>(value.bytes));
        else if (klass == common.networkViewID)
        {
            NetworkViewID id;
            packer.Serialize(id);
            std::memcpy(value.bytes, &id, sizeof(id));
        }
        else if (klass == common.vector3)
            packer.Serialize(*reinterpret_cast<Vector3f*>(value.bytes), 0.0f);
        else if (klass == common.quaternion)
            packer.Serialize(*reinterpret_cast<Quaternionf*>(value.bytes), 0.0f);
        else if (klass == common.networkMessageInfo)
            std::memcpy(value.bytes, &info, sizeof(info));
        else
            return false;
        return true;
    }
    case kTypeArray:
    {
        ScriptingClassPtr element = ScriptingTypeGetElementClass(type);
        const uint32_t size = ArrayElementSize(common, element);
        // String arrays have no raw form: refused like any other unsupported type.
        if (size == 0)
            return false;
        int32_t count = 0;
        packer.Serialize(count);
        // The count is checked against what is left before anything is allocated: a mismatch.
        if (!packer.IsOk() || count < 0 || static_cast<uint64_t>(count) * size > stream.GetNumberOfUnreadBits() / 8)
            return false;
        ScriptingArrayRef array = NewScriptingArray(element, count);
        if (array == nullptr)
            return false;
        if (count > 0)
        {
            uint8_t* data = static_cast<uint8_t*>(ScriptingArrayElementPtr(array.Get(), 0, size));
            stream.ReadBytes(data, static_cast<size_t>(count) * size);
            if (ScriptingTypeGetType(ScriptingClassGetType(element)) == kTypeBoolean)
                for (int32_t i = 0; i < count; ++i)
                    data[i] = data[i] != 0 ? 1 : 0;
        }
        value.object = ScriptingObjectRef(array.Get());
        argument = value.object.Get();
        return true;
    }
    default:
        return false;
    }
}

// 1 found, 0 not in this script, -1 an error that ends the search.
int32_t FindRPCMethod(Orvel::Component* component, const char* name, NetworkView* view, ScriptingMethodRef& method)
{
    const int32_t context = view != nullptr ? view->GetInstanceID() : 0;
    if (component == nullptr || !component->IsDerivedFromClassID(Orvel::MonoBehaviour::kClassID))
    {
        ErrorStringObject("RPC call failed because the observed object is not a script.", context);
        return -1;
    }
    Orvel::MonoBehaviour& behaviour = static_cast<Orvel::MonoBehaviour&>(*component);
    method = behaviour.FindMethod(name);
    if (!method.IsNull())
    {
        const CommonScriptingClasses* common = Common();
        if (common != nullptr && ScriptingMethodHasAttribute(method.method, common->rpc))
            return 1;
        ErrorStringObject(Format("RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You need to add the "
                                 "RPC attribute in front of the function declaration",
                                 name, DeclaringClassName(method.method))
                              .c_str(),
                          context);
        return -1;
    }
    if (behaviour.GetInstance() != nullptr)
        return 0;
    ErrorStringObject(Format("RPC call failed because the script couldn't be loaded. The function was '%s'.", name).c_str(), context);
    return -1;
}

// Decodes the parameters and invokes; true when the method ran without an exception.
bool DecodeAndInvoke(Orvel::MonoBehaviour& behaviour, ScriptingMethodRef method, NetBitStream& stream, const SystemAddress& sender,
                     const NetworkViewID& viewID, uint64_t timestamp, NetworkView* view)
{
    const CommonScriptingClasses* common = Common();
    const int32_t count = ScriptingMethodGetParamCount(method.method);
    if (common == nullptr || count < 0 || count > kMaxParameters)
        return false;
    NetStateMessageInfo info;
    info.timestamp = static_cast<double>(timestamp) / 1000.0;
    NetworkManager* manager = FindNetworkManager();
    info.senderPlayerID = manager == nullptr ? -1 : sender == manager->InternalAddress() ? manager->GetPlayerID() : manager->PlayerIDFromAddress(sender);
    info.viewID = viewID;

    StatePacker packer(stream, true);
    std::vector<ParameterValue> values(static_cast<size_t>(count));
    void* arguments[kMaxParameters] = {};
    bool supported = true;
    for (int32_t i = 0; i < count; ++i)
        if (!DecodeParameter(*common, ScriptingMethodGetParamType(method.method, i), packer, stream, info, values[static_cast<size_t>(i)],
                             arguments[i]))
            supported = false;
    if (!supported || !packer.IsOk())
    {
        ErrorStringObject(Format("Failed to invoke arriving RPC method because the parameters didn't match the function declaration. '%s' of "
                                 "'%s'.",
                                 ScriptingMethodGetName(method.method), DeclaringClassName(method.method))
                              .c_str(),
                          view != nullptr ? view->GetInstanceID() : 0);
        return false;
    }
    ScriptingObjectRef exception;
    ScriptingObjectRef returned = ScriptingInvokeMethod(method.method, behaviour.GetInstance(), arguments, &exception, 0);
    if (exception != nullptr)
    {
        LogScriptingException(exception.Get(), behaviour.GetInstanceID(), "");
        return false;
    }
    if (returned != nullptr)
        behaviour.HandleYieldValue(method, returned.Get());
    return true;
}
} // namespace

bool InvokeRPCOnGameObject(Orvel::GameObject& gameObject, const char* name, NetBitStream& stream, const SystemAddress& sender,
                           const NetworkViewID& viewID, uint64_t timestamp, NetworkView* view)
{
    const size_t start = stream.GetReadOffset();
    bool found = false;
    for (int32_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != Orvel::MonoBehaviour::kClassID)
            continue;
        Orvel::Component* component = gameObject.GetComponentAtIndex(i);
        ScriptingMethodRef method;
        const int32_t result = FindRPCMethod(component, name, view, method);
        if (result == 0)
            continue;
        if (result < 0)
            return false;
        found = true;
        stream.SetReadOffset(start);
        if (DecodeAndInvoke(static_cast<Orvel::MonoBehaviour&>(*component), method, stream, sender, viewID, timestamp, view))
            return true;
    }
    if (!found)
        ErrorStringObject(Format("RPC call failed because the function '%s' does not exist in any script attached to'%s'", name,
                                 gameObject.GetName())
                              .c_str(),
                          view != nullptr ? view->GetInstanceID() : 0);
    return false;
}

void HandleScriptRPC(NetRemoteCallParameters* call)
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return;
    NetBitStream stream(call->input, (static_cast<size_t>(call->numberOfBitsOfData) + 7) / 8);
    stream.TruncateBits(call->numberOfBitsOfData);
    NetworkViewID viewID;
    viewID.Read(stream);
    uint32_t mode = 0;
    stream.ReadField(mode, 3);
    NetLogFull(0, "Received RPC '%s'- mode %d - sender %s", call->functionName, static_cast<int32_t>(mode & 3),
               call->sender.ToString().c_str());
    const uint64_t timestamp = call->hasTimestamp ? call->remoteTimestamp : manager->GetNetworkTimeMS();
    bool relay = false;
    if ((mode & 3) == kRPCPlayer && stream.GetNumberOfUnreadBits() >= 1)
        stream.ReadBit(relay);
    if (relay)
    {
        int32_t target = 0;
        stream.ReadInt32BE(target);
        // Only the server forwards; a client never relays for others.
        if (!manager->IsServer())
        {
            NetLogError(0, "RPC '%s' to be relayed to player %d arrived at a client, ignored", call->functionName, target);
            return;
        }
        NetBitStream forwarded;
        viewID.Write(forwarded);
        forwarded.WriteField(mode, 3);
        forwarded.WriteBit(false);
        while (stream.GetNumberOfUnreadBits() > 0)
        {
            bool bit = false;
            stream.ReadBit(bit);
            forwarded.WriteBit(bit);
        }
        manager->RelayRPCToPlayer(call->functionName, forwarded, target);
        return;
    }
    NetworkViewBase* found = manager->ViewIDToNetworkView(viewID);
    NetworkView* view = found != nullptr ? found->AsNetworkView() : nullptr;
    if (view == nullptr)
    {
        NetLogError(0, "Could't invoke RPC function '%s' because the networkView '%s' doesn't exist", call->functionName,
                    viewID.ToString().c_str());
        return;
    }
    if (!manager->MayReceiveGroup(call->sender, static_cast<int32_t>(view->GetGroup())))
    {
        NetLogInfo(0, "RPC %s is ignored since the group of the network view is disabled.", call->functionName);
        return;
    }
    // The relay copies the whole payload, so a buffered call replays as it came.
    NetBitStream whole(call->input, (static_cast<size_t>(call->numberOfBitsOfData) + 7) / 8);
    whole.TruncateBits(call->numberOfBitsOfData);
    manager->RelayRPC(call->functionName, static_cast<int32_t>(mode), viewID, static_cast<int32_t>(view->GetGroup()), timestamp, call->sender,
                      whole);
    if (Orvel::GameObject* gameObject = view->GetGameObjectPtr())
        InvokeRPCOnGameObject(*gameObject, call->functionName, stream, call->sender, viewID, timestamp, view);
}

void InvokeSerializeNetworkView(Orvel::MonoBehaviour& behaviour, StatePacker& packer, const NetStateMessageInfo& info)
{
    const CommonScriptingClasses* common = Common();
    const ScriptingMethodRef* methods = behaviour.GetMethods();
    if (common == nullptr || common->bitStream == nullptr || methods == nullptr)
        return;
    const ScriptingMethodRef method = methods[kScriptMethodSerializeNetworkView];
    ScriptingFieldPtr pointerField = ScriptingClassGetFieldFromName(common->bitStream, "m_Ptr");
    ScriptingObjectRef stream = NewScriptingObject(common->bitStream);
    if (method.IsNull() || pointerField == nullptr || stream == nullptr)
        return;
    StatePacker** slot = reinterpret_cast<StatePacker**>(reinterpret_cast<uint8_t*>(stream.Get()) + ScriptingFieldGetOffset(pointerField));
    *slot = &packer;
    NetStateMessageInfo copy = info;
    void* arguments[2] = {stream.Get(), &copy};
    ScriptingObjectRef exception;
    ScriptingInvokeMethod(method.method, behaviour.GetInstance(), arguments, &exception, 0);
    if (exception != nullptr)
        LogScriptingException(exception.Get(), behaviour.GetInstanceID(), "");
    // The packer dies with this call: a stream the script kept reads nothing later.
    *slot = nullptr;
}

void InvokeNetworkInstantiate(Orvel::Component& component, const SystemAddress& sender, uint64_t timestamp)
{
    if (!component.IsDerivedFromClassID(Orvel::MonoBehaviour::kClassID))
        return;
    Orvel::MonoBehaviour& behaviour = static_cast<Orvel::MonoBehaviour&>(component);
    if (behaviour.GetInstance() == nullptr)
    {
        Orvel::GameObject* gameObject = behaviour.GetGameObjectPtr();
        ErrorStringObject(Format("Network instantiated object, %s, has a missing script component attached",
                                 gameObject != nullptr ? gameObject->GetName() : "")
                              .c_str(),
                          gameObject != nullptr ? gameObject->GetInstanceID() : 0);
        return;
    }
    const ScriptingMethodRef* methods = behaviour.GetMethods();
    if (methods == nullptr || methods[kScriptMethodNetworkInstantiate].IsNull())
        return;
    NetStateMessageInfo info;
    info.timestamp = static_cast<double>(timestamp) / 1000.0;
    NetworkManager* manager = FindNetworkManager();
    info.senderPlayerID = manager != nullptr ? manager->PlayerIDFromAddress(sender) : -1;
    if (manager != nullptr && sender == manager->InternalAddress())
        info.senderPlayerID = manager->GetPlayerID();
    void* arguments[1] = {&info};
    ScriptingObjectRef exception;
    ScriptingObjectRef returned = ScriptingInvokeMethod(methods[kScriptMethodNetworkInstantiate].method, behaviour.GetInstance(), arguments,
                                                        &exception, 0);
    if (exception != nullptr)
        LogScriptingException(exception.Get(), behaviour.GetInstanceID(), "");
    else if (returned != nullptr)
        behaviour.HandleYieldValue(methods[kScriptMethodNetworkInstantiate], returned.Get());
}

void InstallScriptRPCRegistration() { SetRPCRegistrationCallback(&RegisterRPCName); }

void RegisterKnownScriptRPCs(NetworkManager& manager)
{
    for (const std::string& name : KnownRPCNames())
        manager.RegisterRPC(name, &HandleScriptRPC);
}
