#include "Runtime/Audio/AudioListener.h"

#include <cmath>

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"

IMPLEMENT_OBJECT_CLASS(AudioListener)
IMPLEMENT_OBJECT_SERIALIZE(AudioListener)

namespace
{
// The direction divided by its length; a direction not longer than 1e-5 becomes zero.
Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 1e-5f ? Vector3f(v.x / length, v.y / length, v.z / length) : Vector3f(0.0f, 0.0f, 0.0f);
}

Orvel::Transform* TransformOf(Orvel::Component& component)
{
    Orvel::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}
} // namespace

AudioListener::AudioListener(MemLabelId label, ObjectCreationMode mode) : AudioBehaviour(label, mode) {}

AudioListener::~AudioListener()
{
    if (AudioManager* manager = FindAudioManager())
        manager->RemoveListener(*this);
}

void AudioListener::InitializeClass()
{
    RegisterMessageMethod<AudioListener, &AudioListener::ApplyFilters>(kOnDidAddComponent);
}

void AudioListener::JoinManagers()
{
    if (Orvel::Transform* transform = TransformOf(*this))
        m_LastPosition = transform->GetPosition();
    if (AudioManager* manager = FindAudioManager())
        manager->AddListener(*this);
    ApplyFilters();
}

void AudioListener::LeaveManagers()
{
    if (AudioManager* manager = FindAudioManager())
        manager->RemoveListener(*this);
}

void AudioListener::Update()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::ChooseVelocityUpdateMode(GetGameObjectPtr());
    if (m_VelocityUpdateMode == 2)
        UpdateAttributes();
}

void AudioListener::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::ChooseVelocityUpdateMode(GetGameObjectPtr());
    if (m_VelocityUpdateMode == 1)
        UpdateAttributes();
}

void AudioListener::UpdateAttributes()
{
    Orvel::Transform* transform = TransformOf(*this);
    AudioManager* manager = FindAudioManager();
    if (transform == nullptr || manager == nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    TimeManager* time = GetTimeManager();
    const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
    const Vector3f velocity = (position - m_LastPosition) * inverseDelta;
    const Vector3f forward = NormalizedOrZero(transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)));
    const Vector3f up = NormalizedOrZero(transform->TransformDirection(Vector3f(0.0f, 1.0f, 0.0f)));
    manager->SetListenerAttributes(ToKit(position), ToKit(velocity), ToKit(forward), ToKit(up));
    m_LastPosition = position;
}

void AudioListener::ApplyFilters()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    AudioManager* manager = FindAudioManager();
    audio::System* system = manager != nullptr ? manager->GetKitSystem() : nullptr;
    if (gameObject == nullptr || system == nullptr || manager->GetChannelGroupFXIgnoreVolume() == nullptr)
        return;
    for (int32_t i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Orvel::Component* component = gameObject->GetComponentAtIndex(i);
        audio::Unit* unit = component != nullptr ? FilterUnitOfComponent(*component, true) : nullptr;
        if (unit == nullptr)
            continue;
        CheckAudioKitCall(system->DisconnectUnit(unit));
        CheckAudioKitCall(system->AddUnit(manager->GetChannelGroupFXIgnoreVolume(), unit));
    }
}

void AudioListener::ReleaseFilterUnits()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    for (int32_t i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Orvel::Component* component = gameObject->GetComponentAtIndex(i);
        if (component != nullptr && component->IsDerivedFromClassID(AudioFilter::kClassID))
            static_cast<AudioFilter*>(component)->ReleaseUnit();
    }
}
