#include "Tools/GameServerPeer/PeerModels.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "Game/Net/ProtocolTexts.h"
#include "Game/Panels/DrawPanelLayout.h"
#include "Tools/GameServerPeer/PeerText.h"

namespace GameServerPeer
{
namespace
{
namespace P = ProtocolTexts;

std::string_view ModelsWord(std::string_view& text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    size_t end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t')
        ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return word;
}

std::optional<int32_t> ModelsInt(std::string_view& text)
{
    const std::optional<int64_t> value = ParseInteger(ModelsWord(text), INT32_MIN, INT32_MAX);
    if (!value)
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

// The value of data element i ({"TAG": value}), or null.
const rapidjson::Value* ModelsElement(const rapidjson::Value& data, rapidjson::SizeType i)
{
    if (!data.IsArray() || i >= data.Size() || !data[i].IsObject() || data[i].MemberCount() != 1)
        return nullptr;
    return &data[i].MemberBegin()->value;
}

int32_t ModelsIntAt(const rapidjson::Value& data, rapidjson::SizeType i)
{
    const rapidjson::Value* value = ModelsElement(data, i);
    return value != nullptr && value->IsInt() ? value->GetInt() : 0;
}

void ModelsAddInt(rapidjson::Document& data, int32_t value)
{
    AddDataElement(data, P::kTagInt, rapidjson::Value(value));
}

void ModelsAddText(rapidjson::Document& data, const std::string& text)
{
    AddDataElement(data, P::kTagString, rapidjson::Value(text, data.GetAllocator()));
}

rapidjson::Value ModelsTextValue(const std::string& text, rapidjson::Document& doc)
{
    return rapidjson::Value(text, doc.GetAllocator());
}

std::string ModelsKindPart(const std::string& kindText)
{
    return kindText.substr(0, kindText.find(','));
}
} // namespace

bool PeerModels::IsDirective(std::string_view word)
{
    return word == "shop" || word == "shop-product" || word == "bag" || word == "exchange-item" || word == "mail" || word == "mail-attachment" ||
           word == "rank" || word == "aim" || word == "select-gun" || word == "skills" || word == "practice" ||
           word == "special-end" || word == "chat" || word == "receipts" || word == "quiet-lobby" || word == "bank" || word == "draw";
}

std::string PeerModels::Apply(std::string_view word, std::string_view rest, std::vector<ModelReply>& out)
{
    // The table's echoes: each switched on or off by its own word.
    bool* echo = word == "aim"          ? &m_AimEcho
                 : word == "select-gun" ? &m_SelectGunEcho
                 : word == "skills"     ? &m_SkillsOn
                 : word == "practice"   ? &m_PracticeEcho
                 : word == "chat"       ? &m_ChatEcho
                 : word == "receipts"   ? &m_ReceiptsOn
                 : word == "quiet-lobby" ? &m_QuietLobby
                                        : nullptr;
    if (echo != nullptr)
    {
        if (rest != "on" && rest != "off")
            return std::string(word) + " needs on or off";
        *echo = rest == "on";
        return {};
    }
    if (word == "bank")
        return m_Bank.Apply(rest);
    if (word == "draw")
    {
        const std::optional<int64_t> points = ParseInteger(ModelsWord(rest), 0, INT64_MAX);
        const std::optional<int32_t> result = ModelsInt(rest);
        std::vector<int32_t> prizes;
        while (!rest.empty())
            if (const std::optional<int32_t> prize = ModelsInt(rest))
                prizes.push_back(*prize);
            else
                return "draw needs POINTS RESULT and eight prize ids";
        if (!points || !result || prizes.size() != 8)
            return "draw needs POINTS RESULT and eight prize ids";
        m_Draw = {true, *points, *result, prizes};
        return {};
    }
    if (word == "special-end")
    {
        if (rest == "off")
        {
            m_SpecialEndMs = -1;
            return {};
        }
        const std::optional<int32_t> delay = ModelsInt(rest);
        if (!delay || *delay < 0 || !rest.empty())
            return "special-end needs a delay in milliseconds (0 or more) or off";
        m_SpecialEndMs = *delay;
        return {};
    }
    if (word == "shop")
    {
        const std::optional<int32_t> catalogue = ModelsInt(rest), version = ModelsInt(rest);
        if (!catalogue || !version || !rest.empty())
            return "shop needs a catalogue and a version";
        m_ShopOn = true;
        m_Catalogue = *catalogue;
        m_Version = *version;
        return {};
    }
    if (word == "shop-product")
    {
        Product product;
        const std::optional<int32_t> tab = ModelsInt(rest), id = ModelsInt(rest);
        product.kindText = std::string(ModelsWord(rest));
        const std::optional<int32_t> price = ModelsInt(rest), count = ModelsInt(rest);
        product.storeId = std::string(ModelsWord(rest));
        if (!tab || !id || product.kindText.empty() || !price || !count || !rest.empty())
            return "shop-product needs TAB ID KIND-TEXT PRICE COUNT and may name a store id";
        product.tab = *tab;
        product.id = *id;
        product.price = *price;
        product.count = *count;
        m_Products.push_back(std::move(product));
        return {};
    }
    if (word == "bag")
    {
        std::vector<std::pair<int32_t, int32_t>> items;
        while (!rest.empty())
        {
            const std::optional<int32_t> item = ModelsInt(rest), count = ModelsInt(rest);
            if (!item || !count)
                return "bag needs pairs of ITEM COUNT";
            items.emplace_back(*item, *count);
        }
        for (const auto& [item, count] : items)
        {
            auto found = std::find_if(m_Bag.begin(), m_Bag.end(), [item = item](const auto& held) { return held.first == item; });
            if (found != m_Bag.end())
                found->second = count;
            else
                m_Bag.emplace_back(item, count);
        }
        m_BagOn = true;
        AddBag(out);
        return {};
    }
    if (word == "exchange-item")
    {
        ExchangeItem item;
        const std::optional<int32_t> list = ModelsInt(rest), id = ModelsInt(rest), cost = ModelsInt(rest);
        const std::string_view factorText = ModelsWord(rest);
        const std::optional<int32_t> stock = ModelsInt(rest);
        char* end = nullptr;
        const std::string factorCopy(factorText);
        const float factor = std::strtof(factorCopy.c_str(), &end);
        if (!list || (*list != 2 && *list != 3) || !id || !cost || factorCopy.empty() || *end != '\0' || !stock ||
            !rest.empty())
            return "exchange-item needs LIST (2 or 3) ID COST FACTOR STOCK";
        item.id = *id;
        item.cost = *cost;
        item.factor = factor;
        item.stock = *stock;
        m_Exchange[*list].push_back(item);
        return {};
    }
    if (word == "mail-attachment")
    {
        const std::optional<int32_t> id = ModelsInt(rest), item = ModelsInt(rest), amount = ModelsInt(rest);
        if (!id || !item || !amount || !rest.empty())
            return "mail-attachment needs ID ITEM AMOUNT";
        m_MailAttachments[*id].emplace_back(*item, *amount);
        return {};
    }
    if (word == "mail")
    {
        const std::optional<int32_t> id = ModelsInt(rest), state = ModelsInt(rest);
        if (!id || !state || *state < 0 || *state > 2 || rest.empty())
            return "mail needs ID STATE (0 to 2) TITLE";
        m_Mails.push_back({*id, *state, std::string(rest)});
        m_MailOn = true;
        return {};
    }
    // rank KIND NAME VALUE [TIER]
    const std::optional<int32_t> kind = ModelsInt(rest);
    const std::string name(ModelsWord(rest));
    const std::optional<int64_t> value = ParseInteger(ModelsWord(rest), INT64_MIN, INT64_MAX);
    const std::optional<int32_t> tier = rest.empty() ? std::optional<int32_t>(0) : ModelsInt(rest);
    if (!kind || name.empty() || !value || !tier || !rest.empty())
        return "rank needs KIND NAME VALUE [TIER]";
    m_Ranks[*kind].push_back({name, *value, *tier});
    return {};
}

std::optional<PeerModels::ProductTerms> PeerModels::FindProduct(int32_t id) const
{
    for (const Product& product : m_Products)
        if (product.id == id)
            return ProductTerms{product.price, product.count};
    return std::nullopt;
}

int32_t PeerModels::BagCount(int32_t item) const
{
    for (const auto& [held, count] : m_Bag)
        if (held == item)
            return count;
    return 0;
}

bool PeerModels::SetMailState(int32_t id, int32_t state)
{
    for (Mail& mail : m_Mails)
        if (mail.id == id)
        {
            mail.state = state;
            return true;
        }
    return false;
}

bool PeerModels::DeleteMail(int32_t id)
{
    const size_t before = m_Mails.size();
    std::erase_if(m_Mails, [id](const Mail& mail) { return mail.id == id; });
    m_MailAttachments.erase(id);
    return m_Mails.size() != before;
}

void PeerModels::NoteFire(const rapidjson::Value& data, Clock::time_point now)
{
    // fire: table id, seat, cost, bullet value, ...
    const int32_t value = ModelsIntAt(data, 3);
    if (m_SpecialEndMs < 0 || (value != 21 && value != 22))
        return;
    m_SpecialEnds.push_back({now + std::chrono::milliseconds(m_SpecialEndMs), ModelsIntAt(data, 1) & 0xff});
}

PeerModels::Clock::time_point PeerModels::NextDue() const
{
    return m_SpecialEnds.empty() ? Clock::time_point::max() : m_SpecialEnds.front().due;
}

void PeerModels::TakeDue(Clock::time_point now, std::vector<ModelReply>& out)
{
    size_t taken = 0;
    for (; taken < m_SpecialEnds.size() && m_SpecialEnds[taken].due <= now; ++taken)
    {
        ModelReply reply;
        reply.command = P::kServerCannonUpdate;
        AddDataElement(reply.data, P::kTagByte, rapidjson::Value(m_SpecialEnds[taken].seat));
        AddDataElement(reply.data, P::kTagByte, rapidjson::Value(0));
        ModelsAddInt(reply.data, 0);
        out.push_back(std::move(reply));
    }
    m_SpecialEnds.erase(m_SpecialEnds.begin(), m_SpecialEnds.begin() + static_cast<std::ptrdiff_t>(taken));
}

void PeerModels::AddBag(std::vector<ModelReply>& out)
{
    ModelReply reply;
    reply.command = "64";
    rapidjson::Value ids(rapidjson::kArrayType), counts(rapidjson::kArrayType);
    for (const auto& [item, count] : m_Bag)
    {
        ids.PushBack(item, reply.data.GetAllocator());
        counts.PushBack(count, reply.data.GetAllocator());
    }
    AddDataElement(reply.data, P::kTagIntArray, std::move(ids));
    AddDataElement(reply.data, P::kTagIntArray, std::move(counts));
    out.push_back(std::move(reply));
}

void PeerModels::AnswerShop(const std::string& command, const rapidjson::Value& data, std::vector<ModelReply>& out)
{
    ModelReply reply;
    rapidjson::Document& doc = reply.data;
    if (command == P::kRequestShopLoad)
    {
        reply.command = "68";
        ModelsAddInt(doc, m_Catalogue);
        ModelsAddInt(doc, m_Version);
        rapidjson::Value tabs(rapidjson::kArrayType);
        std::vector<int32_t> seen;
        for (const Product& product : m_Products)
        {
            if (std::find(seen.begin(), seen.end(), product.tab) != seen.end())
                continue;
            seen.push_back(product.tab);
            rapidjson::Value tab(rapidjson::kObjectType);
            tab.AddMember("id", product.tab, doc.GetAllocator());
            tab.AddMember("kindText", ModelsTextValue(ModelsKindPart(product.kindText), doc), doc.GetAllocator());
            tabs.PushBack(tab, doc.GetAllocator());
        }
        AddDataElement(doc, P::kTypeShopTabRecordArray, std::move(tabs));
    }
    else if (command == P::kRequestShopTabQuery)
    {
        const int32_t tabId = ModelsIntAt(data, 2);
        reply.command = "69";
        ModelsAddInt(doc, tabId);
        ModelsAddInt(doc, m_Catalogue);
        ModelsAddInt(doc, m_Version);
        rapidjson::Value products(rapidjson::kArrayType);
        for (const Product& product : m_Products)
        {
            if (product.tab != tabId)
                continue;
            rapidjson::Value record(rapidjson::kObjectType);
            auto& a = doc.GetAllocator();
            record.AddMember("id", product.id, a);
            record.AddMember("name", ModelsTextValue("Product " + std::to_string(product.id), doc), a);
            record.AddMember("price", product.price, a);
            record.AddMember("kindText", ModelsTextValue(product.kindText, doc), a);
            record.AddMember("number", product.id, a);
            record.AddMember("storeProductId", ModelsTextValue(product.storeId, doc), a);
            rapidjson::Value rewards(rapidjson::kArrayType);
            rapidjson::Value reward(rapidjson::kObjectType);
            reward.AddMember("name", ModelsTextValue("Gold", doc), a);
            reward.AddMember("count", product.count, a);
            rewards.PushBack(reward, a);
            record.AddMember("rewards", rewards, a);
            products.PushBack(record, a);
        }
        AddDataElement(doc, P::kTypeProductRecordArray, std::move(products));
    }
    else
    {
        // An order is taken: result 1 with the product and pay kind, the text as sent.
        reply.command = "66";
        ModelsAddInt(doc, 1);
        ModelsAddInt(doc, ModelsIntAt(data, 2));
        ModelsAddInt(doc, ModelsIntAt(data, 3));
        const rapidjson::Value* text = ModelsElement(data, 4);
        ModelsAddText(doc, text != nullptr && text->IsString() ? text->GetString() : "");
    }
    out.push_back(std::move(reply));
}

void PeerModels::AnswerDraw(const rapidjson::Value& data, std::vector<ModelReply>& out)
{
    const rapidjson::Value* text = ModelsElement(data, 0);
    const std::string asked = text != nullptr && text->IsString() ? text->GetString() : "";
    ModelReply reply;
    if (asked == DrawPanelLayout::kOpenRequestText)
    {
        // The wheel's eight prizes.
        reply.command = P::kServerDrawResult;
        for (int32_t prize : m_Draw.prizes)
            ModelsAddInt(reply.data, prize);
        out.push_back(std::move(reply));
        return;
    }
    if (asked != DrawPanelLayout::kSpinRequestText)
        return;
    // A spin: its cost off the points, then where the wheel stops.
    m_Draw.points = m_Draw.points >= kDrawCost ? m_Draw.points - kDrawCost : 0;
    ModelReply points;
    points.command = P::kServerPlayerValue;
    ModelsAddInt(points.data, kDrawPointsKind);
    AddDataElement(points.data, P::kTagLong, rapidjson::Value(m_Draw.points));
    ModelsAddInt(points.data, 0);
    out.push_back(std::move(points));
    reply.command = P::kServerDrawTarget;
    ModelsAddInt(reply.data, m_Draw.result);
    out.push_back(std::move(reply));
}

bool PeerModels::Answer(const ReceivedMessage& message, std::vector<ModelReply>& out)
{
    const std::string& command = message.command;
    const rapidjson::Value& data = message.data;
    if (AnswerTable(command, data, out))
        return true;
    // The lobby's own loads on every visit: logged, neither expected nor answered, unless a model answers them.
    if (m_QuietLobby && !m_MailOn && (command == P::kRequestPairedListLoad || command == P::kRequestMailListLoad))
        return true;
    if (m_ShopOn && (command == P::kRequestShopLoad || command == P::kRequestShopTabQuery || command == P::kRequestShopOrder))
    {
        AnswerShop(command, data, out);
        return true;
    }
    if (m_Draw.on && command == P::kRequestDrawText)
    {
        AnswerDraw(data, out);
        return true;
    }
    if (m_BagOn && command == P::kRequestItemsToPlayer)
    {
        // The items leave the bag: the bag as it is now, then the result (whose handler shows the new counts).
        const rapidjson::Value* ids = ModelsElement(data, 1);
        const rapidjson::Value* counts = ModelsElement(data, 2);
        if (ids != nullptr && counts != nullptr && ids->IsArray() && counts->IsArray())
            for (rapidjson::SizeType i = 0; i < ids->Size() && i < counts->Size(); ++i)
                for (auto& [item, count] : m_Bag)
                    if ((*ids)[i].IsInt() && (*counts)[i].IsInt() && item == (*ids)[i].GetInt())
                        count -= (*counts)[i].GetInt();
        AddBag(out);
        ModelReply result;
        result.command = "59";
        ModelsAddInt(result.data, 1);
        ModelsAddInt(result.data, 0);
        out.push_back(std::move(result));
        return true;
    }
    if (m_BagOn && command == P::kRequestCheckTarget)
    {
        const int32_t target = ModelsIntAt(data, 0);
        ModelReply reply;
        // The player found: its number first (the one a give goes to), then 1, then its name.
        reply.command = "63";
        ModelsAddInt(reply.data, target);
        ModelsAddInt(reply.data, 1);
        ModelsAddText(reply.data, "Player" + std::to_string(target));
        out.push_back(std::move(reply));
        return true;
    }
    if (!m_Exchange.empty() && command == P::kRequestPairedListAction)
    {
        const rapidjson::Value* action = ModelsElement(data, 0);
        const int32_t list = action != nullptr && action->IsInt() ? action->GetInt() : 0;
        ModelReply reply;
        reply.command = P::kServerExchangeLists;
        ModelsAddInt(reply.data, list);
        rapidjson::Value records(rapidjson::kArrayType);
        auto& a = reply.data.GetAllocator();
        if (list == 2 || list == 3)
        {
            for (const ExchangeItem& item : m_Exchange[list])
            {
                rapidjson::Value record(rapidjson::kObjectType);
                record.AddMember("id", item.id, a);
                record.AddMember("cost", item.cost, a);
                record.AddMember("factor", item.factor, a);
                record.AddMember("stock", item.stock, a);
                records.PushBack(record, a);
            }
            AddDataElement(reply.data, P::kTypeCatalogueRecordArray, std::move(records));
        }
        else
        {
            AddDataElement(reply.data, P::kTypeExchangeEntryArray, std::move(records));
        }
        out.push_back(std::move(reply));
        return true;
    }
    if (!m_Exchange.empty() && command == P::kRequestPairedListEntry)
    {
        const int32_t kind = ModelsIntAt(data, 0), id = ModelsIntAt(data, 1);
        int32_t result = 2;  // sold out, or no such item
        int64_t stock = 0;
        for (ExchangeItem& item : m_Exchange[kind])
            if (item.id == id && item.stock > 0)
            {
                stock = --item.stock;
                result = 1;
            }
        ModelReply reply;
        reply.command = P::kServerExchangeResult;
        ModelsAddInt(reply.data, result);
        ModelsAddInt(reply.data, id);
        ModelsAddInt(reply.data, static_cast<int32_t>(stock));
        out.push_back(std::move(reply));
        return true;
    }
    if (m_MailOn && (command == P::kRequestMailListLoad || command == P::kRequestMailClaim))
    {
        ModelReply reply;
        auto& a = reply.data.GetAllocator();
        if (command == P::kRequestMailClaim)
        {
            const int32_t id = ModelsIntAt(data, 0);
            for (Mail& mail : m_Mails)
                if (mail.id == id)
                    mail.state = 2;
            reply.command = "58";
            ModelsAddInt(reply.data, 1);
            ModelsAddInt(reply.data, id);
            ModelsAddInt(reply.data, 2);
        }
        else
        {
            reply.command = "55";
            rapidjson::Value mails(rapidjson::kArrayType);
            for (const Mail& mail : m_Mails)
            {
                rapidjson::Value record(rapidjson::kObjectType);
                record.AddMember("state", mail.state, a);
                record.AddMember("id", mail.id, a);
                record.AddMember("title", ModelsTextValue(mail.title, reply.data), a);
                if (auto found = m_MailAttachments.find(mail.id); found != m_MailAttachments.end())
                {
                    rapidjson::Value attachments(rapidjson::kArrayType);
                    for (const auto& [item, amount] : found->second)
                    {
                        rapidjson::Value pair(rapidjson::kArrayType);
                        pair.PushBack(item, a).PushBack(amount, a);
                        attachments.PushBack(pair, a);
                    }
                    record.AddMember("attachments", attachments, a);
                }
                mails.PushBack(record, a);
            }
            AddDataElement(reply.data, P::kTypeMailRecordArray, std::move(mails));
        }
        out.push_back(std::move(reply));
        return true;
    }
    if (!m_Ranks.empty() && command == P::kRequestRankQuery)
    {
        const int32_t kind = ModelsIntAt(data, 0);
        ModelReply reply;
        auto& a = reply.data.GetAllocator();
        reply.command = P::kServerRankList;
        ModelsAddInt(reply.data, kind);
        rapidjson::Value rows(rapidjson::kArrayType);
        int32_t userId = 1;
        for (const RankEntry& entry : m_Ranks[kind])
        {
            rapidjson::Value row(rapidjson::kObjectType);
            row.AddMember("icon", ModelsTextValue(std::to_string(userId % 9), reply.data), a);
            row.AddMember("value", entry.tier, a);
            row.AddMember("userId", userId++, a);
            row.AddMember("name", ModelsTextValue(entry.name, reply.data), a);
            row.AddMember("kind", kind, a);
            row.AddMember("amount", entry.value, a);
            rows.PushBack(row, a);
        }
        AddDataElement(reply.data, P::kTypeRankRowArray, std::move(rows));
        out.push_back(std::move(reply));
        return true;
    }
    return false;
}
// The table's echoes: a lock or release as the seat's lock (28), a chosen gun as the seat's cannon (24), a bought
// skill started (12) with the slot's count after it (10, type 4 + slot; the bought one is used at once), a chat line
// back to its seat with no tag (13), a purchase receipt taken (45, naming its journal id), and the
// practice-finished text sent back (71).
bool PeerModels::AnswerTable(const std::string& command, const rapidjson::Value& data, std::vector<ModelReply>& out)
{
    ModelReply reply;
    if (m_AimEcho && command == P::kRequestAim)
    {
        reply.command = P::kServerFishLock;
        for (rapidjson::SizeType i = 0; i < 4; ++i)
            ModelsAddInt(reply.data, ModelsIntAt(data, i));
    }
    else if (m_SelectGunEcho && command == P::kRequestSelectGun)
    {
        reply.command = P::kServerCannonUpdate;
        AddDataElement(reply.data, P::kTagByte, rapidjson::Value(ModelsIntAt(data, 1) & 0xff));
        AddDataElement(reply.data, P::kTagByte, rapidjson::Value(ModelsIntAt(data, 2) & 0xff));
        ModelsAddInt(reply.data, 0);
    }
    else if (m_SkillsOn && command == P::kRequestSceneAction2)
    {
        const int32_t slot = ModelsIntAt(data, 2);
        reply.command = P::kServerSceneElement;
        ModelsAddInt(reply.data, slot);
        ModelReply count;
        count.command = P::kServerPlayerValue;
        ModelsAddInt(count.data, 4 + slot);
        AddDataElement(count.data, P::kTagLong, rapidjson::Value(int64_t{0}));
        ModelsAddInt(count.data, 1);
        out.push_back(std::move(reply));
        out.push_back(std::move(count));
        return true;
    }
    else if (m_ChatEcho && command == P::kRequestChatText)
    {
        const rapidjson::Value* text = ModelsElement(data, 2);
        reply.command = P::kServerChat;
        ModelsAddInt(reply.data, ModelsIntAt(data, 1));
        ModelsAddText(reply.data, "");
        ModelsAddText(reply.data, text != nullptr && text->IsString() ? text->GetString() : "");
    }
    else if (m_ReceiptsOn && command == P::kRequestPurchaseReceipt)
    {
        // The receipt is taken: the answer names the journal's id, by which the client lets it go.
        const rapidjson::Value* record = ModelsElement(data, 0);
        const bool named = record != nullptr && record->IsObject() && record->HasMember("id") && (*record)["id"].IsString();
        reply.command = P::kServerUserSettings;
        rapidjson::Value ids(rapidjson::kArrayType);
        if (named)
            ids.PushBack(rapidjson::Value((*record)["id"].GetString(), reply.data.GetAllocator()), reply.data.GetAllocator());
        AddDataElement(reply.data, P::kTagStringArray, std::move(ids));
    }
    else if (m_PracticeEcho && command == P::kRequestSceneText)
    {
        const rapidjson::Value* text = ModelsElement(data, 0);
        reply.command = P::kServerRoomSceneText;
        ModelsAddText(reply.data, text != nullptr && text->IsString() ? text->GetString() : "");
    }
    else
    {
        return false;
    }
    out.push_back(std::move(reply));
    return true;
}
} // namespace GameServerPeer
