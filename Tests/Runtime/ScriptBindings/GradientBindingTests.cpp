// Script gradients over their native ramps: a new one holds two white opaque keys at the ends, and the
// ramp is freed on the main thread even when a worker drops the last reference.
#include <thread>

#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Threads.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/Serialization/EngineValueConversions.h"
#include "ScriptAPI/Gradient.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;

using GradientBindingTest = scripttest::ScriptComponentTest;

TEST_F(GradientBindingTest, ANewGradientIsWhiteAndOpaqueFromStartToEnd)
{
    Ref<Script::Gradient> gradient = managed::New<Script::Gradient>();
    const Gradient* native = static_cast<const Gradient*>(GetScriptValueNativePtr(gradient.Get()));
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->m_NumColorKeys, 2);
    EXPECT_EQ(native->m_NumAlphaKeys, 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(native->m_Keys[i].r, 255);
        EXPECT_EQ(native->m_Keys[i].g, 255);
        EXPECT_EQ(native->m_Keys[i].b, 255);
        EXPECT_EQ(native->m_Keys[i].a, 255);
    }
    EXPECT_EQ(native->m_ColorTimes[0], 0);
    EXPECT_EQ(native->m_ColorTimes[1], 65535);
    EXPECT_EQ(native->m_AlphaTimes[0], 0);
    EXPECT_EQ(native->m_AlphaTimes[1], 65535);

    const Script::GradientColourStop colour(Script::Color(1, 0, 0, 1), 0.25f);
    const Script::GradientAlphaStop alpha(0.5f, 0.75f);
    EXPECT_EQ(colour.color.r, 1.0f);
    EXPECT_EQ(colour.time, 0.25f);
    EXPECT_EQ(alpha.alpha, 0.5f);
    EXPECT_EQ(alpha.time, 0.75f);
}

TEST_F(GradientBindingTest, AGradientDroppedOnAWorkerIsFreedOnTheMainThread)
{
    managed::RunPendingFinalizers();
    const size_t pendingBefore = managed::PendingFinalizerCount();
    Ref<Script::Gradient> gradient = managed::New<Script::Gradient>();
    const Gradient* native = static_cast<const Gradient*>(GetScriptValueNativePtr(gradient.Get()));
    std::thread worker([moved = std::move(gradient)]() mutable {
        managed::ThreadAttachScope attach;
        moved = nullptr;
    });
    worker.join();
    EXPECT_EQ(managed::PendingFinalizerCount(), pendingBefore + 1);
    // Still allocated until the main thread runs the finalizer (the address sanitizer would object).
    EXPECT_EQ(native->m_NumColorKeys, 2);
    managed::RunPendingFinalizers();
    EXPECT_EQ(managed::PendingFinalizerCount(), 0u);

    // An object whose constructor never ran holds no ramp: dropping it frees nothing and raises nothing.
    ScriptingObjectRef bare = NewScriptingObject(Script::Gradient::Class());
    ASSERT_TRUE(bare);
    EXPECT_EQ(GetScriptValueNativePtr(bare.Get()), nullptr);
    bare = nullptr;
    managed::RunPendingFinalizers();
    EXPECT_EQ(managed::PendingFinalizerCount(), 0u);
}
} // namespace
