// The script math values are read and written in place by the engine: each has the size and field
// offsets of its native counterpart.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

namespace layouttests
{
#define EXPECT_SAME_FIELD(Script, scriptField, Native, nativeField)                                          \
    EXPECT_EQ(offsetof(Script, scriptField), offsetof(Native, nativeField)) << #Script "::" #scriptField;   \
    EXPECT_EQ(sizeof(Script::scriptField), sizeof(Native::nativeField)) << #Script "::" #scriptField

template <typename Script, typename Native>
void ExpectSameShape(const char* name)
{
    EXPECT_EQ(sizeof(Script), sizeof(Native)) << name;
    EXPECT_EQ(alignof(Script), alignof(Native)) << name;
    EXPECT_TRUE(std::is_trivially_copyable_v<Script>) << name;
    EXPECT_TRUE(std::is_standard_layout_v<Script>) << name;
}

TEST(ScriptMathLayoutTest, ValuesMatchTheEngineTypesFieldForField)
{
    ExpectSameShape<OrvelEngine::Vector2, Vector2f>("Vector2");
    EXPECT_SAME_FIELD(OrvelEngine::Vector2, x, Vector2f, x);
    EXPECT_SAME_FIELD(OrvelEngine::Vector2, y, Vector2f, y);

    ExpectSameShape<OrvelEngine::Vector3, Vector3f>("Vector3");
    EXPECT_SAME_FIELD(OrvelEngine::Vector3, x, Vector3f, x);
    EXPECT_SAME_FIELD(OrvelEngine::Vector3, y, Vector3f, y);
    EXPECT_SAME_FIELD(OrvelEngine::Vector3, z, Vector3f, z);

    ExpectSameShape<OrvelEngine::Vector4, Vector4f>("Vector4");
    EXPECT_SAME_FIELD(OrvelEngine::Vector4, x, Vector4f, x);
    EXPECT_SAME_FIELD(OrvelEngine::Vector4, w, Vector4f, w);

    ExpectSameShape<OrvelEngine::Quaternion, Quaternionf>("Quaternion");
    EXPECT_SAME_FIELD(OrvelEngine::Quaternion, x, Quaternionf, x);
    EXPECT_SAME_FIELD(OrvelEngine::Quaternion, y, Quaternionf, y);
    EXPECT_SAME_FIELD(OrvelEngine::Quaternion, z, Quaternionf, z);
    EXPECT_SAME_FIELD(OrvelEngine::Quaternion, w, Quaternionf, w);

    // Element (r, c) at index r + 4c on both sides.
    ExpectSameShape<OrvelEngine::Matrix4x4, Matrix4x4f>("Matrix4x4");
    Matrix4x4f native;
    for (int i = 0; i < 16; ++i)
        native.m_Data[i] = static_cast<float>(i);
    OrvelEngine::Matrix4x4 script;
    std::memcpy(&script, &native, sizeof(script));
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(script.get_Item(row, column), native.Get(row, column)) << row << ", " << column;
    EXPECT_EQ(offsetof(OrvelEngine::Matrix4x4, m12), 9 * sizeof(float));

    ExpectSameShape<OrvelEngine::Bounds, AABB>("Bounds");
    EXPECT_SAME_FIELD(OrvelEngine::Bounds, m_Center, AABB, m_Center);
    EXPECT_SAME_FIELD(OrvelEngine::Bounds, m_Extents, AABB, m_Extent);

    ExpectSameShape<OrvelEngine::Ray, ::Ray>("Ray");
    EXPECT_SAME_FIELD(OrvelEngine::Ray, m_Origin, ::Ray, m_Origin);
    EXPECT_SAME_FIELD(OrvelEngine::Ray, m_Direction, ::Ray, m_Direction);

    ExpectSameShape<OrvelEngine::Rect, Rectf>("Rect");
    EXPECT_SAME_FIELD(OrvelEngine::Rect, x, Rectf, x);
    EXPECT_SAME_FIELD(OrvelEngine::Rect, y, Rectf, y);
    EXPECT_SAME_FIELD(OrvelEngine::Rect, width, Rectf, width);
    EXPECT_SAME_FIELD(OrvelEngine::Rect, height, Rectf, height);

    ExpectSameShape<OrvelEngine::Color, ColorRGBAf>("Color");
    EXPECT_SAME_FIELD(OrvelEngine::Color, r, ColorRGBAf, r);
    EXPECT_SAME_FIELD(OrvelEngine::Color, g, ColorRGBAf, g);
    EXPECT_SAME_FIELD(OrvelEngine::Color, b, ColorRGBAf, b);
    EXPECT_SAME_FIELD(OrvelEngine::Color, a, ColorRGBAf, a);

    ExpectSameShape<OrvelEngine::Color32, ColorRGBA32>("Color32");
    EXPECT_SAME_FIELD(OrvelEngine::Color32, r, ColorRGBA32, r);
    EXPECT_SAME_FIELD(OrvelEngine::Color32, g, ColorRGBA32, g);
    EXPECT_SAME_FIELD(OrvelEngine::Color32, b, ColorRGBA32, b);
    EXPECT_SAME_FIELD(OrvelEngine::Color32, a, ColorRGBA32, a);
}
#undef EXPECT_SAME_FIELD
} // namespace layouttests
