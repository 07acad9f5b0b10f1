#pragma once
// A spherical reverb zone at its game object's position: full within m_MinDistance, blended out towards
// m_MaxDistance by the layer. Its reverb is a row of the preset table (0 to 26) or, for any other preset
// number, the zone's own fields. Enabled zones sit in the audio manager's zone list, which moves them each
// frame; a disabled zone keeps its layer reverb, inactive, for the next time.
#include "Runtime/Audio/AudioLists.h"
#include "Runtime/Audio/ReverbPresetTable.h"
#include "Runtime/Scene/Behaviour.h"

class AudioReverbZone : public Orvel::Behaviour, public AudioListedBehaviour
{
    REGISTER_DERIVED_CLASS(AudioReverbZone, Orvel::Behaviour, 167)
    DECLARE_OBJECT_SERIALIZE()
public:
    static constexpr int32_t kUserPreset = 27;

    AudioReverbZone(MemLabelId label, ObjectCreationMode mode);
    ~AudioReverbZone() override;

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoad(int32_t mode) override;
    void JoinManagers() override;
    void LeaveManagers() override;
    // Each frame, from the manager: the zone follows its game object.
    void Update() override;
    // The audio layer started again: a listed zone makes its reverb anew.
    void KitStarted() override;

    // The preset's row, or the user reverb made of the fields (a preset number outside 0 to 26).
    ReverbProperties GetProperties() const;
    // The preset's values into the fields (the user preset keeps them); the room rolloff becomes 0.
    void CopyPresetToFields();
    // Position, distances and properties to the layer reverb, when there is one.
    void Apply();
    void CreateReverb();
    // Releases the layer reverb (audio shutdown); the zone stays listed.
    void ReleaseReverb();
    audio::Reverb3D* GetKitReverb() const { return m_KitReverb; }

    float m_MinDistance = 10.0f;
    float m_MaxDistance = 15.0f;
    int32_t m_ReverbPreset = 1;
    int32_t m_Room = 0;
    int32_t m_RoomHF = 0;
    float m_DecayTime = 1.0f;
    float m_DecayHFRatio = 0.5f;
    int32_t m_Reflections = 0;
    float m_ReflectionsDelay = 0.0f;
    int32_t m_Reverb = 0;
    float m_ReverbDelay = 0.0f;
    float m_HFReference = 5000.0f;
    float m_RoomRolloffFactor = 0.0f;
    float m_Diffusion = 100.0f;
    float m_Density = 100.0f;
    float m_LFReference = 250.0f;
    int32_t m_RoomLF = 0;

private:
    void SetAttributes();

    audio::Reverb3D* m_KitReverb = nullptr;
};

template <class TransferFunction>
void AudioReverbZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MinDistance, "m_MinDistance");
    transfer.Transfer(m_MaxDistance, "m_MaxDistance");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_Reflections, "m_Reflections");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_Reverb, "m_Reverb");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomRolloffFactor, "m_RoomRolloffFactor");
    transfer.Transfer(m_Diffusion, "m_Diffusion");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
}
