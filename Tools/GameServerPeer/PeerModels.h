#pragma once
// The peer's feature models: a shop catalogue with its products, the player's bag, the exchange's two
// catalogues, a mailbox and ranking lists, set up by script directives and answering the client's shop, bag,
// exchange, mail and ranking requests the way the game server would.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "Tools/GameServerPeer/PeerBank.h"
#include "Tools/GameServerPeer/PeerCodec.h"

namespace GameServerPeer
{
// One message the models send: a command and its data elements.
struct ModelReply
{
    std::string command;
    rapidjson::Document data{rapidjson::kArrayType};
};

class PeerModels
{
public:
    // Whether the script word is one of the models' directives.
    static bool IsDirective(std::string_view word);
    // Applies a directive (a bag directive also sends the bag). Empty text, or why the line is wrong.
    std::string Apply(std::string_view word, std::string_view rest, std::vector<ModelReply>& out);
    // The answers to a request, when the models answer it.
    bool Answer(const ReceivedMessage& message, std::vector<ModelReply>& out);
    // The bank's answers: a transfer moves the player's gold.
    bool AnswerBank(const ReceivedMessage& message, int64_t& gold, std::vector<ModelReply>& out)
    {
        return m_Bank.Answer(message, gold, out);
    }

    // For the game mode, which keeps an account's state in its models.
    struct ProductTerms
    {
        int32_t price = 0;
        int32_t count = 0;
    };
    std::optional<ProductTerms> FindProduct(int32_t id) const;
    int32_t BagCount(int32_t item) const;
    // A mail's new state (1 read); false when there is no such mail.
    bool SetMailState(int32_t id, int32_t state);
    bool DeleteMail(int32_t id);
    int64_t DrawPoints() const { return m_Draw.points; }

    // The special gun's end: with `special-end MS` on, a fire request carrying a special gun's value (21 or 22)
    // makes the seat's cannon ordinary again (24 with gun 0) MS milliseconds later. Noted for every fire request,
    // whoever answers it; the due replies are taken by the peer's loop.
    using Clock = std::chrono::steady_clock;
    void NoteFire(const rapidjson::Value& data, Clock::time_point now);
    // When the next delayed reply is due (the far future when none waits).
    Clock::time_point NextDue() const;
    void TakeDue(Clock::time_point now, std::vector<ModelReply>& out);

private:
    struct Product
    {
        int32_t tab = 0;
        int32_t id = 0;
        std::string kindText;
        int32_t price = 0;
        int32_t count = 0;
        std::string storeId;
    };
    struct ExchangeItem
    {
        int32_t id = 0;
        int32_t cost = 0;
        float factor = 1.0f;
        int64_t stock = 0;
    };
    struct Mail
    {
        int32_t id = 0;
        int32_t state = 0;
        std::string title;
    };
    struct RankEntry
    {
        std::string name;
        int64_t value = 0;
        int32_t tier = 0;
    };

    void AddBag(std::vector<ModelReply>& out);
    void AnswerDraw(const rapidjson::Value& data, std::vector<ModelReply>& out);
    bool AnswerTable(const std::string& command, const rapidjson::Value& data, std::vector<ModelReply>& out);
    void AnswerShop(const std::string& command, const rapidjson::Value& data, std::vector<ModelReply>& out);

    bool m_ShopOn = false;
    int32_t m_Catalogue = 0;
    int32_t m_Version = 0;
    std::vector<Product> m_Products;
    bool m_BagOn = false;
    std::vector<std::pair<int32_t, int32_t>> m_Bag; // item, count in order of first mention
    std::map<int32_t, std::vector<ExchangeItem>> m_Exchange; // list 2 or 3
    std::vector<Mail> m_Mails;
    // Each mail's attachments by its id, as [item id, amount] pairs.
    std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> m_MailAttachments;
    bool m_MailOn = false;
    std::map<int32_t, std::vector<RankEntry>> m_Ranks;
    bool m_AimEcho = false;
    bool m_SelectGunEcho = false;
    bool m_SkillsOn = false;
    bool m_PracticeEcho = false;
    bool m_ChatEcho = false;
    bool m_ReceiptsOn = false;
    bool m_QuietLobby = false;
    int32_t m_SpecialEndMs = -1;  // off
    PeerBank m_Bank;
    // The lucky draw: the player's points, the result of every spin and the wheel's eight prizes.
    static constexpr int64_t kDrawCost = 100;
    static constexpr int32_t kDrawPointsKind = 14;
    struct Draw
    {
        bool on = false;
        int64_t points = 0;
        int32_t result = 0;
        std::vector<int32_t> prizes;
    };
    Draw m_Draw;
    struct Delayed
    {
        Clock::time_point due;
        int32_t seat;
    };
    std::vector<Delayed> m_SpecialEnds;  // in due order
};
} // namespace GameServerPeer
