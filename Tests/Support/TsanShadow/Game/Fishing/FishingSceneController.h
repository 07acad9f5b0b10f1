#pragma once
// The thread-sanitizer copy of the game state names the fishing scene's controller only as the type of
// its FishingScene field. This header stands in for the real one there (its folder comes first on that
// copy's include path), so the copy compiles none of the scene: the class is declared bare and defined
// in AppRootTsanStandIns.cpp.
#include "Game/Data/MonoSingleton.h"

class FishingSceneController : public MonoSingleton<FishingSceneController>
{
    ORVEL_CLASS(FishingSceneController)
public:
    void Ctor() {}
};
