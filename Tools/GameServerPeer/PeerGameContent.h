#pragma once
// The game mode's content: the text tables the peer answers the whole game from (the player's account, the shop,
// the bag, mails, ranks, the exchange, the bank, the daily bonus, the lucky draw, the profile and binding answers,
// and the table's waves, guests and notices). Each table is a text file of lines; the model lines read as the
// fixture scripts' directives of the same words, applied to every account the peer makes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Tools/GameServerPeer/PeerTable.h"

namespace GameServerPeer
{
struct GameContent
{
    // The account a sign-in gets until it names another.
    std::string playerName = "Ann";
    int64_t gold = 5000;
    int32_t seat = 0;
    int32_t table = 1;
    int32_t clientMode = 0;
    int32_t avatarId = 0;
    std::vector<int32_t> gunLevels = {0, 0, 0, 0, 0}; // the login's gun levels, -1 for a gun not owned
    bool unbound = false; // accounts start with no bound account name (the lobby offers the binding)
    // The verification code the peer "texts" to every phone a code request names; empty: any code is taken.
    std::string phoneCode;
    // Named accounts whose client mode is not the default account's (made so on their first sign-in).
    std::vector<std::pair<std::string, int32_t>> accountClientModes;
    // Model directives (word, rest), in file order: the fresh state of every account.
    std::vector<std::pair<std::string, std::string>> modelLines;
    // The shop: gold per unit of a product's price when it is paid in gold (pay kind 5).
    int64_t shopGoldRate = 100;
    // The daily bonus: the record of the bonus the login offers (id, value1) and the gold it pays.
    int32_t bonusId = 0;
    int32_t bonusDay = 0;
    int64_t bonusGold = 0;
    // The gun upgrade's price in gold per level.
    int64_t gunUpgradeGold = 0;

    struct Wave
    {
        int64_t afterMs = 0; // after the previous wave (the first: after the table has loaded)
        std::vector<FishRecord> fish;
    };
    std::vector<Wave> waves;
    struct Guest
    {
        int32_t seat = 1;
        std::string name;
        int64_t gold = 0;
        int64_t joinMs = 0;    // after the table has loaded
        int64_t fireEveryMs = 0;
        int64_t leaveMs = 0;   // 0: stays
    };
    std::vector<Guest> guests;
    // Timed pushes after the table has loaded: a notice (sceneText), another seat's chat line, a formation.
    struct Push
    {
        int64_t atMs = 0;
        enum class Kind
        {
            kNotice,
            kChat,
            kFormation,
            kFormationEnd,
            kMessage, // any message, written as a script's send line
        } kind = Kind::kNotice;
        int32_t seat = 0;  // chat: the seat; formation: the kind
        int32_t value = 0; // formation: the first fish id
        std::string text; // notice and chat: the text; message: the message's JSON text
    };
    std::vector<Push> pushes;
};

// Reads every "*.table" file of the folder, in name order. Empty text, or "FILE line N: reason".
std::string LoadGameContent(const std::string& folder, GameContent& content);
// Reads one table's text (name is the file's, for errors).
std::string ReadGameTable(const std::string& name, std::string_view text, GameContent& content);
} // namespace GameServerPeer
