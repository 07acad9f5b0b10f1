#pragma once
// The demo level "Social" (opened with --level Social): a camera over a dark green background and "Social Report"
// carrying the script "SampleGameCenter", which signs the local user in to the device's game centre, loads the
// friends, reports a score to the board "sample.board" and loads that board, logging each answer. Give the player
// a game centre with --game-center-script. Local IDs 3670 to 3676 of its own level.
#include <string>

namespace samplesocial
{
constexpr const char* kLevelName = "Social";
constexpr const char* kBoard = "sample.board";
constexpr long long kReportedScore = 1500;

bool WriteSocialLevel(const std::string& path);
} // namespace samplesocial
