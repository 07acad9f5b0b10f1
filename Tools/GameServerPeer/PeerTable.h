#pragma once
// The peer's fishing table: the fish it has spawned, the cost of every bullet the client fired and
// the player's gold, so that a hit report on a known fish can be answered with a catch the way a
// game server would (the bullet's cost as the bet, multiplier times bet paid per caught fish).
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>

namespace GameServerPeer
{
// A fish spawn as it goes on the wire, in the order of its elements.
struct FishRecord
{
    int32_t id = 0;         // 0..9999
    int32_t kind = 0;       // 23: a fish of the real kind; 24: a trio of the real kind
    int32_t realKind = 0;
    int32_t multiplier = 0;
    int32_t path = 0;
    int32_t count = 1;      // above 1: a group of that many fish
    int32_t dropCode = -1;
};

// The data elements of a fish spawn message for the record.
rapidjson::Document FishSpawnData(const FishRecord& record);

class PeerTable
{
public:
    static constexpr int kMaxFishId = 9999;
    static constexpr size_t kRememberedBullets = 4096;

    void SetGold(int64_t gold) { m_Gold = gold; }
    int64_t Gold() const { return m_Gold; }

    // Plate amounts go with every catch while the rule is on.
    void SetCatchRule(bool on, int32_t amountA, int32_t amountB);
    bool CatchRuleOn() const { return m_CatchRuleOn; }

    // Remembers the fish a spawn record puts on the table (a trio or a group is several fish).
    void RememberFish(const FishRecord& record);
    bool KnowsFish(int32_t fishId) const { return m_Fish.count(fishId) != 0; }

    // A fire request's data elements: remembers the bullet's cost and takes it from the gold.
    // Empty text, or why the request was not taken.
    std::string OnFire(const rapidjson::Value& data);
    // A hit report's data elements: the data elements of the catch that answers it, or none (with
    // the reason) when the report names no remembered fish or an unknown bullet. Caught fish are
    // forgotten.
    std::optional<rapidjson::Document> OnHit(const rapidjson::Value& data, std::string& reason);

private:
    struct Fish
    {
        int32_t reportedId = 0; // the id a hit names and a catch lists: the group id of a trio
        int32_t killType = 0;
        int32_t kind = 0;
        int32_t multiplier = 0;
        int32_t dropCode = -1;
        std::vector<int32_t> members; // every id that dies with this fish (the whole trio)
    };

    // Catches the remembered fish a list of hits names (at most limit), pays them and forgets them;
    // the caught fish as records. Unknown ids are added to unknown; chainKill is raised by a catch
    // that takes the chain fish with it.
    rapidjson::Value Catch(const rapidjson::Value& hits, int32_t bet, size_t limit,
                           rapidjson::Document::AllocatorType& allocator, std::string& unknown, bool& chainKill);

    std::unordered_map<int32_t, Fish> m_Fish;
    std::unordered_map<int32_t, int32_t> m_BulletCosts;
    std::deque<int32_t> m_BulletOrder; // oldest first, so the memory stays bounded
    int64_t m_Gold = 0;
    bool m_CatchRuleOn = false;
    int32_t m_AmountA = 0;
    int32_t m_AmountB = 0;
};
} // namespace GameServerPeer
