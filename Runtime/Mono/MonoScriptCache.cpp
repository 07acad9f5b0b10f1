// Building, sharing and freeing the per-class script caches. Method look-ups by name, parameter
// checks and coroutine detection happen here once per class; callers index the method table.
#include "Runtime/Mono/MonoScriptCache.h"

#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"
#include "Runtime/Objects/MessageIdentifier.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Utilities/Hash.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Utilities/Format.h"

namespace
{
const char kCacheLogFile[] = "Runtime/Mono/MonoScriptCache";
constexpr uint32_t kCacheKeySeed = 0xd00dd00d;
constexpr uint32_t kCacheLogMode = 0x804;
constexpr uint32_t kAbstractTypeFlag = 0x80;
RPCRegistrationCallback s_RPCCallback = nullptr;

const char* const kFixedMethodNames[kScriptMethodFixedCount] = {
    "Update",       "LateUpdate",   "FixedUpdate",  "Awake",
    "Start",        "Main",         "OnRenderObject", "OnEnable",
    "OnDisable",    "OnDisableINTERNAL", "Start",   "Main",
    "OnRenderImage", "OnDrawGizmos", "OnGUI",       "OnValidate",
    "OnSerializeNetworkView", "OnNetworkInstantiate", "OnDestroy", "OnAudioFilterRead",
    "OnDidApplyAnimationProperties",
};

const CommonScriptingClasses& CommonClasses()
{
    static const CommonScriptingClasses s_Empty;
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? manager->GetCommonClasses() : s_Empty;
}

void LogCacheMessage(const std::string& text, int32_t line, int32_t contextInstanceID)
{
    ScriptingManager* manager = GetScriptingManager();
    LogMessage(text.c_str(), 0, kCacheLogFile, line, kCacheLogMode, contextInstanceID,
               manager != nullptr ? manager->GetInstanceID() : 0);
}

ScriptingClassPtr ParameterClass(ScriptingMethodPtr method, int32_t index)
{
    ScriptingTypePtr type = ScriptingMethodGetParamType(method, index);
    return type != nullptr ? ScriptingClassFromType(type) : nullptr;
}

bool ReturnsEnumerator(ScriptingMethodPtr method)
{
    ScriptingTypePtr type = ScriptingMethodGetReturnType(method);
    ScriptingClassPtr returned = type != nullptr ? ScriptingClassFromType(type) : nullptr;
    return returned != nullptr && returned == CommonClasses().iEnumerator;
}

int32_t ClassifyScriptClass(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return kScriptTypeMissing;
    if ((ScriptingClassGetFlags(klass) & kAbstractTypeFlag) != 0 || ScriptingClassIsInterface(klass))
        return kScriptTypeAbstract;
    if (ScriptingClassIsGeneric(klass))
        return kScriptTypeGeneric;
    const CommonScriptingClasses& common = CommonClasses();
    if (common.monoBehaviour != nullptr && ScriptingClassIsSubclassOf(klass, common.monoBehaviour))
        return kScriptTypeMonoBehaviour;
    if (common.scriptableObject != nullptr && ScriptingClassIsSubclassOf(klass, common.scriptableObject))
        return kScriptTypeScriptableObject;
    return kScriptTypeNotDerived;
}

// The rule of one fixed index for a method found under its name.
ScriptingMethodRef CheckFixedMethod(int32_t index, ScriptingMethodRef method, ScriptingClassPtr klass,
                                    int32_t contextInstanceID)
{
    const CommonScriptingClasses& common = CommonClasses();
    const int32_t parameters = ScriptingMethodGetParamCount(method.method);
    const char* className = ScriptingClassGetName(klass);
    const char* methodName = ScriptingMethodGetName(method.method);
    switch (index)
    {
    case kScriptMethodRenderImage:
    {
        const ScriptingClassPtr expected[] = {common.renderTexture, common.renderTexture};
        return CheckMessageMethodParameters(method.method, klass, expected, 2, contextInstanceID) ? method
                                                                                                 : ScriptingMethodRef();
    }
    case kScriptMethodSerializeNetworkView:
    {
        const ScriptingClassPtr expected[] = {common.bitStream, common.networkMessageInfo};
        const int32_t count = parameters == 1 ? 1 : 2;
        return CheckMessageMethodParameters(method.method, klass, expected, count, contextInstanceID)
                   ? method
                   : ScriptingMethodRef();
    }
    case kScriptMethodNetworkInstantiate:
    {
        const ScriptingClassPtr expected[] = {common.networkMessageInfo};
        return CheckMessageMethodParameters(method.method, klass, expected, 1, contextInstanceID) ? method
                                                                                                 : ScriptingMethodRef();
    }
    case kScriptMethodAudioFilterRead:
    {
        const ScriptingClassPtr expected[] = {common.floatSingleArray, common.int32};
        return CheckMessageMethodParameters(method.method, klass, expected, 2, contextInstanceID) ? method
                                                                                                 : ScriptingMethodRef();
    }
    default:
        break;
    }
    if (parameters > 0)
    {
        LogCacheMessage(std::string("Script error (") + className + "): " + methodName + "() can not take parameters.",
                        391, contextInstanceID);
        return ScriptingMethodRef();
    }
    if (!ReturnsEnumerator(method.method) || index == kScriptMethodCoroutineStart ||
        index == kScriptMethodCoroutineMain)
        return method;
    if (index == kScriptMethodStart || index == kScriptMethodMain)
        return ScriptingMethodRef();  // the coroutine slots carry it
    LogCacheMessage(std::string("Script error (") + className + "): " + methodName + "() can not be a coroutine.",
                    401, contextInstanceID);
    return ScriptingMethodRef();
}

// Whether the declared parameter class of a message handler takes the message's data.
bool AcceptsMessageParameter(const MessageIdentifier& message, ScriptingClassPtr parameter, std::string& expectedName)
{
    const CommonScriptingClasses& common = CommonClasses();
    const int32_t code = message.parameterClassID;
    if (message.scriptParameterTypeName != nullptr)
    {
        expectedName = message.scriptParameterTypeName;
        if (parameter == ScriptingClassFromName("OrvelEngine.dll", "OrvelEngine", message.scriptParameterTypeName))
            return true;
    }
    if (parameter == common.systemObject)
        return true;
    if (code == MessageIdentifier::kCollision2DParameter)
    {
        expectedName = "Collision2D";
        if (parameter != nullptr && parameter == common.collision2D)
            return true;
    }
    if (code == MessageIdentifier::kCollisionParameter)
    {
        expectedName = "Collision";
        if (parameter != nullptr && parameter == common.collision)
            return true;
    }
    if (code >= 0 && code < Object::kClassIDCount)
    {
        const int32_t declared = ScriptingClassToClassID(parameter);
        if (declared >= 0 && Object::IsDerivedFrom(code, declared))
            return true;
        if (const char* name = Object::ClassNameOfID(code))
            expectedName = name;
    }
    if (code == MessageIdentifier::kScriptObjectParameter)
        return true;
    return (parameter == common.boolean && code == MessageIdentifier::kBoolParameter) ||
           (parameter == common.int32 && code == MessageIdentifier::kIntParameter) ||
           (parameter == common.floatSingle && code == MessageIdentifier::kFloatParameter);
}

// The numbered engine messages, by index.
std::vector<const MessageIdentifier*> NumberedMessages()
{
    std::vector<const MessageIdentifier*> messages;
    for (MessageIdentifier* message = MessageIdentifier::GetFirstRegistered(); message != nullptr;
         message = message->GetNextRegistered())
    {
        if (message->messageIndex < 0)
            continue;
        if (static_cast<size_t>(message->messageIndex) >= messages.size())
            messages.resize(static_cast<size_t>(message->messageIndex) + 1, nullptr);
        messages[static_cast<size_t>(message->messageIndex)] = message;
    }
    return messages;
}

ScriptingMethodRef CheckMessageMethod(const MessageIdentifier& message, ScriptingMethodRef method,
                                      int32_t contextInstanceID)
{
    const int32_t parameters = ScriptingMethodGetParamCount(method.method);
    if (parameters >= 2)
    {
        LogCacheMessage(std::string("Script error: ") + message.messageName +
                            "\nThe message must have 0 or 1 parameters.\nThe message will be ignored.",
                        202, contextInstanceID);
        return ScriptingMethodRef();
    }
    if (parameters == 0)
        return method;
    if (message.parameterClassID == 0)
    {
        LogCacheMessage(std::string("Script error: ") + message.messageName +
                            "\nThe message may not have any parameters.\nThe message will be ignored.",
                        215, contextInstanceID);
        return ScriptingMethodRef();
    }
    std::string expectedName;
    if (AcceptsMessageParameter(message, ParameterClass(method.method, 0), expectedName))
        return method;
    LogCacheMessage(std::string("Script error: ") + message.messageName +
                        "\nThis message parameter has to be of type: " + expectedName +
                        "\nThe message will be ignored.",
                    284, contextInstanceID);
    return ScriptingMethodRef();
}

void FillMethods(MonoScriptCache& cache, int32_t contextInstanceID)
{
    std::vector<ScriptingMethodRef> collected;
    CollectScriptMethods(cache.klass, collected, kScriptingInstanceMethodsOnly);
    for (const ScriptingMethodRef& method : collected)
        cache.methodsByName.emplace(ScriptingMethodGetName(method.method), method);

    const std::vector<const MessageIdentifier*> messages = NumberedMessages();
    cache.methods.assign(kScriptMethodFixedCount + messages.size(), ScriptingMethodRef());
    for (int32_t index = 0; index < kScriptMethodFixedCount; index++)
    {
        auto found = cache.methodsByName.find(kFixedMethodNames[index]);
        if (found != cache.methodsByName.end())
            cache.methods[static_cast<size_t>(index)] =
                CheckFixedMethod(index, found->second, cache.klass, contextInstanceID);
    }
    for (size_t j = 0; j < messages.size(); j++)
    {
        const MessageIdentifier* message = messages[j];
        if (message == nullptr || (message->options & MessageIdentifier::kSendToScripts) == 0)
            continue;
        auto found = cache.methodsByName.find(message->messageName);
        if (found != cache.methodsByName.end())
            cache.methods[kScriptMethodFixedCount + j] = CheckMessageMethod(*message, found->second, contextInstanceID);
    }

    cache.typedMethods.clear();
    for (const ScriptingMethodRef& method : cache.methods)
        cache.typedMethods.emplace_back(method.method);

    const ScriptingClassPtr rpc = CommonClasses().rpc;
    if (s_RPCCallback != nullptr && rpc != nullptr)
        for (const auto& [name, method] : cache.methodsByName)
            if (ScriptingMethodHasAttribute(method.method, rpc))
                s_RPCCallback(name.c_str());
}

void DestroyCache(MonoScriptCache* cache)
{
    DestroySerializationCommandCache(cache->serializationCommands.exchange(nullptr));
    ORVEL_DELETE(cache, kMemScriptManager);
}
} // namespace

MonoScriptCache* CreateMonoScriptCache(ScriptingClassPtr klass)
{
    MonoScriptCache* cache = ORVEL_NEW(MonoScriptCache, kMemScriptManager)();
    cache->klass = klass;
    cache->keyHash = MonoScriptCacheKeyHash(MonoScriptCacheKey(klass));
    return cache;
}

std::string MonoScriptCacheKey(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return "ClassNotFound";
    const char* image = ScriptingClassGetAssemblyName(klass);
    return std::string(image != nullptr ? image : "") + ":" + ScriptingClassGetNamespace(klass) + ":" +
           ScriptingClassGetName(klass);
}

uint32_t MonoScriptCacheKeyHash(const std::string& key)
{
    return MurmurHash2(key.data(), key.size(), kCacheKeySeed);
}

MonoScriptCache* BuildMonoScriptCache(ScriptingClassPtr klass, const Object* context)
{
    MonoScriptCache* cache = CreateMonoScriptCache(klass);
    cache->scriptType = ClassifyScriptClass(klass);
    if (cache->scriptType >= 0)
        FillMethods(*cache, context != nullptr ? context->GetInstanceID() : 0);
    return cache;
}

MonoScriptCache* AcquireMonoScriptCache(ScriptingClassPtr klass, const Object* context)
{
    ScriptingManager* manager = GetScriptingManager();
    const uint32_t hash = MonoScriptCacheKeyHash(MonoScriptCacheKey(klass));
    if (manager != nullptr)
        if (MonoScriptCache* found = manager->FindScriptCache(hash, klass))
            return found;
    // Built outside the registry's lock; a record another thread registered meanwhile wins and this
    // one stays the caller's alone.
    MonoScriptCache* cache = BuildMonoScriptCache(klass, context);
    if (manager == nullptr)
        return cache;
    cache->referenceCount.fetch_add(1, std::memory_order_acq_rel);
    if (!manager->RegisterScriptCache(cache))
        cache->referenceCount.fetch_sub(1, std::memory_order_acq_rel);
    return cache;
}

MonoScriptCache* RetainMonoScriptCache(MonoScriptCache* cache)
{
    if (cache != nullptr)
        cache->referenceCount.fetch_add(1, std::memory_order_acq_rel);
    return cache;
}

void ReleaseMonoScriptCache(MonoScriptCache* cache)
{
    if (cache == nullptr)
        return;
    const uint32_t hash = cache->keyHash;
    const ScriptingClassPtr klass = cache->klass;
    if (cache->referenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        DestroyCache(cache);
        return;
    }
    ScriptingManager* manager = GetScriptingManager();
    if (manager != nullptr && manager->ReleaseScriptCache(hash, klass, cache))
        ReleaseMonoScriptCache(cache);
}

std::string GetScriptCacheStatusMessage(int32_t status, const char* className)
{
    const char* name = className != nullptr && className[0] != '\0' ? className : "Unknown";
    switch (status)
    {
    case kScriptTypeMissing:
        return "The referenced script on this Behaviour is missing!";
    case kScriptTypeGeneric:
        return Format("The class named '%s' is generic. Generic MonoBehaviours are not supported!", name);
    case kScriptTypeInterface:
        return Format("The class named '%s' is an interface. The script can't be an interface!", name);
    case kScriptTypeAbstract:
        return Format("The class named '%s' is abstract. The script class can't be abstract!", name);
    case kScriptTypeClassNotFound:
        return Format("The class named '%s' does not exist!", name);
    case kScriptTypeNotDerived:
        return Format("The class named '%s' is not derived from MonoBehaviour or ScriptableObject!", name);
    case kScriptTypeNotInitialized:
        return Format("The class named '%s' is not yet initialized!", name);
    default:
        return std::string();
    }
}

bool CheckMessageMethodParameters(ScriptingMethodPtr method, ScriptingClassPtr klass,
                                  const ScriptingClassPtr* expected, int32_t count, int32_t contextInstanceID)
{
    const char* className = ScriptingClassGetName(klass);
    const char* methodName = ScriptingMethodGetName(method);
    if (ScriptingMethodGetParamCount(method) != count)
    {
        const std::string prefix = Format("Script error (%s): %s.\n", className, methodName);
        LogCacheMessage(Format("%sThe function must have exactly %i parameters.\n%s", prefix.c_str(), count,
                               "The function will be ignored."),
                        133, contextInstanceID);
        return false;
    }
    const ScriptingClassPtr systemObject = CommonClasses().systemObject;
    for (int32_t i = 0; i < count; i++)
    {
        ScriptingClassPtr declared = ParameterClass(method, i);
        if (declared != nullptr && declared == systemObject)
            continue;
        if (expected[i] != nullptr && declared != nullptr && ScriptingClassIsSubclassOf(expected[i], declared))
            continue;
        std::string text = Format("Script error(%s): %s.\n", className, methodName);
        text += "The function parameters have to be of type: ";
        for (int32_t k = 0; k < count; k++)
        {
            if (k > 0)
                text += " and ";
            text += expected[k] != nullptr ? ScriptingClassGetName(expected[k]) : "";
        }
        text += ".\nThe function will be ignored.";
        LogCacheMessage(text, 161, contextInstanceID);
        return false;
    }
    return true;
}

bool ScriptingMethodMatchesFilter(ScriptingMethodPtr method, uint32_t filterFlags)
{
    if ((filterFlags & kScriptingInstanceMethodsOnly) != 0 && !ScriptingMethodIsInstance(method))
        return false;
    if ((filterFlags & kScriptingStaticMethodsOnly) != 0 && ScriptingMethodIsInstance(method))
        return false;
    if ((filterFlags & kScriptingMethodsWithoutParameters) != 0 && ScriptingMethodGetParamCount(method) != 0)
        return false;
    return true;
}

void CollectScriptMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodRef>& out, uint32_t filterFlags)
{
    std::vector<ScriptingMethodRef> own;
    for (ScriptingClassPtr current = klass; current != nullptr; current = ScriptingClassGetParent(current))
    {
        own.clear();
        ScriptingClassGetMethods(current, own);
        for (const ScriptingMethodRef& method : own)
            if (ScriptingMethodMatchesFilter(method.method, filterFlags))
                out.push_back(method);
        if ((filterFlags & kScriptingDontSearchBaseClasses) != 0)
            break;
    }
}

void SetRPCRegistrationCallback(RPCRegistrationCallback callback)
{
    s_RPCCallback = callback;
}
RPCRegistrationCallback GetRPCRegistrationCallback() { return s_RPCCallback; }
