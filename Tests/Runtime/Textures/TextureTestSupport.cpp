#include "Tests/Runtime/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

std::vector<std::string>& TestTexture::Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

void TestTexture::ReleaseDeviceTexture(bool force)
{
    Journal().push_back("release " + std::to_string(GetInstanceID()) + (force ? " 1" : " 0"));
}

void TestTexture::RecreateDeviceTexture() { Journal().push_back("recreate " + std::to_string(GetInstanceID())); }

template <class TransferFunction>
void TestTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}

IMPLEMENT_OBJECT_CLASS(TestTexture)
IMPLEMENT_OBJECT_SERIALIZE(TestTexture)

namespace
{
// The object model with the texture classes and the player settings, once for the test program.
class TextureEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        TestTexture::RegisterClassRecord();
        InitializeAllClasses();
        CallInitializeClassCallbacks();
        CallPostInitializeClassCallbacks();
    }
    void TearDown() override
    {
        CallCleanupClassCallbacks();
        RunCleanupCallbacks();
    }
};
[[maybe_unused]] testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new TextureEnvironment);
} // namespace
