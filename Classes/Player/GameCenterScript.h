#pragma once
// The media script's game-centre lines. The script plays both outer parts: the system's (the device has the
// game-centre framework, with a local player of that name, who signs in when asked) and the game's (it signs
// the local user in and reports scores through the script API's GameCenterPlatform, as a game script does).
// Each request and each answer prints a line, the answers with what the framework was asked so far.
#include <cstdint>
#include <string>

// "gamecenter ALIAS": the framework with its local player (a 16 x 8 photo).
void GameCenterScriptInstall(long long frame, const std::string& alias);
// "gamecenter-authenticate": the game signs the local user in.
void GameCenterScriptAuthenticate(long long frame);
// "gamecenter-score BOARD VALUE": the game reports a score.
void GameCenterScriptReportScore(long long frame, const std::string& board, int64_t value);
// Waits for the framework's handler threads (at the end of the run).
void GameCenterScriptStop();
