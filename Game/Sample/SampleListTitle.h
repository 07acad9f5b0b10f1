#pragma once
// The scroll list's title over the demo level's list: a tap springs the list back to its top (where its panel's
// clip shift is nothing again) and the arrival is logged.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleListTitle : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleListTitle)
public:
    // The title's box in root units (one a pixel on the default phone), centred on the object.
    static constexpr int32_t kWidth = 130;
    static constexpr int32_t kHeight = 36;
    static constexpr float kStrength = 8.0f;

    // The scroll list's object (its clipped panel and scroll view).
    ORVEL_DECLARE_FIELD(m_List, managed::Ref<OrvelEngine::GameObject>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnTitleTapped, void(OrvelEngine::GameObject* go));
    ORVEL_DECLARE_METHOD(OnSprungBack, void());
};
