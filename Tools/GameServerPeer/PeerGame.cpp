#include "Tools/GameServerPeer/PeerGame.h"

#include <algorithm>

#include "Game/Net/ProtocolTexts.h"
#include "Tools/GameServerPeer/PeerText.h"

namespace GameServerPeer
{
namespace
{
namespace P = ProtocolTexts;

constexpr int32_t kGoldPayKind = 5;      // the pay choice that pays from the player's gold
constexpr int32_t kOrderTaken = 1;       // the shop order's result codes the client knows
constexpr int32_t kOrderRefused = 2;
constexpr int32_t kMailDone = 1;
constexpr int32_t kMailRead = 1;
constexpr int32_t kMailGone = 3;
constexpr int32_t kFishIds = PeerTable::kMaxFishId + 1;
constexpr int32_t kRoundIdStep = 1000;   // each round of waves moves the fish ids on
constexpr int32_t kPointsKind = 14;      // the player value of the exchange's and the draw's points
constexpr int32_t kCodeNotSent = 0;      // the phone account's code request results (message 65)
constexpr int32_t kCodeSent = 1;
constexpr int32_t kPhoneTaken = 2;
constexpr int32_t kWrongCode = 52;       // the first of the login results the phone account's form takes
constexpr int32_t kFirstChannelLogin = 10;  // the request values of the outside channels' sign-ins
constexpr int32_t kLastChannelLogin = 16;

const rapidjson::Value* GameElement(const rapidjson::Value& data, rapidjson::SizeType i)
{
    if (!data.IsArray() || i >= data.Size() || !data[i].IsObject() || data[i].MemberCount() != 1)
        return nullptr;
    return &data[i].MemberBegin()->value;
}

int32_t GameInt(const rapidjson::Value& data, rapidjson::SizeType i, int32_t fallback = 0)
{
    const rapidjson::Value* value = GameElement(data, i);
    return value != nullptr && value->IsInt() ? value->GetInt() : fallback;
}

std::string GameText(const rapidjson::Value& data, rapidjson::SizeType i)
{
    const rapidjson::Value* value = GameElement(data, i);
    return value != nullptr && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : "";
}

ModelReply Reply(const char* command)
{
    ModelReply reply;
    reply.command = command;
    return reply;
}

void PutInt(ModelReply& reply, int32_t value)
{
    AddDataElement(reply.data, P::kTagInt, rapidjson::Value(value));
}

void PutLong(ModelReply& reply, int64_t value)
{
    AddDataElement(reply.data, P::kTagLong, rapidjson::Value(value));
}

void PutText(ModelReply& reply, const std::string& text)
{
    AddDataElement(reply.data, P::kTagString, rapidjson::Value(text, reply.data.GetAllocator()));
}

ModelReply GoldReply(int64_t gold)
{
    ModelReply reply = Reply(P::kServerGold);
    PutLong(reply, gold);
    return reply;
}

// Copies a document into a reply (the command is the caller's).
ModelReply FromData(const char* command, const rapidjson::Document& data)
{
    ModelReply reply = Reply(command);
    reply.data.CopyFrom(data, reply.data.GetAllocator());
    return reply;
}

bool IsNumber(const std::string& text)
{
    return !text.empty() && ParseInteger(text, INT32_MIN, INT32_MAX).has_value();
}
} // namespace

PeerGame::PeerGame(std::shared_ptr<const GameContent> content) : m_Content(std::move(content)) {}

PeerGame::Account& PeerGame::AccountNamed(const std::string& name)
{
    auto found = m_Accounts.find(name);
    if (found != m_Accounts.end())
        return found->second;
    Account& account = m_Accounts[name];
    account.player.name = name;
    account.player.gold = m_Content->gold;
    account.player.clientMode = m_Content->clientMode;
    for (const auto& [named, mode] : m_Content->accountClientModes)
        if (named == name)
            account.player.clientMode = mode;
    account.player.avatarId = m_Content->avatarId;
    account.player.id = m_NextPlayerId++;
    account.player.gunLevels = m_Content->gunLevels;
    account.player.unbound = m_Content->unbound;
    std::vector<ModelReply> ignored;
    for (const auto& [word, rest] : m_Content->modelLines)
        account.models.Apply(word, rest, ignored);
    return account;
}

PeerGame::Session& PeerGame::SessionOf(int connection)
{
    auto found = m_Sessions.find(connection);
    if (found != m_Sessions.end())
        return found->second;
    Session& session = m_Sessions[connection];
    session.account = m_Content->playerName;
    return session;
}

void PeerGame::OnClosed(int connection)
{
    m_Sessions.erase(connection);
}

int64_t PeerGame::GoldOf(const std::string& account) const
{
    const auto found = m_Accounts.find(account);
    return found == m_Accounts.end() ? -1 : found->second.player.gold;
}

void PeerGame::SendLogin(Account& account, std::vector<ModelReply>& out)
{
    rapidjson::Document data = LoginData(account.player);
    if (m_Content->bonusId != 0 && !account.bonusTaken)
    {
        // The daily bonus on offer: the login's settings name it.
        rapidjson::Value& settings = data[4].MemberBegin()->value;
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("id", 1, data.GetAllocator());
        entry.AddMember("kind", 0, data.GetAllocator());
        entry.AddMember("value1", m_Content->bonusDay, data.GetAllocator());
        entry.AddMember("value2", m_Content->bonusId, data.GetAllocator());
        settings.PushBack(entry, data.GetAllocator());
    }
    out.push_back(FromData(P::kServerLogin, data));
    // The owned items and the points go with every sign-in.
    account.models.Apply("bag", "", out);
    ModelReply points = Reply(P::kServerPlayerValue);
    PutInt(points, kPointsKind);
    PutLong(points, account.models.DrawPoints());
    PutInt(points, 0);
    out.push_back(std::move(points));
}

void PeerGame::OnRequest(int connection, const ReceivedMessage& message, Clock::time_point now,
                         std::vector<ModelReply>& out, std::vector<std::string>& notes)
{
    Session& session = SessionOf(connection);
    Account& account = AccountNamed(session.account);
    const std::string& command = message.command;
    if (command == P::kRequestStartupQuery || command == P::kRequestRelogin)
    {
        SendLogin(account, out);
        return;
    }
    if (command == P::kRequestAccountLogin)
    {
        // Another account signs in on this connection: its own state from here on.
        const std::string name = GameText(message.data, 0);
        if (name.empty() || !IsValidUtf8(name))
        {
            notes.push_back("a sign-in without an account name is not answered");
            return;
        }
        session.account = name;
        SendLogin(AccountNamed(name), out);
        return;
    }
    if (command == P::kRequestResultAck)
    {
        // An outside channel's sign-in: the credential is the account, then a comma (a social platform's: a bar) and
        // the channel's token (never logged); the account signs in on this connection as with an account sign-in.
        const std::string credential = GameText(message.data, 0);
        const int32_t value = GameInt(message.data, 1);
        const std::string name = credential.substr(0, credential.find_first_of(",|"));
        if (value < kFirstChannelLogin || value > kLastChannelLogin || name.empty() || !IsValidUtf8(name))
        {
            notes.push_back("a channel sign-in without an account or with request value " + std::to_string(value) +
                            " (10 to 16) is not answered");
            return;
        }
        session.account = name;
        SendLogin(AccountNamed(name), out);
        return;
    }
    if (command == P::kRequestEnterRoom)
    {
        session.seated = true;
        session.playing = false;
        session.table = PeerTable();
        session.timed.clear();
        out.push_back(FromData(P::kServerRoomJoined, RoomJoinedData(m_Content->seat, m_Content->table, 0)));
        return;
    }
    if (command == P::kRequestSceneLoaded)
    {
        if (session.seated && !session.playing)
            StartTable(session, now);
        return;
    }
    if (command == P::kRequestLeaveRoom || command == P::kRequestReturnToLobby)
    {
        session.seated = false;
        session.playing = false;
        session.timed.clear();
        return;
    }
    if (AnswerTable(session, account, message, out, notes) || AnswerAccount(session, account, message, out) ||
        AnswerShop(account, message, out) || AnswerLobby(account, message, out))
        return;
    if (account.models.AnswerBank(message, account.player.gold, out))
        return;
    if (account.models.Answer(message, out))
        return;
    notes.push_back("game mode: the request \"" + command + "\" has no answer");
}

bool PeerGame::AnswerTable(Session& session, Account& account, const ReceivedMessage& message,
                           std::vector<ModelReply>& out, std::vector<std::string>& notes)
{
    const std::string& command = message.command;
    if (command == P::kRequestFire || command == P::kRequestHitFish)
    {
        if (!session.playing)
        {
            notes.push_back("game mode: \"" + command + "\" before the table has loaded is not answered");
            return true;
        }
        session.table.SetGold(account.player.gold);
        std::string problem;
        if (command == P::kRequestFire)
            problem = session.table.OnFire(message.data);
        else if (const std::optional<rapidjson::Document> caught = session.table.OnHit(message.data, problem))
            out.push_back(FromData(P::kServerCatch, *caught));
        account.player.gold = session.table.Gold();
        if (!problem.empty())
            notes.push_back(problem);
        return true;
    }
    if (command == P::kRequestGunUpgrade)
    {
        const int32_t gun = GameInt(message.data, 0) & 0xff;
        int32_t level = GameInt(message.data, 1);
        int32_t& held = account.gunLevels[gun];
        level = level < 0 ? held + 1 : level;
        if (account.player.gold < m_Content->gunUpgradeGold)
        {
            ModelReply refused = Reply(P::kServerResultText);
            PutText(refused, "");
            PutInt(refused, 7);
            out.push_back(std::move(refused));
            return true;
        }
        account.player.gold -= m_Content->gunUpgradeGold;
        held = level;
        if (gun < static_cast<int32_t>(account.player.gunLevels.size()))
            account.player.gunLevels[static_cast<size_t>(gun)] = level;
        ModelReply reply = Reply(P::kServerGunLevel);
        PutInt(reply, gun);
        PutInt(reply, level);
        out.push_back(std::move(reply));
        if (m_Content->gunUpgradeGold != 0)
            out.push_back(GoldReply(account.player.gold));
        return true;
    }
    return false;
}

// The profile, the avatar, the account binding and the daily bonus.
bool PeerGame::AnswerAccount(Session& session, Account& account, const ReceivedMessage& message,
                             std::vector<ModelReply>& out)
{
    const std::string& command = message.command;
    const rapidjson::Value& data = message.data;
    if (command == P::kRequestTextValue)
    {
        const std::string name = GameText(data, 0);
        if (!name.empty() && IsValidUtf8(name))
            account.player.name = name;
        ModelReply reply = Reply(P::kServerProfile);
        PutText(reply, account.player.name);
        PutInt(reply, GameInt(data, 1));
        PutText(reply, account.player.accountName.empty() ? session.account : account.player.accountName);
        out.push_back(std::move(reply));
        return true;
    }
    if (command == P::kRequestValue)
    {
        account.player.avatarId = GameInt(data, 0);
        ModelReply reply = Reply(P::kServerAvatar);
        PutInt(reply, account.player.avatarId);
        out.push_back(std::move(reply));
        return true;
    }
    if (AnswerPhoneAccount(session, account, message, out))
        return true;
    if (command == P::kRequestAccountPair)
    {
        // The account is bound to the name given: a new login data says so.
        const std::string name = GameText(data, 0);
        if (!name.empty() && IsValidUtf8(name))
            account.player.accountName = name;
        account.player.unbound = false;
        account.player.accountKind = 1;
        SendLogin(account, out);
        return true;
    }
    if (command == P::kRequestAccountPair2)
    {
        ModelReply reply = Reply("74");
        PutInt(reply, 2);
        out.push_back(std::move(reply));
        return true;
    }
    if (command == P::kRequestRecord)
    {
        // The daily bonus taken: the record comes back spent, and its gold is paid once.
        const rapidjson::Value* entry = GameElement(data, 0);
        ModelReply reply = Reply(P::kServerPanelRecord);
        rapidjson::Value record(rapidjson::kObjectType);
        auto& a = reply.data.GetAllocator();
        const int32_t id = entry != nullptr && entry->IsObject() && entry->HasMember("id") && (*entry)["id"].IsInt()
                               ? (*entry)["id"].GetInt()
                               : 0;
        record.AddMember("id", id, a);
        record.AddMember("kind", 0, a);
        record.AddMember("value1", 0, a);
        record.AddMember("value2", 0, a);
        AddDataElement(reply.data, P::kTypeSettingEntry, std::move(record));
        out.push_back(std::move(reply));
        if (id == m_Content->bonusId && !account.bonusTaken)
        {
            account.bonusTaken = true;
            account.player.gold += m_Content->bonusGold;
            out.push_back(GoldReply(account.player.gold));
        }
        return true;
    }
    return false;
}

// The phone account: a code request "texts" the tables' code to the number, and a sign-up or a change with that
// number and code binds it. On the start screen the number is an account of its own, in the lobby the account's name.
bool PeerGame::AnswerPhoneAccount(Session& session, Account& account, const ReceivedMessage& message,
                                  std::vector<ModelReply>& out)
{
    const std::string& command = message.command;
    const std::string phone = GameText(message.data, 0);
    if (command == P::kRequestAccountText)
    {
        int32_t result = kCodeSent;
        if (phone.empty() || !IsValidUtf8(phone))
            result = kCodeNotSent;
        for (const auto& [name, other] : m_Accounts)
            if (other.player.accountName == phone && name != session.account)
                result = kPhoneTaken;
        session.codePhone = result == kCodeSent ? phone : "";
        ModelReply reply = Reply("65");
        PutInt(reply, result);
        out.push_back(std::move(reply));
        return true;
    }
    if (command != P::kRequestAccountRegister && command != P::kRequestAccountChange)
        return false;
    const std::string code = GameText(message.data, 2);
    if (phone.empty() || phone != session.codePhone || (!m_Content->phoneCode.empty() && code != m_Content->phoneCode))
    {
        ModelReply refused = Reply(P::kServerResultText);
        PutText(refused, "");
        PutInt(refused, kWrongCode);
        out.push_back(std::move(refused));
        return true;
    }
    session.codePhone.clear();
    if (command == P::kRequestAccountRegister)
        session.account = phone;
    Account& bound = command == P::kRequestAccountRegister ? AccountNamed(phone) : account;
    bound.player.accountName = phone;
    bound.player.unbound = false;
    bound.player.accountKind = 1;
    SendLogin(bound, out);
    return true;
}

// Orders are checked against the account's gold; a paid purchase moves it.
bool PeerGame::AnswerShop(Account& account, const ReceivedMessage& message, std::vector<ModelReply>& out)
{
    const std::string& command = message.command;
    const rapidjson::Value& data = message.data;
    if (command == P::kRequestShopOrder)
    {
        const int32_t product = GameInt(data, 2), payKind = GameInt(data, 3);
        const std::string text = GameText(data, 4);
        const std::optional<PeerModels::ProductTerms> terms = account.models.FindProduct(product);
        const bool tooDear = terms && payKind == kGoldPayKind &&
                             account.player.gold < static_cast<int64_t>(terms->price) * m_Content->shopGoldRate;
        ModelReply reply = Reply("66");
        PutInt(reply, terms && !tooDear ? kOrderTaken : kOrderRefused);
        PutInt(reply, product);
        PutInt(reply, payKind);
        // A taken order's text is the confirmation number the purchase names.
        PutText(reply, IsNumber(text) || text.empty() ? text : "1");
        out.push_back(std::move(reply));
        return true;
    }
    if (command == P::kRequestPurchase)
    {
        const int32_t product = GameInt(data, 1), payKind = GameInt(data, 2);
        const std::optional<PeerModels::ProductTerms> terms = account.models.FindProduct(product);
        if (!terms)
        {
            out.push_back(Reply("66"));
            PutInt(out.back(), kOrderRefused);
            PutInt(out.back(), product);
            PutInt(out.back(), payKind);
            PutText(out.back(), "");
            return true;
        }
        const int64_t cost = payKind == kGoldPayKind ? static_cast<int64_t>(terms->price) * m_Content->shopGoldRate : 0;
        if (account.player.gold < cost)
        {
            ModelReply refused = Reply("66");
            PutInt(refused, kOrderRefused);
            PutInt(refused, product);
            PutInt(refused, payKind);
            PutText(refused, "");
            out.push_back(std::move(refused));
            return true;
        }
        account.player.gold += terms->count - cost;
        out.push_back(GoldReply(account.player.gold));
        return true;
    }
    return false;
}

// The lobby's own loads, the mails' reads and deletions and the bag's sales.
bool PeerGame::AnswerLobby(Account& account, const ReceivedMessage& message, std::vector<ModelReply>& out)
{
    const std::string& command = message.command;
    const rapidjson::Value& data = message.data;
    if (command == P::kRequestPairedListLoad)
    {
        ModelReply points = Reply(P::kServerPlayerValue);
        PutInt(points, kPointsKind);
        PutLong(points, account.models.DrawPoints());
        PutInt(points, 0);
        out.push_back(std::move(points));
        return true;
    }
    if (command == P::kRequestMailRead || command == P::kRequestMailDelete)
    {
        const int32_t id = GameInt(data, 0);
        const bool read = command == P::kRequestMailRead;
        const bool done = read ? account.models.SetMailState(id, kMailRead) : account.models.DeleteMail(id);
        ModelReply reply = Reply("58");
        PutInt(reply, done ? kMailDone : 0);
        PutInt(reply, id);
        PutInt(reply, read ? kMailRead : kMailGone);
        out.push_back(std::move(reply));
        if (!read && done)
        {
            ReceivedMessage list;
            list.command = P::kRequestMailListLoad;
            list.data.SetArray();
            account.models.Answer(list, out);
        }
        return true;
    }
    if (command == P::kRequestBagAction2)
    {
        // A sale: the items go, their worth in gold comes.
        const int32_t item = GameInt(data, 0), count = GameInt(data, 1);
        const int32_t held = account.models.BagCount(item);
        const bool sold = count > 0 && count <= held;
        if (sold)
            account.models.Apply("bag", std::to_string(item) + " " + std::to_string(held - count), out);
        ModelReply reply = Reply("60");
        PutInt(reply, sold ? 1 : 0);
        out.push_back(std::move(reply));
        return true;
    }
    return false;
}

void PeerGame::StartTable(Session& session, Clock::time_point now)
{
    using std::chrono::milliseconds;
    session.playing = true;
    session.start = now;
    session.table.SetCatchRule(true, 0, 0);
    session.nextWave = 0;
    session.waveDue = now + milliseconds(m_Content->waves.empty() ? 0 : m_Content->waves.front().afterMs);
    session.timed.clear();
    for (const GameContent::Guest& guest : m_Content->guests)
    {
        Session::Timed join{now + milliseconds(guest.joinMs), Reply(P::kServerSeatTaken)};
        rapidjson::Value seat(rapidjson::kObjectType), player(rapidjson::kObjectType);
        auto& a = join.reply.data.GetAllocator();
        seat.AddMember("seat", guest.seat, a);
        seat.AddMember("gunId", 0, a);
        seat.AddMember("value2", 0, a);
        player.AddMember("id", 100 + guest.seat, a);
        player.AddMember("gold", guest.gold, a);
        player.AddMember("name", rapidjson::Value(guest.name, a), a);
        player.AddMember("level", 1, a);
        AddDataElement(join.reply.data, P::kTypeSeatData, std::move(seat));
        AddDataElement(join.reply.data, P::kTypePlayerData, std::move(player));
        session.timed.push_back(std::move(join));
        if (guest.fireEveryMs > 0)
        {
            Session::Timed shot{now + milliseconds(guest.joinMs + guest.fireEveryMs), Reply(P::kServerFired)};
            PutInt(shot.reply, guest.seat);
            PutLong(shot.reply, guest.gold);
            PutInt(shot.reply, 0);
            rapidjson::Value bullets(rapidjson::kArrayType), bullet(rapidjson::kObjectType);
            auto& b = shot.reply.data.GetAllocator();
            bullet.AddMember("id", 0, b);
            bullet.AddMember("angle", 30.0f - 20.0f * static_cast<float>(guest.seat), b);
            bullet.AddMember("value", -1, b);
            bullets.PushBack(bullet, b);
            AddDataElement(shot.reply.data, P::kTypeBulletDataArray, std::move(bullets));
            PutInt(shot.reply, 0);
            shot.repeatMs = guest.fireEveryMs;
            if (guest.leaveMs > 0)
                shot.until = now + milliseconds(guest.leaveMs);
            session.timed.push_back(std::move(shot));
        }
        if (guest.leaveMs > 0)
        {
            Session::Timed leave{now + milliseconds(guest.leaveMs), Reply(P::kServerSeatValue)};
            PutInt(leave.reply, guest.seat);
            session.timed.push_back(std::move(leave));
        }
    }
    for (const GameContent::Push& push : m_Content->pushes)
    {
        Session::Timed timed{now + milliseconds(push.atMs), ModelReply()};
        switch (push.kind)
        {
            case GameContent::Push::Kind::kMessage:
            {
                ReceivedMessage message;
                if (!ReadMessageJson(push.text, message).empty())
                    continue;
                timed.reply.command = message.command;
                timed.reply.data.CopyFrom(message.data, timed.reply.data.GetAllocator());
                break;
            }
            case GameContent::Push::Kind::kNotice:
                timed.reply = Reply(P::kServerSceneText);
                PutText(timed.reply, push.text);
                break;
            case GameContent::Push::Kind::kChat:
                timed.reply = Reply(P::kServerChat);
                PutInt(timed.reply, push.seat);
                PutText(timed.reply, "");
                PutText(timed.reply, push.text);
                break;
            case GameContent::Push::Kind::kFormation:
            case GameContent::Push::Kind::kFormationEnd:
            {
                const bool end = push.kind == GameContent::Push::Kind::kFormationEnd;
                timed.reply = Reply(P::kServerPlayerValue);
                PutInt(timed.reply, end ? 10 : 9);
                PutLong(timed.reply, end ? 0 : push.seat);
                PutInt(timed.reply, end ? 0 : push.value);
                break;
            }
        }
        session.timed.push_back(std::move(timed));
    }
    std::stable_sort(session.timed.begin(), session.timed.end(),
                     [](const Session::Timed& a, const Session::Timed& b) { return a.due < b.due; });
}

void PeerGame::SendWave(Session& session, std::vector<Outgoing>& out, int connection)
{
    const GameContent::Wave& wave = m_Content->waves[session.nextWave];
    for (FishRecord fish : wave.fish)
    {
        fish.id = (fish.id + session.fishIdBase) % kFishIds;
        session.table.RememberFish(fish);
        out.push_back({connection, FromData(P::kServerFishSpawn, FishSpawnData(fish))});
    }
    if (++session.nextWave == m_Content->waves.size())
    {
        // The waves go round again, with fresh fish ids.
        session.nextWave = 0;
        session.fishIdBase = (session.fishIdBase + kRoundIdStep) % kFishIds;
    }
    session.waveDue += std::chrono::milliseconds(m_Content->waves[session.nextWave].afterMs);
}

void PeerGame::TakeDue(Clock::time_point now, std::vector<Outgoing>& out)
{
    for (auto& [connection, session] : m_Sessions)
    {
        if (!session.playing)
            continue;
        // A wave with no wait after it would spin: at most one round of waves per call.
        for (size_t sent = 0; !m_Content->waves.empty() && session.waveDue <= now && sent < m_Content->waves.size(); ++sent)
            SendWave(session, out, connection);
        std::vector<Session::Timed> again;
        size_t taken = 0;
        for (; taken < session.timed.size() && session.timed[taken].due <= now; ++taken)
        {
            Session::Timed& timed = session.timed[taken];
            if (timed.repeatMs > 0 && timed.due >= timed.until)
                continue;
            ModelReply reply;
            reply.command = timed.reply.command;
            reply.data.CopyFrom(timed.reply.data, reply.data.GetAllocator());
            if (reply.command == P::kServerFired)
            {
                // Each shot its own bullet id.
                rapidjson::Value& bullets = reply.data[3].MemberBegin()->value;
                bullets[0]["id"].SetInt(++session.guestBullet);
            }
            out.push_back({connection, std::move(reply)});
            if (timed.repeatMs > 0)
            {
                // Shots missed while nobody looked are not made up.
                Session::Timed next{timed.due + std::chrono::milliseconds(timed.repeatMs), ModelReply()};
                while (next.due <= now)
                    next.due += std::chrono::milliseconds(timed.repeatMs);
                if (next.due >= timed.until)
                    continue;
                next.reply.command = timed.reply.command;
                next.reply.data.CopyFrom(timed.reply.data, next.reply.data.GetAllocator());
                next.repeatMs = timed.repeatMs;
                next.until = timed.until;
                again.push_back(std::move(next));
            }
        }
        session.timed.erase(session.timed.begin(), session.timed.begin() + static_cast<std::ptrdiff_t>(taken));
        for (Session::Timed& next : again)
        {
            const auto at = std::upper_bound(session.timed.begin(), session.timed.end(), next.due,
                                             [](Clock::time_point due, const Session::Timed& t) { return due < t.due; });
            session.timed.insert(at, std::move(next));
        }
    }
}

PeerGame::Clock::time_point PeerGame::NextDue() const
{
    Clock::time_point next = Clock::time_point::max();
    for (const auto& [connection, session] : m_Sessions)
    {
        if (!session.playing)
            continue;
        if (!m_Content->waves.empty())
            next = std::min(next, session.waveDue);
        if (!session.timed.empty())
            next = std::min(next, session.timed.front().due);
    }
    return next;
}
} // namespace GameServerPeer
