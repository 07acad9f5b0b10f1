#pragma once
// Script classes for script field serialization: the engine value classes the script API does not
// have yet ("OrvelEngine.dll"), and game scripts ("Assembly-CSharp.dll") with fields of every kind
// over those and the script API's own values and attributes.
#include <atomic>
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Gradient.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/RectOffset.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "Tests/Runtime/Mono/TestScripts.h"

namespace OrvelEngine
{
// Script objects over native values: the first field points at the native value (AnimationCurve and
// RectOffset are the script API's own; this program gives RectOffset's record a bare native value).
class GUIStyle : public System::Object
{
    ORVEL_CLASS(GUIStyle)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);
    static std::atomic<int> s_AfterDeserializeCalls;
    void Ctor();
    ~GUIStyle();
    void InternalOnAfterDeserialize() { s_AfterDeserializeCalls.fetch_add(1); }
    ORVEL_EXPOSE(InternalOnAfterDeserialize);
};

class ISerializationCallbackReceiver : public System::Object
{
    ORVEL_CLASS(ISerializationCallbackReceiver)
public:
    void OnBeforeSerialize() {}
    ORVEL_EXPOSE(OnBeforeSerialize);
    void OnAfterDeserialize() {}
    ORVEL_EXPOSE(OnAfterDeserialize);
};
} // namespace OrvelEngine

namespace Game
{
enum class Mood : int32_t
{
    Calm = 0,
    Angry = 7
};
ORVEL_DECLARE_ENUM(Mood);
enum class SmallMood : uint8_t
{
    Low = 1,
    High = 200
};
ORVEL_DECLARE_ENUM(SmallMood);
enum class LongMood : int64_t
{
    Far = 1
};
ORVEL_DECLARE_ENUM(LongMood);

struct Inner
{
    ORVEL_STRUCT(Inner)
    ORVEL_DECLARE_FIELD(m_A, int32_t);
    ORVEL_DECLARE_FIELD(m_B, float);
};

class Payload : public System::Object
{
    ORVEL_CLASS(Payload)
public:
    ORVEL_DECLARE_FIELD(m_Value, int32_t);
    ORVEL_DECLARE_FIELD(m_Text, managed::Ref<System::String>);
    static std::atomic<int> s_Constructed;
    void Ctor() { s_Constructed.fetch_add(1); }
};

// Serializable, but without serialized fields.
class Empty : public System::Object
{
    ORVEL_CLASS(Empty)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Hidden, (.Private()), int32_t);
};

// One field of every kind.
class EveryKind : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(EveryKind)
public:
    ORVEL_DECLARE_FIELD(m_String, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_SByte, int8_t);
    ORVEL_DECLARE_FIELD(m_Byte, uint8_t);
    ORVEL_DECLARE_FIELD(m_Bool, bool);
    ORVEL_DECLARE_FIELD(m_Int, int32_t);
    ORVEL_DECLARE_FIELD(m_Float, float);
    ORVEL_DECLARE_FIELD(m_Double, double);
    ORVEL_DECLARE_FIELD(m_Vector3, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(m_Vector2, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(m_Vector4, OrvelEngine::Vector4);
    ORVEL_DECLARE_FIELD(m_Rect, OrvelEngine::Rect);
    ORVEL_DECLARE_FIELD(m_Quaternion, OrvelEngine::Quaternion);
    ORVEL_DECLARE_FIELD(m_Matrix, OrvelEngine::Matrix4x4);
    ORVEL_DECLARE_FIELD(m_Bounds, OrvelEngine::Bounds);
    ORVEL_DECLARE_FIELD(m_Color, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(m_Color32, OrvelEngine::Color32);
    ORVEL_DECLARE_FIELD(m_Mask, OrvelEngine::LayerMask);
    ORVEL_DECLARE_FIELD(m_Mood, Mood);
    ORVEL_DECLARE_FIELD(m_SmallMood, SmallMood);
    ORVEL_DECLARE_FIELD(m_Curve, managed::Ref<OrvelEngine::AnimationCurve>);
    ORVEL_DECLARE_FIELD(m_Gradient, managed::Ref<OrvelEngine::Gradient>);
    ORVEL_DECLARE_FIELD(m_Offset, managed::Ref<OrvelEngine::RectOffset>);
    ORVEL_DECLARE_FIELD(m_Style, managed::Ref<OrvelEngine::GUIStyle>);
    ORVEL_DECLARE_FIELD(m_Target, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(m_Inner, Inner);
    ORVEL_DECLARE_FIELD(m_Payload, managed::Ref<Payload>);
    ORVEL_DECLARE_FIELD(m_Ints, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(m_Bools, managed::Ref<managed::Array<bool>>);
    ORVEL_DECLARE_FIELD(m_Shorts, managed::Ref<System::Collections::Generic::List<int16_t>>);
    ORVEL_DECLARE_FIELD(m_UShorts, managed::Ref<System::Collections::Generic::List<uint16_t>>);
    ORVEL_DECLARE_FIELD(m_UInts, managed::Ref<System::Collections::Generic::List<uint32_t>>);
    ORVEL_DECLARE_FIELD(m_Longs, managed::Ref<System::Collections::Generic::List<int64_t>>);
    ORVEL_DECLARE_FIELD(m_ULongs, managed::Ref<System::Collections::Generic::List<uint64_t>>);
    ORVEL_DECLARE_FIELD(m_Strings, managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_FIELD(m_Targets, managed::Ref<managed::Array<OrvelEngine::Transform>>);
    ORVEL_DECLARE_FIELD(m_Matrices, managed::Ref<managed::Array<OrvelEngine::Matrix4x4>>);
    ORVEL_DECLARE_FIELD(m_Colors32, managed::Ref<managed::Array<OrvelEngine::Color32>>);
    ORVEL_DECLARE_FIELD(m_Offsets, managed::Ref<managed::Array<OrvelEngine::RectOffset>>);
    ORVEL_DECLARE_FIELD(m_Styles, managed::Ref<managed::Array<OrvelEngine::GUIStyle>>);
    ORVEL_DECLARE_FIELD(m_Inners, managed::Ref<managed::Array<Inner>>);
    ORVEL_DECLARE_FIELD(m_Payloads, managed::Ref<System::Collections::Generic::List<Payload>>);
};

// The rule table.
class RuleCase : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RuleCase)
public:
    ORVEL_DECLARE_FIELD(m_Public, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Private, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_PrivateSerialized, (.Private().template Attribute<OrvelEngine::SerializeField>()), int32_t);
    ORVEL_DECLARE_STATIC_FIELD(s_Static, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_ReadOnly, (.ReadOnly()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_NotSerialized, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD(m_Long, int64_t);
    ORVEL_DECLARE_FIELD(m_LongArray, managed::Ref<managed::Array<int64_t>>);
    ORVEL_DECLARE_FIELD(m_LongList, managed::Ref<System::Collections::Generic::List<int64_t>>);
    ORVEL_DECLARE_FIELD(m_Self, managed::Ref<RuleCase>);
    ORVEL_DECLARE_FIELD(m_NotSelf, managed::Ref<Payload>);
    ORVEL_DECLARE_FIELD(m_Delegate, managed::Ref<managed::Delegate<void()>>);
    ORVEL_DECLARE_FIELD(m_LongMood, LongMood);
    ORVEL_DECLARE_FIELD(m_Mood, Mood);
    // The backing field of an auto-property keeps the compiler's name.
    int32_t m_Dotted;
    ORVEL_MEMBER_ENTRY(__COUNTER__, c.Field("m_Dotted.Backing", &OrvelSelf::m_Dotted));
    ORVEL_DECLARE_FIELD(m_Empty, managed::Ref<Empty>);
};

class PrivateByDefault : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PrivateByDefault)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Hidden, (.Private()), int32_t);
};

// A chain of nested classes deeper than the limit.
class Chain : public System::Object
{
    ORVEL_CLASS(Chain)
public:
    ORVEL_DECLARE_FIELD(m_Level, int32_t);
    ORVEL_DECLARE_FIELD(m_Next, managed::Ref<Chain>);  // self-typed: skipped by the rule
    ORVEL_DECLARE_FIELD(m_More, managed::Ref<managed::Array<Chain>>);
};
class ChainHolder : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ChainHolder)
public:
    ORVEL_DECLARE_FIELD(m_Chains, managed::Ref<managed::Array<Chain>>);
};

// Serialization callbacks on a base class and a derived class.
class CallbackBase : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(CallbackBase)
public:
    ORVEL_DECLARE_FIELD(m_BaseValue, int32_t);
    static std::atomic<int> s_Before;
    static std::atomic<int> s_After;
    static std::atomic<bool> s_Throw;
    void OnBeforeSerialize();
    ORVEL_EXPOSE(OnBeforeSerialize);
    void OnAfterDeserialize() { s_After.fetch_add(1); }
    ORVEL_EXPOSE(OnAfterDeserialize);
};
class CallbackDerived : public CallbackBase
{
    ORVEL_CLASS(CallbackDerived)
public:
    ORVEL_DECLARE_FIELD(m_DerivedValue, int32_t);
};

// Small layouts.
class Small : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Small)
public:
    ORVEL_DECLARE_FIELD(m_SByte, int8_t);
    ORVEL_DECLARE_FIELD(m_Int, int32_t);
    ORVEL_DECLARE_FIELD(m_First, bool);
    ORVEL_DECLARE_FIELD(m_Second, bool);
    ORVEL_DECLARE_FIELD(m_Text, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_Matrix, OrvelEngine::Matrix4x4);
};

class Arrays : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Arrays)
public:
    ORVEL_DECLARE_FIELD(m_Floats, managed::Ref<managed::Array<float>>);
    ORVEL_DECLARE_FIELD(m_List, managed::Ref<System::Collections::Generic::List<int32_t>>);
    ORVEL_DECLARE_FIELD(m_Empties, managed::Ref<managed::Array<Empty>>);
    ORVEL_DECLARE_FIELD(m_Inners, managed::Ref<managed::Array<Inner>>);
    ORVEL_DECLARE_FIELD(m_TargetList, managed::Ref<System::Collections::Generic::List<OrvelEngine::Transform>>);
    ORVEL_DECLARE_FIELD(m_TargetArray, managed::Ref<managed::Array<OrvelEngine::Transform>>);
};

class Linked : public System::Object
{
    ORVEL_CLASS(Linked)
public:
    ORVEL_DECLARE_FIELD(m_Target, managed::Ref<OrvelEngine::Transform>);
};

class References : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(References)
public:
    ORVEL_DECLARE_FIELD(m_Int, int32_t);
    ORVEL_DECLARE_FIELD(m_Text, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_Target, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(m_Payload, managed::Ref<Payload>);
    ORVEL_DECLARE_FIELD(m_Style, managed::Ref<OrvelEngine::GUIStyle>);
    ORVEL_DECLARE_FIELD(m_Linked, managed::Ref<Linked>);
};
} // namespace Game
