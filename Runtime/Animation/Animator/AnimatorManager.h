#pragma once
// The Animators that can run, in two lists: the normal list, evaluated once a frame after the scripts'
// Update, and the animate-physics list, evaluated around each fixed step's physics. Each list runs through
// the two passes of UpdateAvatars, whose stages fan out over the job scheduler's workers.
#include <cstddef>
#include <vector>

class Animator;

class AnimatorManager
{
public:
    virtual ~AnimatorManager() = default;

    static void Create();
    static void Destroy();

    virtual void FixedPrepare();
    virtual void FixedFinish();
    virtual void NormalPrepare();
    virtual void NormalFinish();

    void AddAnimator(Animator& animator);
    void RemoveAnimator(Animator& animator);
    bool ShouldUpdateNormal() const;

    const std::vector<Animator*>& GetNormalList() const { return m_Normal; }
    const std::vector<Animator*>& GetPhysicsList() const { return m_Physics; }

private:
    std::vector<Animator*> m_Normal;
    std::vector<Animator*> m_Physics;
};

AnimatorManager* GetAnimatorManager();
