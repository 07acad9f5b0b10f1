#include "Tools/GameServerPeer/PeerTable.h"

#include <limits>

#include "Game/Net/ProtocolTexts.h"
#include "Tools/GameServerPeer/PeerCodec.h"

namespace GameServerPeer
{
namespace
{
constexpr int32_t kTrioKind = 24;
constexpr int32_t kRealKindFish = 23;
constexpr int32_t kTrioSize = 3;
constexpr int32_t kChainKillType = 21;
constexpr size_t kMaxKills = 255;      // the client counts a catch's kills in 8 bits
constexpr size_t kMaxChainKills = 100; // and reads at most this many chain kills

// Gold never wraps: a script may start from any 64-bit balance.
int64_t AddGold(int64_t gold, int64_t change)
{
    int64_t sum = 0;
    if (!__builtin_add_overflow(gold, change, &sum))
        return sum;
    return change > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// The value of a one-member element ({"int":5} gives 5), or null when it is no such element.
const rapidjson::Value* ElementValue(const rapidjson::Value& data, rapidjson::SizeType index)
{
    if (!data.IsArray() || index >= data.Size() || !data[index].IsObject() || data[index].MemberCount() != 1)
        return nullptr;
    return &data[index].MemberBegin()->value;
}

std::optional<int32_t> IntMember(const rapidjson::Value* value)
{
    if (value == nullptr || !value->IsInt())
        return std::nullopt;
    return value->GetInt();
}

std::optional<int32_t> IntMember(const rapidjson::Value* object, const char* name)
{
    if (object == nullptr || !object->IsObject() || !object->HasMember(name))
        return std::nullopt;
    return IntMember(&(*object)[name]);
}

void AddInt(rapidjson::Document& data, int32_t value)
{
    AddDataElement(data, ProtocolTexts::kTagInt, rapidjson::Value(value));
}
} // namespace

rapidjson::Document FishSpawnData(const FishRecord& record)
{
    rapidjson::Document data(rapidjson::kArrayType);
    for (const int32_t value : {record.id, record.kind, record.realKind, record.multiplier, record.path, record.count,
                                record.dropCode})
        AddInt(data, value);
    return data;
}

void PeerTable::SetCatchRule(bool on, int32_t amountA, int32_t amountB)
{
    m_CatchRuleOn = on;
    m_AmountA = amountA;
    m_AmountB = amountB;
}

void PeerTable::RememberFish(const FishRecord& record)
{
    const bool trio = record.count <= 1 && record.kind == kTrioKind;
    const int32_t fishCount = trio ? kTrioSize : record.count > 1 ? record.count : 1;
    Fish fish;
    fish.reportedId = record.id;
    fish.kind = record.kind == kTrioKind || record.kind == kRealKindFish ? record.realKind : record.kind;
    fish.killType = record.kind == kTrioKind || record.kind == kRealKindFish ? record.kind : fish.kind;
    fish.multiplier = record.multiplier;
    fish.dropCode = record.dropCode;
    // Ids follow one another and wrap after 9999, as the client numbers them.
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < fishCount; ++i)
        ids.push_back((record.id + i) % (kMaxFishId + 1));
    for (const int32_t id : ids)
    {
        Fish member = fish;
        if (trio)
            member.members = ids;
        else
        {
            member.reportedId = id;
            member.members = {id};
        }
        m_Fish[id] = std::move(member);
    }
}

std::string PeerTable::OnFire(const rapidjson::Value& data)
{
    // table id, seat, cost, the bullet's value, the bullet, the lock flag
    const std::optional<int32_t> cost = IntMember(ElementValue(data, 2));
    const std::optional<int32_t> bulletId = IntMember(ElementValue(data, 4), "id");
    if (!cost || !bulletId)
        return "a fire request without a cost and a bullet id is not taken";
    if (m_BulletCosts.count(*bulletId) == 0)
    {
        m_BulletOrder.push_back(*bulletId);
        if (m_BulletOrder.size() > kRememberedBullets)
        {
            m_BulletCosts.erase(m_BulletOrder.front());
            m_BulletOrder.pop_front();
        }
    }
    m_BulletCosts[*bulletId] = *cost;
    m_Gold = AddGold(m_Gold, -static_cast<int64_t>(*cost));
    return {};
}

rapidjson::Value PeerTable::Catch(const rapidjson::Value& hits, int32_t bet, size_t limit,
                                 rapidjson::Document::AllocatorType& allocator, std::string& unknown, bool& chainKill)
{
    rapidjson::Value caught(rapidjson::kArrayType);
    for (const rapidjson::Value& hit : hits.GetArray())
    {
        const std::optional<int32_t> fishId = IntMember(&hit, "fishId");
        const auto found = fishId ? m_Fish.find(*fishId) : m_Fish.end();
        if (found == m_Fish.end())
        {
            unknown += unknown.empty() ? "" : ", ";
            unknown += fishId ? std::to_string(*fishId) : std::string("(no id)");
            continue;
        }
        if (caught.Size() >= limit)
            break;
        const Fish fish = found->second;
        rapidjson::Value record(rapidjson::kObjectType);
        record.AddMember("fishId", fish.reportedId, allocator);
        record.AddMember("fishKind", fish.killType, allocator);
        record.AddMember("kind", fish.kind, allocator);
        record.AddMember("multiplier", fish.multiplier, allocator);
        record.AddMember("dropCode", fish.dropCode, allocator);
        caught.PushBack(record, allocator);
        chainKill = chainKill || fish.killType == kChainKillType;
        m_Gold = AddGold(m_Gold, static_cast<int64_t>(fish.multiplier) * bet);
        for (const int32_t member : fish.members)
            m_Fish.erase(member);
    }
    return caught;
}

std::optional<rapidjson::Document> PeerTable::OnHit(const rapidjson::Value& data, std::string& reason)
{
    // table id, seat, bullet id, hit count, hits, mode, hit limit, chain hits
    const std::optional<int32_t> bulletId = IntMember(ElementValue(data, 2));
    const rapidjson::Value* hits = ElementValue(data, 4);
    if (!bulletId || hits == nullptr || !hits->IsArray())
    {
        reason = "a hit report without a bullet id and a list of hits is not answered";
        return std::nullopt;
    }
    const auto cost = m_BulletCosts.find(*bulletId);
    if (cost == m_BulletCosts.end())
    {
        reason = "a hit report of bullet " + std::to_string(*bulletId) + ", which was never fired, is not answered";
        return std::nullopt;
    }
    const int32_t bet = cost->second;

    rapidjson::Document answer(rapidjson::kArrayType);
    std::string unknown;
    bool chainKill = false;
    rapidjson::Value kills = Catch(*hits, bet, kMaxKills, answer.GetAllocator(), unknown, chainKill);
    if (kills.Empty())
    {
        reason = "a hit report naming no remembered fish (" + unknown + ") is not answered";
        return std::nullopt;
    }
    // A chain-killing fish takes the report's chain fish with it.
    rapidjson::Value chainKills(rapidjson::kArrayType);
    const rapidjson::Value* chain = ElementValue(data, 7);
    if (chainKill && chain != nullptr && chain->IsArray())
    {
        std::string unknownInChain;
        bool ignored = false;
        chainKills = Catch(*chain, bet, kMaxChainKills, answer.GetAllocator(), unknownInChain, ignored);
    }

    // bet, gold, kills, three values the client does not need here, chain kills, plate amount A,
    // the seat value, plate amount B
    AddInt(answer, bet);
    AddDataElement(answer, ProtocolTexts::kTagLong, rapidjson::Value(m_Gold));
    AddDataElement(answer, ProtocolTexts::kTypeFishHitArray, std::move(kills));
    for (int i = 0; i < 3; ++i)
        AddInt(answer, 0);
    AddDataElement(answer, ProtocolTexts::kTypeFishHitArray, std::move(chainKills));
    AddInt(answer, m_AmountA);
    AddInt(answer, 0);
    AddInt(answer, m_AmountB);
    return answer;
}
} // namespace GameServerPeer
