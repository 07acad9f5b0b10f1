#pragma once
// Stand-in script classes for script field serialization: the engine's value classes and attributes
// ("OrvelEngine.dll") and game scripts ("Assembly-CSharp.dll") with fields of every kind.
#include <atomic>
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"
#include "Tests/Runtime/Mono/TestScripts.h"

namespace OrvelEngine
{
struct Vector2
{
    ORVEL_STRUCT(Vector2)
    float x, y;
};
struct Vector4
{
    ORVEL_STRUCT(Vector4)
    float x, y, z, w;
};
struct Rect
{
    ORVEL_STRUCT(Rect)
    float m_XMin, m_YMin, m_Width, m_Height;
};
struct Quaternion
{
    ORVEL_STRUCT(Quaternion)
    float x, y, z, w;
};
// Held column by column: m<row><column>.
struct Matrix4x4
{
    ORVEL_STRUCT(Matrix4x4)
    float m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33;
};
struct Bounds
{
    ORVEL_STRUCT(Bounds)
    Vector3 m_Center;
    Vector3 m_Extents;
};
struct Color
{
    ORVEL_STRUCT(Color)
    float r, g, b, a;
};
struct Color32
{
    ORVEL_STRUCT(Color32)
    uint8_t r, g, b, a;
};
struct LayerMask
{
    ORVEL_STRUCT(LayerMask)
    int32_t m_Mask;
};

// Script objects over native values: the first field points at the native value.
class AnimationCurve : public System::Object
{
    ORVEL_CLASS(AnimationCurve)
public:
    void* m_Ptr;
    void Ctor();
    ~AnimationCurve();
};
class Gradient : public System::Object
{
    ORVEL_CLASS(Gradient)
public:
    void* m_Ptr;
    void Ctor();
    ~Gradient();
};
class RectOffset : public System::Object
{
    ORVEL_CLASS(RectOffset)
public:
    void* m_Ptr;
    void Ctor();
    ~RectOffset();
};
class GUIStyle : public System::Object
{
    ORVEL_CLASS(GUIStyle)
public:
    void* m_Ptr;
    static std::atomic<int> s_AfterDeserializeCalls;
    void Ctor();
    ~GUIStyle();
    void InternalOnAfterDeserialize() { s_AfterDeserializeCalls.fetch_add(1); }
};

class SerializeField : public System::Attribute
{
    ORVEL_CLASS(SerializeField)
};
class SerializePrivateVariables : public System::Attribute
{
    ORVEL_CLASS(SerializePrivateVariables)
};
class ISerializationCallbackReceiver : public System::Object
{
    ORVEL_CLASS(ISerializationCallbackReceiver)
public:
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}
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
    int32_t m_A;
    float m_B;
};

class Payload : public System::Object
{
    ORVEL_CLASS(Payload)
public:
    int32_t m_Value;
    managed::Ref<System::String> m_Text;
    static std::atomic<int> s_Constructed;
    void Ctor() { s_Constructed.fetch_add(1); }
};

// Serializable, but without serialized fields.
class Empty : public System::Object
{
    ORVEL_CLASS(Empty)
public:
    int32_t m_Hidden;
};

// One field of every kind.
class EveryKind : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(EveryKind)
public:
    managed::Ref<System::String> m_String;
    int8_t m_SByte;
    uint8_t m_Byte;
    bool m_Bool;
    int32_t m_Int;
    float m_Float;
    double m_Double;
    OrvelEngine::Vector3 m_Vector3;
    OrvelEngine::Vector2 m_Vector2;
    OrvelEngine::Vector4 m_Vector4;
    OrvelEngine::Rect m_Rect;
    OrvelEngine::Quaternion m_Quaternion;
    OrvelEngine::Matrix4x4 m_Matrix;
    OrvelEngine::Bounds m_Bounds;
    OrvelEngine::Color m_Color;
    OrvelEngine::Color32 m_Color32;
    OrvelEngine::LayerMask m_Mask;
    Mood m_Mood;
    SmallMood m_SmallMood;
    managed::Ref<OrvelEngine::AnimationCurve> m_Curve;
    managed::Ref<OrvelEngine::Gradient> m_Gradient;
    managed::Ref<OrvelEngine::RectOffset> m_Offset;
    managed::Ref<OrvelEngine::GUIStyle> m_Style;
    managed::Ref<OrvelEngine::Transform> m_Target;
    Inner m_Inner;
    managed::Ref<Payload> m_Payload;
    managed::Ref<managed::Array<int32_t>> m_Ints;
    managed::Ref<managed::Array<bool>> m_Bools;
    managed::Ref<System::Collections::Generic::List<int16_t>> m_Shorts;
    managed::Ref<System::Collections::Generic::List<uint16_t>> m_UShorts;
    managed::Ref<System::Collections::Generic::List<uint32_t>> m_UInts;
    managed::Ref<System::Collections::Generic::List<int64_t>> m_Longs;
    managed::Ref<System::Collections::Generic::List<uint64_t>> m_ULongs;
    managed::Ref<managed::Array<System::String>> m_Strings;
    managed::Ref<managed::Array<OrvelEngine::Transform>> m_Targets;
    managed::Ref<managed::Array<OrvelEngine::Matrix4x4>> m_Matrices;
    managed::Ref<managed::Array<OrvelEngine::Color32>> m_Colors32;
    managed::Ref<managed::Array<OrvelEngine::RectOffset>> m_Offsets;
    managed::Ref<managed::Array<OrvelEngine::GUIStyle>> m_Styles;
    managed::Ref<managed::Array<Inner>> m_Inners;
    managed::Ref<System::Collections::Generic::List<Payload>> m_Payloads;
};

// The rule table.
class RuleCase : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RuleCase)
public:
    int32_t m_Public;
    int32_t m_Private;
    int32_t m_PrivateSerialized;
    static int32_t s_Static;
    int32_t m_ReadOnly;
    int32_t m_NotSerialized;
    int64_t m_Long;
    managed::Ref<managed::Array<int64_t>> m_LongArray;
    managed::Ref<System::Collections::Generic::List<int64_t>> m_LongList;
    managed::Ref<RuleCase> m_Self;
    managed::Ref<Payload> m_NotSelf;
    managed::Ref<managed::Delegate<void()>> m_Delegate;
    LongMood m_LongMood;
    Mood m_Mood;
    int32_t m_Dotted;
    managed::Ref<Empty> m_Empty;
};

class PrivateByDefault : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PrivateByDefault)
public:
    int32_t m_Hidden;
};

// A chain of nested classes deeper than the limit.
class Chain : public System::Object
{
    ORVEL_CLASS(Chain)
public:
    int32_t m_Level;
    managed::Ref<Chain> m_Next;  // self-typed: skipped by the rule
    managed::Ref<managed::Array<Chain>> m_More;
};
class ChainHolder : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ChainHolder)
public:
    managed::Ref<managed::Array<Chain>> m_Chains;
};

// Serialization callbacks on a base class and a derived class.
class CallbackBase : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(CallbackBase)
public:
    int32_t m_BaseValue;
    static std::atomic<int> s_Before;
    static std::atomic<int> s_After;
    static std::atomic<bool> s_Throw;
    void OnBeforeSerialize();
    void OnAfterDeserialize() { s_After.fetch_add(1); }
};
class CallbackDerived : public CallbackBase
{
    ORVEL_CLASS(CallbackDerived)
public:
    int32_t m_DerivedValue;
};

// Small layouts.
class Small : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Small)
public:
    int8_t m_SByte;
    int32_t m_Int;
    bool m_First;
    bool m_Second;
    managed::Ref<System::String> m_Text;
    OrvelEngine::Matrix4x4 m_Matrix;
};

class Arrays : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Arrays)
public:
    managed::Ref<managed::Array<float>> m_Floats;
    managed::Ref<System::Collections::Generic::List<int32_t>> m_List;
    managed::Ref<managed::Array<Empty>> m_Empties;
    managed::Ref<managed::Array<Inner>> m_Inners;
    managed::Ref<System::Collections::Generic::List<OrvelEngine::Transform>> m_TargetList;
    managed::Ref<managed::Array<OrvelEngine::Transform>> m_TargetArray;
};

class Linked : public System::Object
{
    ORVEL_CLASS(Linked)
public:
    managed::Ref<OrvelEngine::Transform> m_Target;
};

class References : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(References)
public:
    int32_t m_Int;
    managed::Ref<System::String> m_Text;
    managed::Ref<OrvelEngine::Transform> m_Target;
    managed::Ref<Payload> m_Payload;
    managed::Ref<OrvelEngine::GUIStyle> m_Style;
    managed::Ref<Linked> m_Linked;
};
} // namespace Game
