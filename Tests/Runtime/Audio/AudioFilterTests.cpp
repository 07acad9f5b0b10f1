// The built-in filter components: clamps, defaults, presets, their units' bypass and parameters, and what
// their reads accept.
#include <cmath>
#include <limits>

#include "Runtime/Audio/AudioEffectFilters.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/ReverbPresetTable.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Audio/AudioTestSupport.h"

using namespace audiotest;

namespace
{
template <class T>
T* NewFilter()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

class AudioFilterTest : public AudioTest
{
protected:
    void TearDown() override
    {
        if (gameObject != nullptr)
            Orvel::DestroyObjectFully(gameObject, false);
        AudioTest::TearDown();
    }
    template <class T>
    T* AddComponent(bool enabled = true)
    {
        if (gameObject == nullptr)
        {
            const char* const names[] = {"Transform", nullptr};
            gameObject = Orvel::CreateGameObjectWithComponents("Filtered", names);
        }
        T* component = NewFilter<T>();
        component->Reset();
        component->SetEnabledFlag(enabled);
        gameObject->AttachComponent(*component);
        return component;
    }
    template <class T>
    T* AddFilter(bool enabled = true)
    {
        return AddComponent<T>(enabled);
    }
    float KitParameter(AudioFilter& filter, int32_t index)
    {
        float value = std::numeric_limits<float>::quiet_NaN();
        EXPECT_EQ(manager->GetKitSystem()->GetUnitParameter(filter.GetUnit(), index, &value), audio::kOk);
        return value;
    }
    bool KitBypass(AudioFilter& filter)
    {
        bool bypass = false;
        EXPECT_EQ(manager->GetKitSystem()->GetUnitBypass(filter.GetUnit(), &bypass), audio::kOk);
        return bypass;
    }

    Orvel::GameObject* gameObject = nullptr;
};
} // namespace

TEST_F(AudioFilterTest, CheckConsistencyClampsAndReplacesWhatIsNotANumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct EchoCase
    {
        uint32_t delay;
        uint32_t expected;
    } echoCases[] = {{3, 10}, {70000, 5000}, {700, 700}, {0xFFFFFFF0u, 10}};
    for (const EchoCase& c : echoCases)
    {
        AudioEchoFilter* echo = NewFilter<AudioEchoFilter>();
        echo->m_Delay = c.delay;
        echo->m_DecayRatio = nan;
        echo->CheckConsistency();
        EXPECT_EQ(echo->m_Delay, c.expected) << c.delay;
        EXPECT_EQ(echo->m_DecayRatio, 0.5f);
        DeleteObjectImmediately(echo);
    }
    AudioChorusFilter* chorus = NewFilter<AudioChorusFilter>();
    chorus->m_Delay = 0.0f;
    chorus->m_Rate = std::numeric_limits<float>::infinity();
    chorus->CheckConsistency();
    EXPECT_FLOAT_EQ(chorus->m_Delay, 0.1f);
    EXPECT_FLOAT_EQ(chorus->m_Rate, 0.8f);
    DeleteObjectImmediately(chorus);

    AudioLowPassFilter* lowPass = NewFilter<AudioLowPassFilter>();
    lowPass->m_CutoffFrequency = nan;
    lowPass->m_LowpassResonanceQ = 30.0f;
    lowPass->CheckConsistency();
    EXPECT_EQ(lowPass->m_CutoffFrequency, 5000.0f);
    EXPECT_EQ(lowPass->m_LowpassResonanceQ, 10.0f);
    DeleteObjectImmediately(lowPass);
}

TEST_F(AudioFilterTest, ResetGivesTheDefaults)
{
    AudioLowPassFilter* lowPass = NewFilter<AudioLowPassFilter>();
    lowPass->Reset();
    ASSERT_EQ(lowPass->m_LowpassLevelCustomCurve.GetKeyCount(), 1);
    EXPECT_EQ(lowPass->m_LowpassLevelCustomCurve.GetKey(0).time, 0.0f);
    EXPECT_FLOAT_EQ(lowPass->m_LowpassLevelCustomCurve.GetKey(0).value, 0.7727273f);
    DeleteObjectImmediately(lowPass);

    AudioReverbFilter* reverb = NewFilter<AudioReverbFilter>();
    reverb->Reset();
    reverb->CheckConsistency();
    EXPECT_EQ(reverb->m_RoomRolloff, 10.0f);
    EXPECT_EQ(reverb->m_ReverbPreset, 27);
    DeleteObjectImmediately(reverb);
}

TEST_F(AudioFilterTest, AReverbPresetOverwritesItsFieldsEachTimeAndStaysWhenLeft)
{
    StartManager();
    AudioReverbFilter* reverb = AddFilter<AudioReverbFilter>();
    ASSERT_NE(reverb->GetUnit(), nullptr);
    reverb->m_DryLevel = -200.0f;
    reverb->m_ReflectionsDelay = 0.05f;
    reverb->m_RoomRolloff = 3.0f;
    reverb->m_ReverbPreset = 7;
    reverb->ApplyParameters();
    const ReverbProperties& row = ReverbPresetTable(7);
    EXPECT_FLOAT_EQ(reverb->m_DecayTime, 4.32f);
    EXPECT_EQ(reverb->m_Room, float(row.Room));
    EXPECT_EQ(reverb->m_ReverbLevel, -289.0f);
    EXPECT_EQ(reverb->m_DryLevel, -200.0f);
    EXPECT_FLOAT_EQ(reverb->m_ReflectionsDelay, 0.05f);
    EXPECT_EQ(reverb->m_RoomRolloff, 3.0f);
    EXPECT_FLOAT_EQ(KitParameter(*reverb, 3), 4.32f);
    EXPECT_FLOAT_EQ(KitParameter(*reverb, 0), -200.0f);

    // Back to the user preset: the row's values stay in the fields.
    reverb->m_DecayTime = 4.32f;
    reverb->m_ReverbPreset = 27;
    reverb->ApplyParameters();
    EXPECT_FLOAT_EQ(reverb->m_DecayTime, 4.32f);
    EXPECT_EQ(reverb->m_RoomHF, -476.0f);
    reverb->m_ReverbPreset = -3;
    reverb->m_DecayTime = 2.0f;
    reverb->ApplyParameters();
    EXPECT_FLOAT_EQ(KitParameter(*reverb, 3), 2.0f);
}

TEST_F(AudioFilterTest, ADisabledFilterAddedAtRunTimeHasABypassedUnitUntilEnabled)
{
    StartManager();
    AddComponent<AudioListener>();
    AudioEchoFilter* echo = AddFilter<AudioEchoFilter>(false);
    ASSERT_NE(echo->GetUnit(), nullptr);
    EXPECT_TRUE(KitBypass(*echo));
    echo->m_Delay = 120;
    echo->SetEnabled(true);
    EXPECT_FALSE(KitBypass(*echo));
    EXPECT_EQ(KitParameter(*echo, 0), 120.0f);
    echo->SetEnabled(false);
    EXPECT_TRUE(KitBypass(*echo));

    // Parameters the layer already has are not sent again; changed ones are.
    AudioLowPassFilter* lowPass = AddFilter<AudioLowPassFilter>();
    EXPECT_FALSE(KitBypass(*lowPass));
    ASSERT_EQ(manager->GetKitSystem()->SetUnitParameter(lowPass->GetUnit(), 0, 777.0f), audio::kOk);
    lowPass->ApplyParameters();
    EXPECT_EQ(KitParameter(*lowPass, 0), 777.0f);
    lowPass->m_CutoffFrequency = 1234.0f;
    lowPass->ApplyParameters();
    EXPECT_EQ(KitParameter(*lowPass, 0), 1234.0f);
}

TEST_F(AudioFilterTest, ReadsKeepTheFieldsAndRefuseCurvesThatAreNotNumbers)
{
    AudioLowPassFilter* written = NewFilter<AudioLowPassFilter>();
    written->Reset();
    written->m_CutoffFrequency = 800.0f;
    const AnimationCurve::Keyframe keys[] = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    written->m_LowpassLevelCustomCurve.Assign(keys, keys + 2);
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*written, bytes, 0);

    AudioLowPassFilter* read = NewFilter<AudioLowPassFilter>();
    ReadObjectFromMemory(*read, bytes, 0);
    EXPECT_EQ(read->m_CutoffFrequency, 800.0f);
    EXPECT_EQ(read->m_LowpassLevelCustomCurve.GetKeyCount(), 2);

    // The second key's value made NaN: the curve is refused, and CheckConsistency gives the single key.
    // Layout: enabled byte padded to 4, cutoff, Q, key count, then 16 bytes per key.
    const size_t secondValue = 4 + 4 + 4 + 4 + 16 + 4;
    ASSERT_GT(bytes.size(), secondValue + 4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&bytes[secondValue], &nan, sizeof nan);
    ReadObjectFromMemory(*read, bytes, 0);
    EXPECT_EQ(read->m_LowpassLevelCustomCurve.GetKeyCount(), 0);
    EXPECT_TRUE(log.Contains("lowpassLevelCustomCurve"));
    read->CheckConsistency();
    EXPECT_EQ(read->m_LowpassLevelCustomCurve.GetKeyCount(), 1);

    // A key count beyond the bytes there are reads no keys.
    std::vector<UInt8> truncated(bytes.begin(), bytes.begin() + 16);
    const int32_t hugeCount = 0x10000000;
    std::memcpy(&truncated[12], &hugeCount, sizeof hugeCount);
    ReadObjectFromMemory(*read, truncated, 0);
    EXPECT_LE(read->m_LowpassLevelCustomCurve.GetKeyCount(), 1);
    DeleteObjectImmediately(read);
    DeleteObjectImmediately(written);
}
