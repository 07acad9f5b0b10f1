#pragma once
// The records an animation clip keeps: curves by the kind of value they animate, each with the path of the
// transform it binds to, its events, and the bindings of its muscle clip's curves.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Animation/AnimationCurveSerialize.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Meshes/CompressedRotationCurve.h"
#include "Runtime/Objects/PPtr.h"

// A reference to a script asset (for curves of script properties), held as its instance ID.
typedef StoredObjectReference<&ScriptReferenceTypeString> ClipScriptReference;

// What a float or object-reference curve binds to, after its keys: attribute, path, component class, script.
template <class TransferFunction>
void TransferCurveBinding(TransferFunction& transfer, std::string& attribute, std::string& path, int32_t& classID,
                          ClipScriptReference& script)
{
    transfer.Transfer(attribute, "attribute");
    transfer.Transfer(path, "path");
    transfer.Transfer(classID, "classID");
    transfer.Transfer(script, "script");
}

struct Vector3Curve
{
    std::string path;
    AnimationCurveVec3 curve;
    uint32_t bindingHash = 0;  // computed once by the legacy binding; not stored

    static const char* GetTypeString() { return "Vector3Curve"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 16;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
    }
};

struct FloatCurve
{
    AnimationCurve curve;
    std::string attribute;
    std::string path;
    int32_t classID = 0;
    ClipScriptReference script;
    uint32_t bindingHash = 0;

    static const char* GetTypeString() { return "FloatCurve"; }
    static constexpr size_t kMinimumSerializedSize = 32;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        TransferCurveBinding(transfer, attribute, path, classID, script);
    }
};

struct PPtrKeyframe
{
    float time = 0.0f;
    PPtr<Object> value;

    static const char* GetTypeString() { return "PPtrKeyframe"; }
    static constexpr size_t kMinimumSerializedSize = 12;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
    }
};

struct PPtrCurve
{
    std::vector<PPtrKeyframe, StlAllocator<PPtrKeyframe, kMemDynamicArray>> curve;
    std::string attribute;
    std::string path;
    int32_t classID = 0;
    ClipScriptReference script;

    static const char* GetTypeString() { return "PPtrCurve"; }
    static constexpr size_t kMinimumSerializedSize = 24;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        TransferCurveBinding(transfer, attribute, path, classID, script);
    }
};

// A script method to call when clip time passes its time.
struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    std::string data;
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    int32_t messageOptions = 0;

    static const char* GetTypeString() { return "AnimationEvent"; }
    static constexpr size_t kMinimumSerializedSize = 32;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(functionName, "functionName");
        transfer.Transfer(data, "data");
        transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
        transfer.Transfer(floatParameter, "floatParameter");
        transfer.Transfer(intParameter, "intParameter");
        transfer.Transfer(messageOptions, "messageOptions");
    }
};

struct AnimationClipBindingConstant
{
    std::vector<GenericBinding, StlAllocator<GenericBinding, kMemDynamicArray>> genericBindings;
    std::vector<PPtr<Object>, StlAllocator<PPtr<Object>, kMemDynamicArray>> pptrCurveMapping;

    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(genericBindings, "genericBindings");
        transfer.Transfer(pptrCurveMapping, "pptrCurveMapping");
    }
};

class AnimationState;
class AnimationClip;
namespace Orvel
{
class Component;
}

// Where a fired clip event goes: the legacy animation's event delivery fills it.
struct AnimationEventSlots
{
    void (*fire)(const AnimationEvent& event, AnimationState* state, Orvel::Component* target) = nullptr;
};
AnimationEventSlots& GetAnimationEventSlots();
