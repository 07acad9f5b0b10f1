// One script class with a field of every kind: the bytes it writes, reading them back, and its type
// tree walked over those bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Mono/MonoTestSupport.h"
#include "Tests/Runtime/Mono/ScriptSerializationTestSupport.h"
#include "Tests/Runtime/Mono/SerializationTestScripts.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using namespace scriptser;
namespace Generic = System::Collections::Generic;

namespace
{
template <class T>
T& Native(System::Object* object)
{
    return *static_cast<T*>(*reinterpret_cast<void**>(reinterpret_cast<char*>(object) + 2 * sizeof(void*)));
}

ObjectBodyWriter& Floats(ObjectBodyWriter& w, std::initializer_list<float> values)
{
    for (float v : values)
        w.Float(v);
    return w;
}

void WriteStyle(ObjectBodyWriter& w, const GUIStyle& style)
{
    w.String(style.m_Name);
    for (const GUIStyleState& state : style.m_States)
    {
        w.PPtr(state.m_Background.m_InstanceID, 0);
        Floats(w, {state.m_TextColor.r, state.m_TextColor.g, state.m_TextColor.b, state.m_TextColor.a});
    }
    for (const RectOffset* offset : {&style.m_Border, &style.m_Margin, &style.m_Padding, &style.m_Overflow})
        w.Int32(offset->m_Left).Int32(offset->m_Right).Int32(offset->m_Top).Int32(offset->m_Bottom);
    w.PPtr(style.m_Font.m_InstanceID, 0);
    w.Int32(style.m_FontSize).Int32(style.m_FontStyle).Int32(style.m_Alignment);
    w.Bool(style.m_WordWrap).Bool(style.m_RichText).Align();
    w.Int32(style.m_TextClipping).Int32(style.m_ImagePosition);
    Floats(w, {style.m_ContentOffset[0], style.m_ContentOffset[1], style.m_FixedWidth, style.m_FixedHeight});
    w.Bool(style.m_StretchWidth).Bool(style.m_StretchHeight).Align();
}

template <class T>
managed::Ref<Generic::List<T>> ListOf(std::initializer_list<T> values)
{
    auto list = managed::New<Generic::List<T>>();
    for (T v : values)
        list->Add(v);
    return list;
}

class ScriptFieldRoundTrip : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Transform = Object::CreateObjectByClassID(4, 0, kMemBaseObject, kCreateObjectDefault);
        m_TransformWrapper = static_cast<OrvelEngine::Transform*>(GetOrCreateScriptWrapper(m_Transform));
    }
    void TearDown() override { DeleteObjectImmediately(m_Transform); }

    Object* m_Transform = nullptr;
    OrvelEngine::Transform* m_TransformWrapper = nullptr;
};

TEST_F(ScriptFieldRoundTrip, EveryKindMatchesFixtureReadsBackAndItsTreeConsumesTheBytes)
{
    const int32_t id = m_Transform->GetInstanceID();
    auto script = managed::New<Game::EveryKind>();
    Game::EveryKind& s = *script;
    s.m_String = System::String::New("h\xc3\xa9llo");
    s.m_SByte = -3;
    s.m_Byte = 200;
    s.m_Bool = true;
    s.m_Int = -12345;
    s.m_Float = 1.5F;
    s.m_Double = 2.25;
    s.m_Vector3 = {1, 2, 3};
    s.m_Vector2 = {4, 5};
    s.m_Vector4 = {6, 7, 8, 9};
    s.m_Rect = {10, 11, 12, 13};
    s.m_Quaternion = {0, 0, 0, 1};
    float* matrix = &s.m_Matrix.m00;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            matrix[c * 4 + r] = static_cast<float>(100 + r * 4 + c);
    s.m_Bounds.m_Center = {1, 2, 3};
    s.m_Bounds.m_Extents = {4, 5, 6};
    s.m_Color = {0.25F, 0.5F, 0.75F, 1};
    s.m_Color32 = {1, 2, 3, 4};
    s.m_Mask = {0x55};
    s.m_Mood = Game::Mood::Angry;
    s.m_SmallMood = Game::SmallMood::High;
    s.m_Curve = managed::New<OrvelEngine::AnimationCurve>();
    Native<AnimationCurve>(s.m_Curve.Get()).AddKey(Keyframe(0.5F, 2.0F));
    Native<AnimationCurve>(s.m_Curve.Get()).SetPreInfinity(0);
    s.m_Gradient = managed::New<OrvelEngine::Gradient>();
    Native<Gradient>(s.m_Gradient.Get()).m_ColorTimes[1] = 40000;
    s.m_Offset = managed::New<OrvelEngine::RectOffset>();
    Native<RectOffset>(s.m_Offset.Get()) = RectOffset{1, 2, 3, 4};
    s.m_Style = managed::New<OrvelEngine::GUIStyle>();
    GUIStyle& style = Native<GUIStyle>(s.m_Style.Get());
    style.m_Name = "btn";
    style.m_States[2].m_Background.m_InstanceID = id;
    style.m_Font.m_InstanceID = id;
    style.m_FontSize = 14;
    style.m_Margin = RectOffset{5, 6, 7, 8};
    s.m_Target = m_TransformWrapper;
    s.m_Inner = {5, 6.5F};
    s.m_Payload = managed::New<Game::Payload>();
    s.m_Payload->m_Value = 9;
    s.m_Payload->m_Text = System::String::New("p");
    s.m_Ints = managed::Array<int32_t>::New(3);
    for (int i = 0; i < 3; ++i)
        (*s.m_Ints)[i] = i + 1;
    s.m_Bools = managed::Array<bool>::New(3);
    (*s.m_Bools)[0] = true;
    (*s.m_Bools)[2] = true;
    s.m_Shorts = ListOf<int16_t>({-1, 2});
    s.m_UShorts = ListOf<uint16_t>({65535});
    s.m_UInts = ListOf<uint32_t>({4000000000U});
    s.m_Longs = ListOf<int64_t>({-5});
    s.m_ULongs = ListOf<uint64_t>({7});
    s.m_Strings = managed::Array<System::String>::New(3);
    (*s.m_Strings)[0] = System::String::New("a");
    (*s.m_Strings)[2] = System::String::New("bc");
    s.m_Targets = managed::Array<OrvelEngine::Transform>::New(2);
    (*s.m_Targets)[0] = m_TransformWrapper;
    s.m_Matrices = managed::Array<OrvelEngine::Matrix4x4>::New(1);
    (*s.m_Matrices)[0] = s.m_Matrix;
    s.m_Colors32 = managed::Array<OrvelEngine::Color32>::New(1);
    (*s.m_Colors32)[0] = {9, 8, 7, 6};
    s.m_Offsets = managed::Array<OrvelEngine::RectOffset>::New(1);
    (*s.m_Offsets)[0] = managed::New<OrvelEngine::RectOffset>();
    Native<RectOffset>((*s.m_Offsets)[0].Get()) = RectOffset{1, 1, 1, 1};
    s.m_Styles = managed::Array<OrvelEngine::GUIStyle>::New(1);
    (*s.m_Styles)[0] = managed::New<OrvelEngine::GUIStyle>();
    Native<GUIStyle>((*s.m_Styles)[0].Get()).m_Name = "second";
    s.m_Inners = managed::Array<Game::Inner>::New(2);
    (*s.m_Inners)[0] = {1, 1.5F};
    (*s.m_Inners)[1] = {2, 2.5F};
    s.m_Payloads = managed::New<Generic::List<Game::Payload>>();
    auto payload = managed::New<Game::Payload>();
    payload->m_Value = 3;
    payload->m_Text = System::String::New("x");
    s.m_Payloads->Add(payload);

    ObjectBodyWriter w;
    w.String("h\xc3\xa9llo").UInt8Value(0xFD).Align().UInt8Value(200).Align().Bool(true).Align();
    w.Int32(-12345).Float(1.5F);
    const double d = 2.25;
    w.Raw(&d, 8);
    Floats(w, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 0, 0, 1});
    for (int i = 0; i < 16; ++i)
        w.Float(static_cast<float>(100 + i));
    Floats(w, {1, 2, 3, 4, 5, 6, 0.25F, 0.5F, 0.75F, 1});
    const uint8_t color32[] = {1, 2, 3, 4};
    w.Raw(color32, 4).Int32(0x55).Int32(7).UInt8Value(200).Align();
    w.Int32(1).Float(0.5F).Float(2).Float(0).Float(0).Int32(0).Int32(2);  // curve
    const Gradient gradient = Native<Gradient>(s.m_Gradient.Get());
    for (const ColorRGBA32& key : gradient.m_Keys)
        w.Raw(&key, 4);
    for (uint16_t time : gradient.m_ColorTimes)
        w.Int16(static_cast<int16_t>(time));
    for (uint16_t time : gradient.m_AlphaTimes)
        w.Int16(static_cast<int16_t>(time));
    w.UInt8Value(2).UInt8Value(2).Align();
    w.Int32(1).Int32(2).Int32(3).Int32(4);
    WriteStyle(w, style);
    w.PPtr(id, 0);
    w.Int32(5).Float(6.5F);
    w.Int32(9).String("p");
    w.Int32(3).Int32(1).Int32(2).Int32(3);
    w.Int32(3).UInt8Value(1).UInt8Value(0).UInt8Value(1).Align();
    w.Int32(2).Int16(-1).Int16(2).Align();
    w.Int32(1).Int16(-1).Align();
    w.Int32(1).UInt32Value(4000000000U);
    w.Int32(1).Int64(-5);
    w.Int32(1).Int64(7);
    w.Int32(3).String("a").String("").String("bc");
    w.Int32(2).PPtr(id, 0).PPtr(0, 0);
    w.Int32(1);
    for (int i = 0; i < 16; ++i)
        w.Float(static_cast<float>(100 + i));
    const uint8_t second32[] = {9, 8, 7, 6};
    w.Int32(1).Raw(second32, 4);
    w.Int32(1).Int32(1).Int32(1).Int32(1).Int32(1);
    w.Int32(1);
    WriteStyle(w, Native<GUIStyle>((*s.m_Styles)[0].Get()));
    w.Int32(2).Int32(1).Float(1.5F).Int32(2).Float(2.5F);
    w.Int32(1).Int32(3).String("x");

    CacheRecord cache(Game::EveryKind::Class());
    const std::vector<uint8_t> bytes = WriteScript(script.Get(), cache.Get());
    ASSERT_EQ(bytes, w.Bytes());

    auto copy = managed::New<Game::EveryKind>();
    const int before = OrvelEngine::GUIStyle::s_AfterDeserializeCalls.load();
    EXPECT_FALSE(ReadScript(copy.Get(), bytes, cache.Get()));
    EXPECT_EQ(OrvelEngine::GUIStyle::s_AfterDeserializeCalls.load(), before + 2);
    EXPECT_EQ(WriteScript(copy.Get(), cache.Get()), bytes);
    EXPECT_EQ(copy->m_String->ToUtf8(), "h\xc3\xa9llo");
    EXPECT_EQ(copy->m_SByte, -3);
    EXPECT_EQ(copy->m_Target.Get(), m_TransformWrapper);
    EXPECT_EQ(copy->m_Matrix.m10, 104.0F);  // the fifth float in the stream is e10
    EXPECT_EQ(Native<GUIStyle>(copy->m_Style.Get()), style);
    EXPECT_EQ(Native<AnimationCurve>(copy->m_Curve.Get()).GetKeyCount(), 1);
    EXPECT_EQ(copy->m_Longs->get_Count(), 1);
    EXPECT_EQ((*copy->m_Strings)[1]->ToUtf8(), "");

    TypeTree tree;
    BuildScriptTypeTree(tree, script.Get(), Game::EveryKind::Class());
    EXPECT_EQ(WalkTypeTree(tree, bytes), bytes.size());
    EXPECT_EQ(tree.GetChildCount(), 41u);
}
} // namespace
