#pragma once
// Logs the width the script text generator gives "Orvel" in the behaviour's font at that font's own size, laid
// out without a box, once on start: "SampleFontReport: "Orvel" is W pixels wide in NAME (names: A, B)".
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Text/Font.h"

class SampleFontReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleFontReport)
public:
    ORVEL_DECLARE_FIELD(font, managed::Ref<OrvelEngine::Font>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
};
