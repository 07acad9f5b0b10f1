#include "Classes/Player/GameCenterSetupScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "Classes/Orvel/GameCenter.h"
#include "Platform/Host/GameKit.h"
#include "Platform/Host/HostImage.h"

namespace
{
bool ParseScoreValue(const std::string& text, int64_t& out)
{
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0')
        return false;
    out = value;
    return true;
}

bool ParsePercent(const std::string& text, double& out)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end == text.c_str() || *end != '\0' || !(value >= 0.0 && value <= 100.0))
        return false;
    out = value;
    return true;
}

std::vector<uint8_t> Photo(uint32_t width, uint32_t height, uint8_t shade)
{
    return host::HostImage::WithPixels(width, height, std::vector<uint8_t>(size_t{width} * height * 4, shade))
        ->PNGRepresentation();
}

// The entry of one line, or what is wrong with it.
std::string ParseEntry(const std::vector<std::string>& words, GameCenterSetup& setup, bool& hasPlayer,
                       std::set<std::string>& ids)
{
    const std::string& verb = words[0];
    auto wants = [&](size_t count, const char* shape) -> std::string {
        return words.size() == count ? std::string() : "\"" + verb + "\" wants " + shape;
    };
    if (verb == "player" || verb == "friend")
    {
        if (std::string problem = wants(3, "ALIAS ID"); !problem.empty())
            return problem;
        if (!ids.insert(words[2]).second)
            return "the player ID \"" + words[2] + "\" is given twice";
        if (verb == "friend")
        {
            setup.friends.push_back({words[1], words[2]});
            return std::string();
        }
        if (hasPlayer)
            return "a second \"player\" line (there is one local player)";
        hasPlayer = true;
        setup.localPlayer = {words[1], words[2]};
        return std::string();
    }
    if (verb == "achievement")
    {
        if (std::string problem = wants(3, "ID PERCENT"); !problem.empty())
            return problem;
        GameCenterSetup::Achievement achievement{words[1], 0};
        if (!ParsePercent(words[2], achievement.percent))
            return "\"" + words[2] + "\" is no percentage from 0 to 100";
        setup.achievements.push_back(achievement);
        return std::string();
    }
    if (verb == "score")
    {
        if (std::string problem = wants(4, "BOARD PLAYER-ID VALUE"); !problem.empty())
            return problem;
        GameCenterSetup::Score score{words[1], words[2], 0};
        if (!ParseScoreValue(words[3], score.value))
            return "\"" + words[3] + "\" is no whole number";
        setup.scores.push_back(score);
        return std::string();
    }
    if (verb == "sign-in")
    {
        if (words.size() != 2 || (words[1] != "yes" && words[1] != "no"))
            return "\"sign-in\" wants yes or no";
        setup.signInSucceeds = words[1] == "yes";
        return std::string();
    }
    return "unknown entry \"" + verb + "\" (player, friend, achievement, score or sign-in)";
}
} // namespace

bool ParseGameCenterSetup(const std::string& path, GameCenterSetup& outSetup, std::string& outError)
{
    outSetup = GameCenterSetup();
    std::ifstream in(path);
    if (!in)
    {
        outError = path + ": the game-centre script cannot be read";
        return false;
    }
    bool hasPlayer = false;
    std::set<std::string> ids;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text))
    {
        ++lineNumber;
        std::istringstream split(text);
        std::vector<std::string> words;
        for (std::string word; split >> word;)
            words.push_back(word);
        if (words.empty() || words[0][0] == '#')
            continue;
        if (const std::string problem = ParseEntry(words, outSetup, hasPlayer, ids); !problem.empty())
        {
            outError = path + ":" + std::to_string(lineNumber) + ": " + problem;
            outSetup = GameCenterSetup();
            return false;
        }
    }
    if (!hasPlayer)
    {
        outError = path + ":" + std::to_string(lineNumber) + ": no \"player ALIAS ID\" line";
        outSetup = GameCenterSetup();
        return false;
    }
    return true;
}

void InstallGameCenterSetup(const GameCenterSetup& setup)
{
    host::InstallGameKit();
    ResetGameCenter();
    host::GameKitService& service = host::GetGameKitService();
    std::lock_guard<std::recursive_mutex> lock(service.mutex);
    service.localPlayer.alias = setup.localPlayer.alias;
    service.localPlayer.playerID = setup.localPlayer.id;
    service.localPlayer.photoPNG = Photo(16, 8, 200);
    service.authenticationSucceeds = setup.signInSucceeds;
    service.players[setup.localPlayer.id] = service.localPlayer;
    for (const GameCenterSetup::Player& player : setup.friends)
    {
        service.friendIDs.push_back(player.id);
        service.players[player.id] = host::GKPlayer{player.alias, player.id, true, Photo(4, 4, 120)};
    }
    for (const GameCenterSetup::Achievement& achievement : setup.achievements)
        service.achievements.push_back(host::GKAchievement{achievement.id, achievement.percent, false, 0, false});
    for (const GameCenterSetup::Score& score : setup.scores)
    {
        host::GKLeaderboardResult& board = service.leaderboards[score.board];
        host::GKScore entry;
        entry.category = score.board;
        entry.value = score.value;
        entry.formattedValue = std::to_string(score.value);
        entry.playerID = score.playerID;
        entry.rank = static_cast<int32_t>(board.scores.size()) + 1;
        board.scores.push_back(entry);
        board.maxRange = static_cast<int32_t>(board.scores.size());
        if (score.playerID == setup.localPlayer.id)
            board.localPlayerScore = entry;
    }
}
