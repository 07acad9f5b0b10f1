// A level file holding a game object with a particle system and its renderer, read through the persistent
// manager with and without the type-tree marker (the player ignores stored type trees).
#include <gtest/gtest.h>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tests/Runtime/Particles/ParticleTestSupport.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
class ParticleLevelFileTest : public particletest::ParticleTest
{
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        SetBaseDirectory(m_Folder.Path());
        CreatePersistentManager(2);
    }
    void TearDown() override
    {
        ParticleTest::TearDown();
        CleanupPersistentManager();
        ClearBaseDirectory();
    }

    // Game object 1 ("Burst", transform 2, system 3, renderer 4).
    SerializedFileWriter LevelFile(const ParticleSystemFixture& system)
    {
        SerializedFileWriter writer;
        ObjectBodyWriter gameObject;
        gameObject.Int32(3).Int32(4).PPtr(0, 2).Int32(ParticleSystem::kClassID).PPtr(0, 3);
        gameObject.Int32(ParticleSystemRenderer::kClassID).PPtr(0, 4);
        gameObject.UInt32Value(0).String("Burst").Int16(0).Bool(true);
        writer.AddObject(1, 1, gameObject.Bytes());
        ObjectBodyWriter transform;
        transform.PPtr(0, 1).Float(0).Float(0).Float(0).Float(1).Float(0).Float(0).Float(0);
        transform.Float(1).Float(1).Float(1).Int32(0).PPtr(0, 0);
        writer.AddObject(2, 4, transform.Bytes());
        writer.AddObject(3, ParticleSystem::kClassID, ParticleSystemBody(1, system));
        ParticleRendererFixture renderer;
        renderer.renderMode = 2;
        writer.AddObject(4, ParticleSystemRenderer::kClassID, ParticleSystemRendererBody(1, renderer));
        return writer;
    }

    TemporaryFolder m_Folder;
};

TEST_F(ParticleLevelFileTest, ASystemAndItsRendererLoadFromALevelFileWithAndWithoutTypeTrees)
{
    ParticleSystemFixture fixture;
    fixture.looping = false;
    fixture.burstCount = 1;
    fixture.burstCounts[0] = 12;
    fixture.startColor.maxColor = 0xFF0000FFu;
    for (uint32_t marker : {0u, 1u})
    {
        SerializedFileWriter writer = LevelFile(fixture);
        writer.typeTreeMarker = marker;
        const std::string name = "level" + std::to_string(marker);
        ASSERT_TRUE(writer.WriteToFile(m_Folder / name));
        const int32_t id = GetPersistentManager()->PathAndLocalIDToInstanceID(name, 3);
        ParticleSystem* system = PPtr<ParticleSystem>(id).Get();
        ASSERT_NE(system, nullptr) << marker;
        EXPECT_FALSE(system->GetSettings().looping);
        EXPECT_EQ(system->GetEmissionModule().data.burstParticleCount[0], 12);
        EXPECT_EQ(system->GetInitialModule().startColor.maxColor, ColorRGBA32(255, 0, 0, 255));
        Orvel::GameObject* gameObject = system->GetGameObjectPtr();
        ASSERT_NE(gameObject, nullptr);
        EXPECT_STREQ(system->GetName(), "Burst");
        ParticleSystemRenderer* renderer = system->QueryComponent<ParticleSystemRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetRenderMode(), kRenderHorizontal);
        EXPECT_FALSE(Logged("ParticleSystem")) << marker;
    }
}
} // namespace
