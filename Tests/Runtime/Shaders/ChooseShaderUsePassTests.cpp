// "UsePass": passes of another shader's first subshader joining the subshader being built.
#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Shaders/UsePass.h"
#include "Tests/Runtime/Shaders/RuntimeShaderTestSupport.h"

using namespace Vitrail;

namespace
{
class UsePassTest : public RuntimeShaderTest
{
protected:
    void SetUp() override
    {
        RuntimeShaderTest::SetUp();
        m_Used = ORVEL_NEW(RuntimeShader, kMemShader)();
        // Two subshaders: only the first one lends passes.
        m_Used->AddSubShader(MakeTestSubShader(
            {MakeTestPass("BASE", "ForwardBase"), MakeTestPass("ADD", "ForwardAdd"), MakeTestPass("BASE", nullptr)}));
        m_Used->AddSubShader(MakeTestSubShader({MakeTestPass("OTHER", nullptr)}));
        Table()["Lib/Lit"] = m_Used;
        Table()["Lib/Unbuilt"] = nullptr;
        Table()["Lib/Deep/Nested"] = m_Used;
    }
    void TearDown() override
    {
        ORVEL_DELETE(m_Used, kMemShader);
        RuntimeShaderTest::TearDown();
    }
    RuntimeShader* m_Used = nullptr;
};
} // namespace

TEST_F(UsePassTest, MatchingPassesAreSharedAndCounted)
{
    SubShader* subShader = MakeTestSubShader({MakeTestPass("OWN", nullptr)});
    ShaderDiagnostics errors;
    EXPECT_TRUE(AppendUsedPasses(*subShader, "Lib/Lit/BASE", ShaderLookupContext(), &errors));
    EXPECT_TRUE(AppendUsedPasses(*subShader, "Lib/Deep/Nested/ADD", ShaderLookupContext(), &errors));
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_EQ(PassNames(*subShader), "OWN BASE BASE ADD");
    EXPECT_EQ(subShader->GetPassCount(), 4);
    EXPECT_EQ(subShader->GetPass(1), m_Used->GetSubShader(0).GetPass(0));
    EXPECT_EQ(subShader->GetPass(2), m_Used->GetSubShader(0).GetPass(2));
    EXPECT_EQ(m_Used->GetSubShader(0).GetPass(0)->GetReferenceCount(), 2);
    ORVEL_DELETE(subShader, kMemShader);
    EXPECT_EQ(m_Used->GetSubShader(0).GetPass(0)->GetReferenceCount(), 1);
}

TEST_F(UsePassTest, ReferencesThatAddNothing)
{
    struct Case
    {
        const char* reference;
        bool error;
    };
    const Case cases[] = {
        {"NoSlashAtAll", true}, {"/BASE", true},          {"Lib/Missing/BASE", false}, {"Lib/Unbuilt/BASE", false},
        {"Lib/Lit/base", false}, {"Lib/Lit/OTHER", false}, {"Lib/Lit/", false},
    };
    for (const Case& c : cases)
    {
        SubShader* subShader = MakeTestSubShader({MakeTestPass("OWN", nullptr)});
        ShaderDiagnostics errors;
        EXPECT_FALSE(AppendUsedPasses(*subShader, c.reference, ShaderLookupContext(), &errors)) << c.reference;
        EXPECT_EQ(PassNames(*subShader), "OWN") << c.reference;
        const std::string message = std::string("UsePass: unable to separate shader/passname part in '") +
                                    c.reference + "'";
        EXPECT_EQ(errors.Contains(message.c_str(), false), c.error) << c.reference;
        EXPECT_EQ(errors.HasErrors(), c.error) << c.reference;
        ORVEL_DELETE(subShader, kMemShader);
    }
}
