#pragma once
// The animation module's provider of state records to the legacy network view, registered as its module
// interface while the Animation class is initialised.
void CreateAnimationStateNetworkProvider();
void DestroyAnimationStateNetworkProvider();
