#pragma once
// Sits on an item of a scroll view: a click on it centres the view on it, through the centring component
// above when there is one, else by springing the clipped panel itself.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaCenterOnClick : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaCenterOnClick)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnClick, void());
};
