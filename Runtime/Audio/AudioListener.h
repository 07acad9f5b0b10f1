#pragma once
// The ears of the 3D audio: each update gives the layer's listener the game object's position, velocity
// and orientation, and the filters on the game object process the whole listener-side mix (they sit on
// the audio manager's "FX_IgnoreVol" group). The listener enabled last wins.
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioLists.h"
#include "Runtime/Math/Vector3.h"

class AudioListener : public AudioBehaviour, public AudioListedBehaviour
{
    REGISTER_DERIVED_CLASS(AudioListener, AudioBehaviour, 81)
    DECLARE_OBJECT_SERIALIZE()
public:
    AudioListener(MemLabelId label, ObjectCreationMode mode);
    ~AudioListener() override;
    static void InitializeClass();

    void JoinManagers() override;
    void LeaveManagers() override;
    void Update() override;
    void FixedUpdate() override;

    void UpdateAttributes();
    // (Re)attaches the units of the game object's filters to "FX_IgnoreVol", in component order.
    void ApplyFilters();
    // Releases the units of the game object's built-in filters (audio shutdown).
    void ReleaseFilterUnits();
    int32_t GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }

private:
    Vector3f m_LastPosition = Vector3f(0.0f, 0.0f, 0.0f);
    int32_t m_VelocityUpdateMode = 0;
};

template <class TransferFunction>
void AudioListener::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
