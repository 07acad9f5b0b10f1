// The GUI's script classes against the engine: every internal call they make binds to exactly one registered body
// of the same C++ form, and every script method the engine looks up by name exists with the arguments it passes.
#include <gtest/gtest.h>

#include <cstring>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Runtime.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace
{
using IMGUIBindingLookupTest = scripttest::ScriptComponentTest;

TEST_F(IMGUIBindingLookupTest, EveryStubOfTheGUIClassesBindsToOneBodyOfItsOwnForm)
{
    size_t checked = 0;
    for (const managed::InternalCallSite& site : managed::RecordedInternalCallSites())
    {
        if (std::strstr(site.file, "ScriptAPI/IMGUI/") == nullptr)
            continue;
        ++checked;
        EXPECT_EQ(managed::CountInternalCallMatches(site.signature), 1u) << site.signature;
        EXPECT_TRUE(managed::SameCppSignature(managed::ResolveInternalCallSignature(site.signature), site.callSignature))
            << site.signature;
    }
    EXPECT_GT(checked, 60u);
}

TEST_F(IMGUIBindingLookupTest, TheMethodsTheEngineCallsByNameExistWithTheArgumentsItPasses)
{
    struct Lookup
    {
        const char* className;
        const char* method;
        std::vector<uint8_t> parameterCodes;
        bool isStatic;
    };
    const Lookup lookups[] = {
        {"OrvelEngine.GUIUtility", "StartGUIPass", {managed::kTypeI4, managed::kTypeI4, managed::kTypeI4}, true},
        {"OrvelEngine.GUIUtility", "EndGUI", {managed::kTypeI4}, true},
        {"OrvelEngine.GUIUtility", "EndGUIFromException", {managed::kTypeClass}, true},
        {"OrvelEngine.Event", "Internal_MakeMasterEventCurrent", {}, true},
        {"OrvelEngine.GUIStyle", "InternalOnAfterDeserialize", {}, false},
        {"OrvelEngine.GUISkin", "OnEnable", {}, false},
    };
    for (const Lookup& lookup : lookups)
    {
        const managed::ClassRecord* klass = managed::ClassFromFullName(lookup.className);
        ASSERT_NE(klass, nullptr) << lookup.className;
        const managed::MethodRecord* method =
            klass->FindMethod(lookup.method, int32_t(lookup.parameterCodes.size()), 0);
        ASSERT_NE(method, nullptr) << lookup.className << "::" << lookup.method;
        EXPECT_EQ(method->IsStatic(), lookup.isStatic) << lookup.method;
        for (size_t i = 0; i < lookup.parameterCodes.size(); ++i)
        {
            const managed::ClassRecord* type = method->parameters[i]->klass;
            ASSERT_NE(type, nullptr) << lookup.method;
            if (lookup.parameterCodes[i] == managed::kTypeClass)
                EXPECT_TRUE(type->fullName == "System.Exception") << lookup.method << ": " << type->fullName;
            else
                EXPECT_EQ(type->typeCode, lookup.parameterCodes[i]) << lookup.method << " parameter " << i;
        }
    }
}
} // namespace
