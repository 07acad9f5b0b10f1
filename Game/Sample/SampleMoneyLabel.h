#pragma once
// Shows a sample amount on the label it points at, through the game's money label helper, once at start, and
// logs the text the label ends with.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class UILabel;

class SampleMoneyLabel : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleMoneyLabel)
public:
    ORVEL_DECLARE_FIELD(m_Label, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(m_Amount, int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
};
