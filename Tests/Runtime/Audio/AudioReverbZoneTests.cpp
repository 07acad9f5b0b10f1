// Reverb zones: defaults and the preset rows, the clamps a load applies, and the layer reverb a zone keeps
// through enabling, disabling, moving, applying and an audio restart.
#include <cmath>
#include <limits>

#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Audio/AudioTestSupport.h"

using namespace audiotest;

namespace
{
AudioReverbZone* NewZone()
{
    return static_cast<AudioReverbZone*>(
        Object::CreateObjectByClassID(AudioReverbZone::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

void ExpectFieldsOfRow(const AudioReverbZone& zone, int32_t index)
{
    const ReverbProperties& row = ReverbPresetTable(index);
    EXPECT_EQ(zone.m_Room, row.Room);
    EXPECT_EQ(zone.m_RoomHF, row.RoomHF);
    EXPECT_EQ(zone.m_RoomLF, row.RoomLF);
    EXPECT_FLOAT_EQ(zone.m_DecayTime, row.DecayTime);
    EXPECT_FLOAT_EQ(zone.m_DecayHFRatio, row.DecayHFRatio);
    EXPECT_EQ(zone.m_Reflections, row.Reflections);
    EXPECT_FLOAT_EQ(zone.m_ReflectionsDelay, row.ReflectionsDelay);
    EXPECT_EQ(zone.m_Reverb, row.Reverb);
    EXPECT_FLOAT_EQ(zone.m_ReverbDelay, row.ReverbDelay);
    EXPECT_FLOAT_EQ(zone.m_HFReference, row.HFReference);
    EXPECT_FLOAT_EQ(zone.m_LFReference, row.LFReference);
    EXPECT_FLOAT_EQ(zone.m_Diffusion, row.Diffusion);
    EXPECT_FLOAT_EQ(zone.m_Density, row.Density);
}

class AudioReverbZoneTest : public AudioTest
{
protected:
    void TearDown() override
    {
        if (gameObject != nullptr)
            Orvel::DestroyObjectFully(gameObject, false);
        AudioTest::TearDown();
    }
    AudioReverbZone& AddZone(bool enabled = true)
    {
        const char* const names[] = {"Transform", nullptr};
        gameObject = Orvel::CreateGameObjectWithComponents("Zone", names);
        AudioReverbZone* zone = NewZone();
        zone->Reset();
        zone->SetEnabledFlag(enabled);
        gameObject->AttachComponent(*zone);
        return *zone;
    }
    bool KitActive(const AudioReverbZone& zone)
    {
        bool active = false;
        EXPECT_EQ(manager->GetKitSystem()->GetReverbActive(zone.GetKitReverb(), &active), audio::kOk);
        return active;
    }

    Orvel::GameObject* gameObject = nullptr;
};
} // namespace

TEST_F(AudioReverbZoneTest, ANewZoneHasTheFirstPresetsFieldsAndNoRoomRolloff)
{
    AudioReverbZone* zone = NewZone();
    EXPECT_EQ(zone->m_ReverbPreset, 1);
    EXPECT_EQ(zone->m_MinDistance, 10.0f);
    EXPECT_EQ(zone->m_MaxDistance, 15.0f);
    EXPECT_EQ(zone->m_RoomRolloffFactor, 0.0f);
    ExpectFieldsOfRow(*zone, 1);
    DeleteObjectImmediately(zone);
}

TEST_F(AudioReverbZoneTest, ALoadClampsTheFieldsAndTakesAPresetsRowWhileTheUserPresetKeepsItsOwn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct LoadCase
    {
        const char* name;
        float minDistance, maxDistance;
        int32_t preset;
        float decayTime, rolloff;
        float expectedMin, expectedMax, expectedDecay;
    } cases[] = {
        {"max below min", 20.0f, 5.0f, 27, 2.0f, 0.0f, 20.0f, 20.0f, 2.0f},
        {"negative min", -3.0f, 15.0f, 27, 2.0f, 0.0f, 0.0f, 15.0f, 2.0f},
        {"user preset keeps its fields", 10.0f, 15.0f, 27, 3.3f, 4.0f, 10.0f, 15.0f, 3.3f},
        {"user decay too long", 10.0f, 15.0f, 27, 50.0f, 0.0f, 10.0f, 15.0f, 20.0f},
        {"negative preset is the user's", 10.0f, 15.0f, -4, 3.3f, 0.0f, 10.0f, 15.0f, 3.3f},
        {"not numbers take the defaults", nan, nan, 27, nan, nan, 10.0f, 15.0f, ReverbPresetTable(1).DecayTime},
    };
    for (const LoadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioReverbZone* zone = NewZone();
        zone->m_MinDistance = c.minDistance;
        zone->m_MaxDistance = c.maxDistance;
        zone->m_ReverbPreset = c.preset;
        zone->m_DecayTime = c.decayTime;
        zone->m_RoomRolloffFactor = c.rolloff;
        zone->m_Room = -700;
        zone->CheckConsistency();
        zone->FinishLoad(0);
        EXPECT_EQ(zone->m_MinDistance, c.expectedMin);
        EXPECT_EQ(zone->m_MaxDistance, c.expectedMax);
        EXPECT_FLOAT_EQ(zone->m_DecayTime, c.expectedDecay);
        EXPECT_EQ(zone->m_RoomRolloffFactor, 0.0f);
        EXPECT_EQ(zone->m_Room, -700) << "the user preset's own room";
        const ReverbProperties properties = zone->GetProperties();
        EXPECT_EQ(properties.Flags, 0x33Fu);
        EXPECT_EQ(properties.Room, -700);
        DeleteObjectImmediately(zone);
    }
    AudioReverbZone* zone = NewZone();
    zone->m_ReverbPreset = 3;
    zone->m_Room = -700;
    zone->CheckConsistency();
    zone->FinishLoad(0);
    ExpectFieldsOfRow(*zone, 3);
    DeleteObjectImmediately(zone);
}

TEST_F(AudioReverbZoneTest, AZoneKeepsItsReverbInactiveWhileDisabledFollowsItsObjectAndAppliesChangesWhenAsked)
{
    StartManager();
    AudioReverbZone& zone = AddZone();
    ASSERT_NE(zone.GetKitReverb(), nullptr);
    EXPECT_TRUE(KitActive(zone));
    audio::System& kit = *manager->GetKitSystem();

    gameObject->GetTransform()->SetPosition(Vector3f(3.0f, 4.0f, 5.0f));
    manager->Update();
    audio::Vector position{};
    float minDistance = 0.0f, maxDistance = 0.0f;
    ASSERT_EQ(kit.GetReverb3DAttributes(zone.GetKitReverb(), &position, &minDistance, &maxDistance), audio::kOk);
    EXPECT_EQ(position.x, 3.0f);
    EXPECT_EQ(position.z, 5.0f);
    EXPECT_EQ(minDistance, 10.0f);
    EXPECT_EQ(maxDistance, 15.0f);

    zone.m_ReverbPreset = 7;
    ReverbProperties properties{};
    ASSERT_EQ(kit.GetReverbProperties(zone.GetKitReverb(), &properties), audio::kOk);
    EXPECT_EQ(properties.Room, ReverbPresetTable(1).Room) << "changes wait for Apply";
    zone.Apply();
    ASSERT_EQ(kit.GetReverbProperties(zone.GetKitReverb(), &properties), audio::kOk);
    EXPECT_FLOAT_EQ(properties.DecayTime, ReverbPresetTable(7).DecayTime);

    audio::Reverb3D* reverb = zone.GetKitReverb();
    zone.SetEnabled(false);
    EXPECT_EQ(zone.GetKitReverb(), reverb) << "kept for the next time";
    EXPECT_FALSE(KitActive(zone));
    zone.SetEnabled(true);
    EXPECT_EQ(zone.GetKitReverb(), reverb);
    EXPECT_TRUE(KitActive(zone));
}

TEST_F(AudioReverbZoneTest, AnAudioRestartMakesTheListedZonesReverbsAnew)
{
    StartManager();
    AudioReverbZone& zone = AddZone();
    ASSERT_NE(zone.GetKitReverb(), nullptr);
    manager->RestartKit();
    ASSERT_NE(zone.GetKitReverb(), nullptr) << "made anew in the new layer";
    EXPECT_TRUE(KitActive(zone));
    manager->ShutdownKit();
    EXPECT_EQ(zone.GetKitReverb(), nullptr) << "a shut-down layer takes the zones' reverbs";
}
