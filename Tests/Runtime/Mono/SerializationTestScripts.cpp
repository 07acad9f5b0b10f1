#include "Tests/Runtime/Mono/SerializationTestScripts.h"

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Platform/Managed/Exception.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Vector2, "OrvelEngine.dll", "OrvelEngine", "Vector2")
{
    ORVEL_FIELD(x);
    ORVEL_FIELD(y);
}
ORVEL_DEFINE_STRUCT(Vector4, "OrvelEngine.dll", "OrvelEngine", "Vector4")
{
    ORVEL_FIELD(x);
    ORVEL_FIELD(y);
    ORVEL_FIELD(z);
    ORVEL_FIELD(w);
}
ORVEL_DEFINE_STRUCT(Rect, "OrvelEngine.dll", "OrvelEngine", "Rect")
{
    ORVEL_FIELD(m_XMin);
    ORVEL_FIELD(m_YMin);
    ORVEL_FIELD(m_Width);
    ORVEL_FIELD(m_Height);
}
ORVEL_DEFINE_STRUCT(Quaternion, "OrvelEngine.dll", "OrvelEngine", "Quaternion")
{
    ORVEL_FIELD(x);
    ORVEL_FIELD(y);
    ORVEL_FIELD(z);
    ORVEL_FIELD(w);
}
ORVEL_DEFINE_STRUCT(Matrix4x4, "OrvelEngine.dll", "OrvelEngine", "Matrix4x4")
{
    ORVEL_FIELD(m00);
    ORVEL_FIELD(m10);
    ORVEL_FIELD(m20);
    ORVEL_FIELD(m30);
    ORVEL_FIELD(m01);
    ORVEL_FIELD(m11);
    ORVEL_FIELD(m21);
    ORVEL_FIELD(m31);
    ORVEL_FIELD(m02);
    ORVEL_FIELD(m12);
    ORVEL_FIELD(m22);
    ORVEL_FIELD(m32);
    ORVEL_FIELD(m03);
    ORVEL_FIELD(m13);
    ORVEL_FIELD(m23);
    ORVEL_FIELD(m33);
}
ORVEL_DEFINE_STRUCT(Bounds, "OrvelEngine.dll", "OrvelEngine", "Bounds")
{
    ORVEL_FIELD(m_Center);
    ORVEL_FIELD(m_Extents);
}
ORVEL_DEFINE_STRUCT(Color, "OrvelEngine.dll", "OrvelEngine", "Color")
{
    ORVEL_FIELD(r);
    ORVEL_FIELD(g);
    ORVEL_FIELD(b);
    ORVEL_FIELD(a);
}
ORVEL_DEFINE_STRUCT(Color32, "OrvelEngine.dll", "OrvelEngine", "Color32")
{
    ORVEL_FIELD(r);
    ORVEL_FIELD(g);
    ORVEL_FIELD(b);
    ORVEL_FIELD(a);
}
ORVEL_DEFINE_STRUCT(LayerMask, "OrvelEngine.dll", "OrvelEngine", "LayerMask")
{
    ORVEL_FIELD(m_Mask);
}

ORVEL_DEFINE_CLASS(AnimationCurve, System::Object, "OrvelEngine.dll", "OrvelEngine", "AnimationCurve")
{
    ORVEL_FIELD(m_Ptr).Private();
}
void AnimationCurve::Ctor()
{
    m_Ptr = new ::AnimationCurve();
}
AnimationCurve::~AnimationCurve()
{
    delete static_cast<::AnimationCurve*>(m_Ptr);
}

ORVEL_DEFINE_CLASS(Gradient, System::Object, "OrvelEngine.dll", "OrvelEngine", "Gradient")
{
    ORVEL_FIELD(m_Ptr).Private();
}
void Gradient::Ctor()
{
    m_Ptr = new ::Gradient();
}
Gradient::~Gradient()
{
    delete static_cast<::Gradient*>(m_Ptr);
}

ORVEL_DEFINE_CLASS(RectOffset, System::Object, "OrvelEngine.dll", "OrvelEngine", "RectOffset")
{
    ORVEL_FIELD(m_Ptr).Private();
}
void RectOffset::Ctor()
{
    m_Ptr = new ::RectOffset();
}
RectOffset::~RectOffset()
{
    delete static_cast<::RectOffset*>(m_Ptr);
}

std::atomic<int> GUIStyle::s_AfterDeserializeCalls{0};
ORVEL_DEFINE_CLASS(GUIStyle, System::Object, "OrvelEngine.dll", "OrvelEngine", "GUIStyle")
{
    ORVEL_FIELD(m_Ptr).Private();
    ORVEL_METHOD(InternalOnAfterDeserialize);
}
void GUIStyle::Ctor()
{
    m_Ptr = new ::GUIStyle();
}
GUIStyle::~GUIStyle()
{
    delete static_cast<::GUIStyle*>(m_Ptr);
}

ORVEL_DEFINE_CLASS(SerializeField, System::Attribute, "OrvelEngine.dll", "OrvelEngine", "SerializeField") {}
// Kept out of the engine image, whose missing-attribute warning the script manager tests check; the
// rule tests hand it to the rule themselves.
ORVEL_DEFINE_CLASS(SerializePrivateVariables, System::Attribute, "Assembly-CSharp.dll", "OrvelEngine",
                   "SerializePrivateVariables")
{
}
ORVEL_DEFINE_CLASS(ISerializationCallbackReceiver, System::Object, "OrvelEngine.dll", "OrvelEngine",
                   "ISerializationCallbackReceiver")
{
    ORVEL_METHOD(OnBeforeSerialize);
    ORVEL_METHOD(OnAfterDeserialize);
    c.Interface();
}
} // namespace OrvelEngine

namespace Game
{
ORVEL_DEFINE_ENUM(Mood, "Assembly-CSharp.dll", "Game", "Mood");
ORVEL_DEFINE_ENUM(SmallMood, "Assembly-CSharp.dll", "Game", "SmallMood");
ORVEL_DEFINE_ENUM(LongMood, "Assembly-CSharp.dll", "Game", "LongMood");

ORVEL_DEFINE_STRUCT(Inner, "Assembly-CSharp.dll", "Game", "Inner")
{
    c.Serializable();
    ORVEL_FIELD(m_A);
    ORVEL_FIELD(m_B);
}

std::atomic<int> Payload::s_Constructed{0};
ORVEL_DEFINE_CLASS(Payload, System::Object, "Assembly-CSharp.dll", "Game", "Payload")
{
    c.Serializable();
    ORVEL_FIELD(m_Value);
    ORVEL_FIELD(m_Text);
}

ORVEL_DEFINE_CLASS(Empty, System::Object, "Assembly-CSharp.dll", "Game", "Empty")
{
    c.Serializable();
    ORVEL_FIELD(m_Hidden).Private();
}

ORVEL_DEFINE_CLASS(EveryKind, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "EveryKind")
{
    ORVEL_FIELD(m_String);
    ORVEL_FIELD(m_SByte);
    ORVEL_FIELD(m_Byte);
    ORVEL_FIELD(m_Bool);
    ORVEL_FIELD(m_Int);
    ORVEL_FIELD(m_Float);
    ORVEL_FIELD(m_Double);
    ORVEL_FIELD(m_Vector3);
    ORVEL_FIELD(m_Vector2);
    ORVEL_FIELD(m_Vector4);
    ORVEL_FIELD(m_Rect);
    ORVEL_FIELD(m_Quaternion);
    ORVEL_FIELD(m_Matrix);
    ORVEL_FIELD(m_Bounds);
    ORVEL_FIELD(m_Color);
    ORVEL_FIELD(m_Color32);
    ORVEL_FIELD(m_Mask);
    ORVEL_FIELD(m_Mood);
    ORVEL_FIELD(m_SmallMood);
    ORVEL_FIELD(m_Curve);
    ORVEL_FIELD(m_Gradient);
    ORVEL_FIELD(m_Offset);
    ORVEL_FIELD(m_Style);
    ORVEL_FIELD(m_Target);
    ORVEL_FIELD(m_Inner);
    ORVEL_FIELD(m_Payload);
    ORVEL_FIELD(m_Ints);
    ORVEL_FIELD(m_Bools);
    ORVEL_FIELD(m_Shorts);
    ORVEL_FIELD(m_UShorts);
    ORVEL_FIELD(m_UInts);
    ORVEL_FIELD(m_Longs);
    ORVEL_FIELD(m_ULongs);
    ORVEL_FIELD(m_Strings);
    ORVEL_FIELD(m_Targets);
    ORVEL_FIELD(m_Matrices);
    ORVEL_FIELD(m_Colors32);
    ORVEL_FIELD(m_Offsets);
    ORVEL_FIELD(m_Styles);
    ORVEL_FIELD(m_Inners);
    ORVEL_FIELD(m_Payloads);
}

int32_t RuleCase::s_Static = 0;
ORVEL_DEFINE_CLASS(RuleCase, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "RuleCase")
{
    ORVEL_FIELD(m_Public);
    ORVEL_FIELD(m_Private).Private();
    ORVEL_FIELD(m_PrivateSerialized).Private().Attribute<OrvelEngine::SerializeField>();
    ORVEL_STATIC_FIELD(s_Static);
    ORVEL_FIELD(m_ReadOnly).ReadOnly();
    ORVEL_FIELD(m_NotSerialized).NotSerialized();
    ORVEL_FIELD(m_Long);
    ORVEL_FIELD(m_LongArray);
    ORVEL_FIELD(m_LongList);
    ORVEL_FIELD(m_Self);
    ORVEL_FIELD(m_NotSelf);
    ORVEL_FIELD(m_Delegate);
    ORVEL_FIELD(m_LongMood);
    ORVEL_FIELD(m_Mood);
    c.Field("m_Dotted.Backing", &RuleCase::m_Dotted);
    ORVEL_FIELD(m_Empty);
}

ORVEL_DEFINE_CLASS(PrivateByDefault, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "PrivateByDefault")
{
    c.Attribute<OrvelEngine::SerializePrivateVariables>();
    ORVEL_FIELD(m_Hidden).Private();
}

ORVEL_DEFINE_CLASS(Chain, System::Object, "Assembly-CSharp.dll", "Game", "Chain")
{
    c.Serializable();
    ORVEL_FIELD(m_Level);
    ORVEL_FIELD(m_Next);
    ORVEL_FIELD(m_More);
}
ORVEL_DEFINE_CLASS(ChainHolder, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "ChainHolder")
{
    ORVEL_FIELD(m_Chains);
}

std::atomic<int> CallbackBase::s_Before{0};
std::atomic<int> CallbackBase::s_After{0};
std::atomic<bool> CallbackBase::s_Throw{false};
void CallbackBase::OnBeforeSerialize()
{
    s_Before.fetch_add(1);
    if (s_Throw)
        managed::RaiseInvalidOperation("not ready");
}
ORVEL_DEFINE_CLASS(CallbackBase, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "CallbackBase")
{
    c.Implements(OrvelEngine::ISerializationCallbackReceiver::Class());
    ORVEL_FIELD(m_BaseValue);
    ORVEL_METHOD(OnBeforeSerialize);
    ORVEL_METHOD(OnAfterDeserialize);
}
ORVEL_DEFINE_CLASS(CallbackDerived, CallbackBase, "Assembly-CSharp.dll", "Game", "CallbackDerived")
{
    ORVEL_FIELD(m_DerivedValue);
}

ORVEL_DEFINE_CLASS(Small, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "Small")
{
    ORVEL_FIELD(m_SByte);
    ORVEL_FIELD(m_Int);
    ORVEL_FIELD(m_First);
    ORVEL_FIELD(m_Second);
    ORVEL_FIELD(m_Text);
    ORVEL_FIELD(m_Matrix);
}

ORVEL_DEFINE_CLASS(Arrays, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "Arrays")
{
    ORVEL_FIELD(m_Floats);
    ORVEL_FIELD(m_List);
    ORVEL_FIELD(m_Empties);
    ORVEL_FIELD(m_Inners);
    ORVEL_FIELD(m_TargetList);
    ORVEL_FIELD(m_TargetArray);
}

ORVEL_DEFINE_CLASS(Linked, System::Object, "Assembly-CSharp.dll", "Game", "Linked")
{
    c.Serializable();
    ORVEL_FIELD(m_Target);
}

ORVEL_DEFINE_CLASS(References, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Game", "References")
{
    ORVEL_FIELD(m_Int);
    ORVEL_FIELD(m_Text);
    ORVEL_FIELD(m_Target);
    ORVEL_FIELD(m_Payload);
    ORVEL_FIELD(m_Style);
    ORVEL_FIELD(m_Linked);
}
} // namespace Game
