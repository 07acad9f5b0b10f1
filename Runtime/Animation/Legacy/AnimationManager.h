#pragma once
// The legacy Animation components that advance this frame: one list updated after the scripts' Update and
// one updated in each fixed step, both walked from the player loop's legacy-animation hook.
#include "Runtime/Animation/Animation.h"

class AnimationManager
{
public:
    static void Create();
    static void Destroy();
    static AnimationManager* Get();

    // Links the component at the end of the physics or the normal list.
    void Link(Animation& component, bool physics);
    // Updates the physics list inside a fixed step, the normal list otherwise.
    void Update();
    size_t GetCount(bool physics) const;

private:
    AnimationManager();
    ~AnimationManager();
    void UpdateList(Animation::ManagerNode& head, double time);

    Animation::ManagerNode m_Normal;
    Animation::ManagerNode m_Physics;
};
