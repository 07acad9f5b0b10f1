#pragma once
// TutorialGuideLayer: the four layers the tutorial room moves objects between. Each member's name is the name of an
// engine layer: the fish world's default layer, the layer drawn above the guide's mask, the fish lifted above the
// mask, and the interface's own layer.
#include <cstdint>

#include "ScriptAPI/GameObject.h"

enum class TutorialGuideLayer : int32_t
{
    Default = 0,
    Highlight = 1,
    FishHighlight = 2,
    UI = 3,
};

const char* TutorialGuideLayerName(TutorialGuideLayer kind);
// The object and its direct children (not deeper descendants) go to the kind's layer.
void SetTutorialGuideLayer(OrvelEngine::GameObject* target, TutorialGuideLayer kind);
