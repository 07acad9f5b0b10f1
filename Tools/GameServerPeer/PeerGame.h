#pragma once
// The peer's game mode: instead of a script it answers every request the game makes, in any order and any number
// of times, from the content tables, and keeps each account's state for the run (gold, items, mails, the bank, the
// draw's points, the seat). A seated connection's table plays by itself once the table has loaded: fish in waves,
// catches paid, other seats joining, firing and leaving, formations, notices and other seats' chat lines.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Tools/GameServerPeer/PeerGameContent.h"
#include "Tools/GameServerPeer/PeerModels.h"
#include "Tools/GameServerPeer/PeerScript.h"
#include "Tools/GameServerPeer/PeerTable.h"

namespace GameServerPeer
{
class PeerGame
{
public:
    using Clock = std::chrono::steady_clock;
    // A message for one connection.
    struct Outgoing
    {
        int connection = 0;
        ModelReply reply;
    };

    explicit PeerGame(std::shared_ptr<const GameContent> content);

    // The answers to one request of a connection (none for a request that needs none). Problems with a request
    // (a hit on no known fish, say) are added to notes, one line each.
    void OnRequest(int connection, const ReceivedMessage& message, Clock::time_point now, std::vector<ModelReply>& out,
                   std::vector<std::string>& notes);
    void OnClosed(int connection);
    // The table pushes now due, and when the next one is (the far future when none waits).
    void TakeDue(Clock::time_point now, std::vector<Outgoing>& out);
    Clock::time_point NextDue() const;

    // An account's gold, for tests; -1 when the peer has not made that account.
    int64_t GoldOf(const std::string& account) const;

private:
    struct Account
    {
        LoginPlayer player;
        PeerModels models;
        bool bonusTaken = false;
        std::map<int32_t, int32_t> gunLevels;
    };
    struct Session
    {
        std::string account;
        std::string codePhone; // the phone number the last code request named (a phone account's sign-up needs it)
        bool seated = false;
        bool playing = false; // the table has loaded: the pushes run
        PeerTable table;
        Clock::time_point start;
        size_t nextWave = 0;
        Clock::time_point waveDue;
        int32_t fishIdBase = 0; // every round of waves gets fresh fish ids
        // What comes when: the guests' joins, shots and leaves and the timed pushes, in due order.
        struct Timed
        {
            Clock::time_point due;
            ModelReply reply;
            int64_t repeatMs = 0; // a guest's shots repeat until it leaves
            Clock::time_point until = Clock::time_point::max();
        };
        std::vector<Timed> timed;
        int32_t guestBullet = 0;
    };

    Account& AccountNamed(const std::string& name);
    Session& SessionOf(int connection);
    void SendLogin(Account& account, std::vector<ModelReply>& out);
    void StartTable(Session& session, Clock::time_point now);
    void SendWave(Session& session, std::vector<Outgoing>& out, int connection);
    bool AnswerAccount(Session& session, Account& account, const ReceivedMessage& message, std::vector<ModelReply>& out);
    bool AnswerPhoneAccount(Session& session, Account& account, const ReceivedMessage& message, std::vector<ModelReply>& out);
    bool AnswerShop(Account& account, const ReceivedMessage& message, std::vector<ModelReply>& out);
    bool AnswerTable(Session& session, Account& account, const ReceivedMessage& message, std::vector<ModelReply>& out,
                     std::vector<std::string>& notes);
    bool AnswerLobby(Account& account, const ReceivedMessage& message, std::vector<ModelReply>& out);

    std::shared_ptr<const GameContent> m_Content;
    std::map<std::string, Account> m_Accounts;
    std::map<int, Session> m_Sessions;
    int32_t m_NextPlayerId = 1;
};
} // namespace GameServerPeer
