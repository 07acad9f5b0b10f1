#pragma once
// Reports the "Sprite Demo" level's moments: which collection the animated fish draws from at start (its own, or
// the variant the toolkit settings' resource table names), the event pop-up shown and hidden, and each sprite the
// run-time sprite panel makes, with its size or its children's places; each with the game time.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/Demos/skrimDemoAnimController.h"
#include "Toolkits/Skrimkit/Demos/skrimDemoRuntimeSpriteController.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"

class SampleSpriteDemoReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSpriteDemoReport)
public:
    ORVEL_DECLARE_FIELD(m_Fish, managed::Ref<Skrimkit::skrimSprite>);
    ORVEL_DECLARE_FIELD(m_Anim, managed::Ref<Skrimkit::skrimDemoAnimController>);
    ORVEL_DECLARE_FIELD(m_Runtime, managed::Ref<Skrimkit::skrimDemoRuntimeSpriteController>);
    ORVEL_DECLARE_FIELD_WITH(m_PopupShown, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Made, (.NotSerialized().Private()), managed::Ref<Skrimkit::skrimSprite>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void Report(const std::string& line);
    void ReportMade(Skrimkit::skrimSprite* made);
};
