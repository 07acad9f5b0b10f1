#pragma once
// Fixture scripts: what the peer sends, waits for and expects on its scripted connection, one
// directive per line (the format is described in README.md beside this file).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Tools/GameServerPeer/PeerCodec.h"
#include "Tools/GameServerPeer/PeerTable.h"

namespace GameServerPeer
{
enum class SessionMode
{
    kAccept, // reply naming the redirect listener
    kRefuse, // reply refusing, with a text, then close
    kClose,  // reply closing, then close
    kNone,   // no reply: the command goes to the script's expectations
};

struct SessionSetting
{
    SessionMode mode = SessionMode::kAccept;
    std::string refuseText;
};

// "accept", "close", "none" or "refuse"; false for anything else.
bool ParseSessionMode(std::string_view word, SessionMode& mode);

// One data element of a send or an expectation.
struct ScriptElement
{
    enum class Kind
    {
        kValue,      // this exact element
        kAny,        // "*": any one element
        kAnyWithTag, // "TAG:*": any element whose first member is TAG
        kRest,       // "...": any further elements (last only)
    };
    Kind kind = Kind::kValue;
    std::string tag;
    rapidjson::Document element; // for kValue: the whole one-member object (or the raw element)
};

struct ScriptStep
{
    enum class Kind
    {
        kSend,
        kBatchBegin,
        kBatchEnd,
        kFlush,
        kWait,
        kExpect,
        kExpectTimeout,
        kExpectNone,
        kExpectClose,
        kHeartbeats,
        kSilence,
        kSession,
        kClose,
        kAccept,
        // The table: sends that the peer also remembers, and its catch answers.
        kLogin,       // login data; the gold becomes the table's balance
        kSeat,        // the room joined, at a seat
        kFish,        // a fish spawn, remembered for hit reports
        kCatch,       // the catch rule on (with plate amounts) or off
        kExpectCatch, // a catch not yet expected was paid
        kChannelLogin, // the login data answers the channel sign-in (on) instead of going out at once
        // The feature models: a set-up directive (its word in command, the rest in text).
        kModel,
    };
    // What a send puts on the wire.
    enum class Payload
    {
        kMessage, // JSON text of a command and elements, encrypted, framed
        kJson,    // the given JSON text, encrypted, framed
        kBody,    // the given text as the frame body, not encrypted
        kRaw,     // the given bytes as they are
        kLength,  // a bare 4-byte length header
    };

    int line = 0;
    Kind kind = Kind::kSend;
    Payload payload = Payload::kMessage;
    std::string text; // JSON text, body text or raw bytes
    std::string command;
    std::vector<ScriptElement> elements;
    int64_t number = 0; // milliseconds, or the length of a bare header
    bool bytewise = false;
    bool wrongKey = false;
    int64_t split = -1; // bytes written now; the rest waits for "flush"
    bool on = true;
    SessionSetting session;
    FishRecord fish;
    int32_t amountA = 0; // plate amounts of the catch rule
    int32_t amountB = 0;
};

struct Script
{
    std::vector<ScriptStep> steps;
};

// The sign-in's player as the login data (1) names it.
struct LoginPlayer
{
    std::string name;
    int64_t gold = 0;
    std::string accountName; // empty: the name, unless unbound
    bool unbound = false;    // no account is bound: the login names none
    int32_t avatarId = 0;
    int32_t accountKind = 0; // 1: a bound account
    int32_t clientMode = 0;
    int32_t id = 1;
    std::vector<int32_t> gunLevels = {0, 0, 0, 0, 0}; // -1: a gun not owned
};
// The login data of a player with every gun at level 0.
rapidjson::Document LoginData(const LoginPlayer& player);
// The room joined at a seat of a table with gun 0, no other players and an announced event of eventMs (0: none).
rapidjson::Document RoomJoinedData(int32_t seat, int32_t table, int32_t eventMs);

// Parses a whole script. Gives an empty text on success, else "line N: reason".
std::string ParseScript(std::string_view text, Script& script);

// Whether received data elements meet an expectation's elements.
bool ElementsMatch(const std::vector<ScriptElement>& expected, const rapidjson::Value& data);
// The elements as they read in a script, for reports.
std::string DescribeElements(const std::vector<ScriptElement>& elements);
} // namespace GameServerPeer
