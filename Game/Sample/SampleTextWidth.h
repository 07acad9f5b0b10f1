#pragma once
// The width the script text generator gives a text in a font at the font's own size, white, laid out
// without a box.
#include "Platform/Managed/String.h"
#include "ScriptAPI/Text/Font.h"

float SamplePreferredTextWidth(OrvelEngine::Font* font, System::String* text);
