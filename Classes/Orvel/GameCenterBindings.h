#pragma once
// The internal calls of the script classes GameCenterPlatform and GcLeaderboard: thin forwards to the
// game-centre glue, whose answers come back by method name. Added to the registrations StartScripting runs.
void AddGameCenterBindings();
// Registers the calls at once (what StartScripting does with the added registration).
void RegisterGameCenterBindings();
