#pragma once
// A game-centre setup for the player (--game-center-script FILE): the framework stand-in is installed before the
// game starts, with what the file lists, one entry a line:
//   player ALIAS ID              the device's local player (a 16 x 8 photo)
//   friend ALIAS ID              one of the local player's friends (a 4 x 4 photo)
//   achievement ID PERCENT       an achievement the local player has made progress on (0 to 100)
//   score BOARD PLAYER-ID VALUE  a score on a leaderboard; a board ranks its scores in the order of the lines
//   sign-in yes|no               whether signing in succeeds (yes unless told)
// Blank lines and lines starting with '#' are skipped; the file needs its player line.
#include <cstdint>
#include <string>
#include <vector>

struct GameCenterSetup
{
    struct Player
    {
        std::string alias, id;
    };
    struct Achievement
    {
        std::string id;
        double percent = 0;
    };
    struct Score
    {
        std::string board, playerID;
        int64_t value = 0;
    };
    Player localPlayer;
    std::vector<Player> friends;
    std::vector<Achievement> achievements;
    std::vector<Score> scores;
    bool signInSucceeds = true;
};

// Reads and checks the file. False with one error line ("FILE:LINE: what is wrong") for an unreadable file, an
// unknown entry, missing or extra words, a bad number, a second player line or none, or a player ID used twice.
bool ParseGameCenterSetup(const std::string& path, GameCenterSetup& outSetup, std::string& outError);
// Installs the framework stand-in (the glue reset) holding the setup.
void InstallGameCenterSetup(const GameCenterSetup& setup);
