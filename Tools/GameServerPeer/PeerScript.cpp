#include "Tools/GameServerPeer/PeerScript.h"

#include <climits>
#include <initializer_list>

#include <rapidjson/stream.h>

#include "Game/Net/ProtocolTexts.h"
#include "Tools/GameServerPeer/PeerModels.h"
#include "Tools/GameServerPeer/PeerText.h"

namespace GameServerPeer
{
namespace
{
constexpr int64_t kMaxMilliseconds = 24LL * 60 * 60 * 1000;

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && (IsSpace(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Splits off the first word; the rest keeps its text after the separating white space.
std::string_view TakeWord(std::string_view& text)
{
    text = TrimLeft(text);
    size_t end = 0;
    while (end < text.size() && !IsSpace(text[end]))
        ++end;
    const std::string_view word = text.substr(0, end);
    text = TrimLeft(text.substr(end));
    return word;
}

// Parses one JSON value at the start of text (which must end with a NUL in memory, as the text
// of a std::string does); gives the number of characters it took, or 0 on failure.
size_t ParseJsonPrefix(const char* text, rapidjson::Document& value)
{
    if (JsonNestingDepth(text) > kMaxJsonNesting)
        return 0;
    rapidjson::StringStream stream(text);
    value.ParseStream<rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseFullPrecisionFlag>(stream);
    if (value.HasParseError())
        return 0;
    return stream.Tell();
}

std::string ParseElements(const std::string& rest, bool forExpect, std::vector<ScriptElement>& elements)
{
    size_t at = 0;
    while (true)
    {
        while (at < rest.size() && IsSpace(rest[at]))
            ++at;
        if (at == rest.size())
            return {};
        if (!elements.empty() && elements.back().kind == ScriptElement::Kind::kRest)
            return "\"...\" must be the last element";
        ScriptElement element;
        size_t end = at;
        while (end < rest.size() && !IsSpace(rest[end]))
            ++end;
        const std::string_view word(rest.data() + at, end - at);
        if (rest[at] == '{')
        {
            const size_t taken = ParseJsonPrefix(rest.c_str() + at, element.element);
            if (taken == 0 || !element.element.IsObject())
                return "a raw element must be one JSON object";
            end = at + taken;
        }
        else if (word == "null")
        {
            element.element.SetObject();
            element.element.AddMember("null", rapidjson::Value(), element.element.GetAllocator());
        }
        else if (word == "*" || word == "...")
        {
            if (!forExpect)
                return "\"" + std::string(word) + "\" is only for expectations";
            element.kind = word == "*" ? ScriptElement::Kind::kAny : ScriptElement::Kind::kRest;
        }
        else
        {
            const size_t colon = rest.find(':', at);
            if (colon == std::string::npos || colon >= end || colon == at)
                return "an element is TAG:VALUE, null, or a raw JSON object, not \"" + std::string(word) + "\"";
            element.tag = rest.substr(at, colon - at);
            const size_t valueStart = colon + 1;
            if (forExpect && end == valueStart + 1 && rest[valueStart] == '*')
                element.kind = ScriptElement::Kind::kAnyWithTag;
            else
            {
                rapidjson::Document value;
                const size_t taken = valueStart < rest.size() ? ParseJsonPrefix(rest.c_str() + valueStart, value) : 0;
                if (taken == 0)
                    return "the value of \"" + element.tag + "\" is not a JSON value";
                end = valueStart + taken;
                auto& allocator = element.element.GetAllocator();
                element.element.SetObject();
                element.element.AddMember(rapidjson::Value(element.tag, allocator),
                                          rapidjson::Value(value, allocator), allocator);
            }
        }
        if (end < rest.size() && !IsSpace(rest[end]))
            return "elements are separated by white space";
        elements.push_back(std::move(element));
        at = end;
    }
}

bool ParseMilliseconds(std::string_view& rest, int64_t& value)
{
    const std::optional<int64_t> number = ParseInteger(TakeWord(rest), 0, kMaxMilliseconds);
    if (!number || !rest.empty())
        return false;
    value = *number;
    return true;
}

std::string ParseSend(std::string_view verb, std::string_view rest, ScriptStep& step)
{
    step.kind = ScriptStep::Kind::kSend;
    if (verb == "send")
    {
        step.payload = ScriptStep::Payload::kMessage;
        step.command = TakeWord(rest);
        if (step.command.empty())
            return "send needs a command";
        std::string error = ParseElements(std::string(rest), false, step.elements);
        if (!error.empty())
            return error;
        rapidjson::Document data;
        data.SetArray();
        for (const ScriptElement& element : step.elements)
            data.PushBack(rapidjson::Value(element.element, data.GetAllocator()), data.GetAllocator());
        step.text = WriteMessageJson(step.command, data);
        return {};
    }
    if (verb == "send-json" || verb == "send-body")
    {
        step.payload = verb == "send-json" ? ScriptStep::Payload::kJson : ScriptStep::Payload::kBody;
        step.text = rest;
        return {};
    }
    if (verb == "send-raw")
    {
        step.payload = ScriptStep::Payload::kRaw;
        const std::optional<std::string> bytes = ParseHex(rest);
        if (!bytes || bytes->empty())
            return "send-raw needs hexadecimal bytes";
        step.text = *bytes;
        return {};
    }
    if (verb == "send-length")
    {
        step.payload = ScriptStep::Payload::kLength;
        const std::optional<int64_t> length = ParseInteger(TakeWord(rest), INT32_MIN, INT32_MAX);
        if (!length || !rest.empty())
            return "send-length needs one 32-bit length";
        step.number = *length;
        return {};
    }
    return "unknown directive \"" + std::string(verb) + "\"";
}

// A message step whose data is built here rather than written out in the script.
void SetMessage(ScriptStep& step, ScriptStep::Kind kind, const char* command, const rapidjson::Document& data)
{
    step.kind = kind;
    step.payload = ScriptStep::Payload::kMessage;
    step.command = command;
    step.text = WriteMessageJson(command, data);
}

void AddIntArray(rapidjson::Document& data, std::initializer_list<int> values)
{
    rapidjson::Value array(rapidjson::kArrayType);
    for (const int value : values)
        array.PushBack(value, data.GetAllocator());
    AddDataElement(data, ProtocolTexts::kTagIntArray, std::move(array));
}

// "login NAME GOLD": the login data of a player with every gun at level 0.
std::string ParseLogin(std::string_view rest, ScriptStep& step)
{
    const std::string name(TakeWord(rest));
    const std::optional<int64_t> gold = ParseInteger(TakeWord(rest), INT64_MIN, INT64_MAX);
    if (name.empty() || !gold || !rest.empty() || !IsValidUtf8(name))
        return "login needs a name and a 64-bit gold balance";
    step.number = *gold;
    SetMessage(step, ScriptStep::Kind::kLogin, ProtocolTexts::kServerLogin, LoginData({name, *gold}));
    return {};
}

// "seat SEAT [TABLE] [EVENT-MS]": the room joined at that seat with gun 0, no other players, and the length of the
// room's announced event (0: none).
std::string ParseSeat(std::string_view rest, ScriptStep& step)
{
    const std::optional<int64_t> seat = ParseInteger(TakeWord(rest), 0, 3);
    std::optional<int64_t> table = 1;
    std::optional<int64_t> eventMs = 0;
    if (!rest.empty())
        table = ParseInteger(TakeWord(rest), 0, INT32_MAX);
    if (!rest.empty())
        eventMs = ParseInteger(TakeWord(rest), INT32_MIN, INT32_MAX);
    if (!seat || !table || !eventMs || !rest.empty())
        return "seat needs a seat from 0 to 3 and may name a table and an event length in milliseconds";
    step.number = *seat;
    SetMessage(step, ScriptStep::Kind::kSeat, ProtocolTexts::kServerRoomJoined,
               RoomJoinedData(static_cast<int32_t>(*seat), static_cast<int32_t>(*table), static_cast<int32_t>(*eventMs)));
    return {};
}

// "event KIND VALUE" and "event-end": the player value message's scene event kinds (9: an event of KIND with its
// VALUE, 10: the end).
std::string ParseSceneEvent(std::string_view rest, ScriptStep& step, bool end)
{
    constexpr int32_t kEventStart = 9, kEventEnd = 10;
    std::optional<int64_t> kind = 0, value = 0;
    if (!end)
    {
        kind = ParseInteger(TakeWord(rest), 0, 255);
        value = ParseInteger(TakeWord(rest), INT32_MIN, INT32_MAX);
    }
    if (!kind || !value || !rest.empty())
        return end ? "event-end takes nothing more" : "event needs a KIND (0..255) and a VALUE";
    rapidjson::Document data(rapidjson::kArrayType);
    AddDataElement(data, ProtocolTexts::kTagInt, rapidjson::Value(end ? kEventEnd : kEventStart));
    AddDataElement(data, ProtocolTexts::kTagLong, rapidjson::Value(static_cast<int64_t>(*kind)));
    AddDataElement(data, ProtocolTexts::kTagInt, rapidjson::Value(static_cast<int32_t>(*value)));
    SetMessage(step, ScriptStep::Kind::kSend, ProtocolTexts::kServerPlayerValue, data);
    return {};
}

// "fish ID KIND REAL-KIND MULTIPLIER PATH COUNT DROP", in the order of the spawn message.
std::string ParseFish(std::string_view rest, ScriptStep& step)
{
    struct Field
    {
        int32_t FishRecord::*member;
        int64_t minimum;
        int64_t maximum;
    };
    static constexpr Field kFields[] = {
        {&FishRecord::id, 0, PeerTable::kMaxFishId}, {&FishRecord::kind, 0, 255},
        {&FishRecord::realKind, INT32_MIN, INT32_MAX}, {&FishRecord::multiplier, INT32_MIN, INT32_MAX},
        {&FishRecord::path, 0, 255},                   {&FishRecord::count, 0, 255},
        {&FishRecord::dropCode, INT32_MIN, INT32_MAX},
    };
    for (const Field& field : kFields)
    {
        const std::optional<int64_t> value = ParseInteger(TakeWord(rest), field.minimum, field.maximum);
        if (!value)
            return "fish needs ID (0..9999) KIND (0..255) REAL-KIND MULTIPLIER PATH (0..255) COUNT (0..255) DROP";
        step.fish.*field.member = static_cast<int32_t>(*value);
    }
    if (!rest.empty())
        return "fish takes seven numbers";
    SetMessage(step, ScriptStep::Kind::kFish, ProtocolTexts::kServerFishSpawn, FishSpawnData(step.fish));
    return {};
}

// "catch AMOUNT-A AMOUNT-B" or "catch off".
std::string ParseCatch(std::string_view rest, ScriptStep& step)
{
    step.kind = ScriptStep::Kind::kCatch;
    if (rest == "off")
    {
        step.on = false;
        return {};
    }
    const std::optional<int64_t> amountA = ParseInteger(TakeWord(rest), INT32_MIN, INT32_MAX);
    const std::optional<int64_t> amountB = ParseInteger(TakeWord(rest), INT32_MIN, INT32_MAX);
    if (!amountA || !amountB || !rest.empty())
        return "catch needs two plate amounts, or off";
    step.amountA = static_cast<int32_t>(*amountA);
    step.amountB = static_cast<int32_t>(*amountB);
    return {};
}

// Reads the modifiers in front of a send verb; gives the verb.
std::string_view ParseModifiers(std::string_view word, std::string_view& rest, ScriptStep& step, std::string& error)
{
    while (true)
    {
        if (word == "bytewise")
            step.bytewise = true;
        else if (word == "wrong-key")
            step.wrongKey = true;
        else if (word == "split")
        {
            const std::optional<int64_t> count = ParseInteger(TakeWord(rest), 0, INT32_MAX);
            if (!count)
            {
                error = "split needs a byte count";
                return {};
            }
            step.split = *count;
        }
        else
            return word;
        word = TakeWord(rest);
    }
}

std::string ParseLine(std::string_view line, ScriptStep& step)
{
    std::string_view rest = line;
    const std::string_view word = TakeWord(rest);
    // Directives that take nothing, or one time in milliseconds.
    struct Simple
    {
        const char* word;
        ScriptStep::Kind kind;
        bool timed;
    };
    static constexpr Simple kSimple[] = {
        {"batch", ScriptStep::Kind::kBatchBegin, false},      {"end-batch", ScriptStep::Kind::kBatchEnd, false},
        {"flush", ScriptStep::Kind::kFlush, false},           {"close", ScriptStep::Kind::kClose, false},
        {"wait", ScriptStep::Kind::kWait, true},              {"expect-timeout", ScriptStep::Kind::kExpectTimeout, true},
        {"expect-none", ScriptStep::Kind::kExpectNone, true}, {"expect-close", ScriptStep::Kind::kExpectClose, true},
        {"silence", ScriptStep::Kind::kSilence, true},        {"accept", ScriptStep::Kind::kAccept, true},
        {"expect-catch", ScriptStep::Kind::kExpectCatch, true},
    };
    for (const Simple& simple : kSimple)
    {
        if (word != simple.word)
            continue;
        step.kind = simple.kind;
        if (simple.timed)
            return ParseMilliseconds(rest, step.number) ? std::string()
                                                        : std::string(word) + " needs one time in milliseconds";
        return rest.empty() ? std::string() : std::string(word) + " takes nothing more";
    }
    if (word == "expect")
    {
        step.kind = ScriptStep::Kind::kExpect;
        step.command = TakeWord(rest);
        if (step.command.empty())
            return "expect needs a command";
        return ParseElements(std::string(rest), true, step.elements);
    }
    if (word == "login")
        return ParseLogin(rest, step);
    if (word == "seat")
        return ParseSeat(rest, step);
    if (word == "fish")
        return ParseFish(rest, step);
    if (word == "event" || word == "event-end")
        return ParseSceneEvent(rest, step, word == "event-end");
    if (word == "catch")
        return ParseCatch(rest, step);
    if (PeerModels::IsDirective(word))
    {
        // Checked on a scratch model: the line is applied again when the script plays it.
        step.kind = ScriptStep::Kind::kModel;
        step.command = word;
        step.text = rest;
        PeerModels scratch;
        std::vector<ModelReply> ignored;
        return scratch.Apply(word, rest, ignored);
    }
    if (word == "channel-login")
    {
        step.kind = ScriptStep::Kind::kChannelLogin;
        const std::string_view value = TakeWord(rest);
        if ((value != "on" && value != "off") || !rest.empty())
            return "channel-login is on or off";
        step.on = value == "on";
        return {};
    }
    if (word == "heartbeats")
    {
        step.kind = ScriptStep::Kind::kHeartbeats;
        const std::string_view value = TakeWord(rest);
        if ((value != "on" && value != "off") || !rest.empty())
            return "heartbeats is on or off";
        step.on = value == "on";
        return {};
    }
    if (word == "session")
    {
        step.kind = ScriptStep::Kind::kSession;
        if (!ParseSessionMode(TakeWord(rest), step.session.mode))
            return "session is accept, refuse [TEXT], close or none";
        if (step.session.mode == SessionMode::kRefuse)
            step.session.refuseText = rest;
        else if (!rest.empty())
            return "only a refusal takes a text";
        return {};
    }

    std::string error;
    const std::string_view verb = ParseModifiers(word, rest, step, error);
    if (!error.empty())
        return error;
    error = ParseSend(verb, rest, step);
    if (!error.empty())
        return error;
    if (step.wrongKey && step.payload != ScriptStep::Payload::kMessage && step.payload != ScriptStep::Payload::kJson)
        return "wrong-key applies to send and send-json only";
    if (step.bytewise && step.split >= 0)
        return "bytewise and split do not combine";
    return {};
}
} // namespace

rapidjson::Document LoginData(const LoginPlayer& player)
{
    rapidjson::Document data(rapidjson::kArrayType);
    auto& allocator = data.GetAllocator();
    const std::string& accountName = player.accountName.empty() && !player.unbound ? player.name : player.accountName;
    rapidjson::Value record(rapidjson::kObjectType);
    record.AddMember("id", player.id, allocator);
    record.AddMember("gold", player.gold, allocator);
    record.AddMember("name", rapidjson::Value(player.name, allocator), allocator);
    record.AddMember("level", 1, allocator);
    record.AddMember("accountName", rapidjson::Value(accountName, allocator), allocator);
    if (player.avatarId != 0)
        record.AddMember("avatarId", player.avatarId, allocator);
    AddDataElement(data, ProtocolTexts::kTypePlayerData, std::move(record));
    rapidjson::Value guns(rapidjson::kArrayType);
    for (const int32_t level : player.gunLevels)
        guns.PushBack(level, allocator);
    AddDataElement(data, ProtocolTexts::kTagIntArray, std::move(guns));
    AddDataElement(data, ProtocolTexts::kTagInt, rapidjson::Value(0)); // stage
    AddDataElement(data, ProtocolTexts::kTagInt, rapidjson::Value(0)); // seconds spent in it
    AddDataElement(data, ProtocolTexts::kTypeSettingEntryArray, rapidjson::Value(rapidjson::kArrayType));
    AddIntArray(data, {0, 0, 0, 0});
    AddDataElement(data, ProtocolTexts::kTagNull, rapidjson::Value());
    AddDataElement(data, ProtocolTexts::kTagInt, rapidjson::Value(player.accountKind));
    for (int i = 0; i < 3; ++i)
        AddDataElement(data, ProtocolTexts::kTagInt, rapidjson::Value(0)); // three values
    AddDataElement(data, ProtocolTexts::kTagString, rapidjson::Value(player.name, allocator));
    AddDataElement(data, ProtocolTexts::kTagInt, rapidjson::Value(player.clientMode));
    return data;
}

rapidjson::Document RoomJoinedData(int32_t seat, int32_t table, int32_t eventMs)
{
    rapidjson::Document data(rapidjson::kArrayType);
    auto& allocator = data.GetAllocator();
    AddDataElement(data, ProtocolTexts::kTagInt, rapidjson::Value(table));
    rapidjson::Value mySeat(rapidjson::kObjectType);
    mySeat.AddMember("seat", seat, allocator);
    mySeat.AddMember("gunId", 0, allocator);
    mySeat.AddMember("value2", 0, allocator);
    AddDataElement(data, ProtocolTexts::kTypeSeatData, std::move(mySeat));
    AddDataElement(data, ProtocolTexts::kTagNull, rapidjson::Value()); // the other seats
    AddDataElement(data, ProtocolTexts::kTagNull, rapidjson::Value()); // their players
    AddDataElement(data, ProtocolTexts::kTagInt, rapidjson::Value(eventMs));
    return data;
}

bool ParseSessionMode(std::string_view word, SessionMode& mode)
{
    if (word == "accept")
        mode = SessionMode::kAccept;
    else if (word == "refuse")
        mode = SessionMode::kRefuse;
    else if (word == "close")
        mode = SessionMode::kClose;
    else if (word == "none")
        mode = SessionMode::kNone;
    else
        return false;
    return true;
}

std::string ParseScript(std::string_view text, Script& script)
{
    script.steps.clear();
    bool inBatch = false;
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0)
    {
        ++lineNumber;
        const size_t end = text.find('\n');
        const std::string_view line = TrimRight(TrimLeft(text.substr(0, end)));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        ScriptStep step;
        step.line = lineNumber;
        std::string error = ParseLine(line, step);
        if (error.empty())
        {
            const bool sendLike = step.kind == ScriptStep::Kind::kSend || step.kind == ScriptStep::Kind::kFlush;
            if (step.kind == ScriptStep::Kind::kBatchBegin && inBatch)
                error = "a batch cannot hold another batch";
            else if (step.kind == ScriptStep::Kind::kBatchEnd && !inBatch)
                error = "end-batch without batch";
            else if (inBatch && step.kind != ScriptStep::Kind::kBatchEnd && !sendLike)
                error = "a batch holds only sends and flush";
            else if (inBatch && step.bytewise)
                error = "bytewise cannot go into a batch";
        }
        if (!error.empty())
            return "line " + std::to_string(lineNumber) + ": " + error;
        if (step.kind == ScriptStep::Kind::kBatchBegin)
            inBatch = true;
        else if (step.kind == ScriptStep::Kind::kBatchEnd)
            inBatch = false;
        script.steps.push_back(std::move(step));
    }
    if (inBatch)
        return "line " + std::to_string(lineNumber) + ": the batch is not closed with end-batch";
    return {};
}

bool ElementsMatch(const std::vector<ScriptElement>& expected, const rapidjson::Value& data)
{
    const rapidjson::SizeType count = data.IsArray() ? data.Size() : 0;
    rapidjson::SizeType index = 0;
    for (const ScriptElement& element : expected)
    {
        if (element.kind == ScriptElement::Kind::kRest)
            return true;
        if (index >= count)
            return false;
        const rapidjson::Value& received = data[index++];
        switch (element.kind)
        {
            case ScriptElement::Kind::kAny: break;
            case ScriptElement::Kind::kAnyWithTag:
                if (!received.IsObject() || received.MemberCount() == 0 ||
                    element.tag != received.MemberBegin()->name.GetString())
                    return false;
                break;
            case ScriptElement::Kind::kValue:
                if (received != element.element)
                    return false;
                break;
            case ScriptElement::Kind::kRest: break;
        }
    }
    return index == count;
}

std::string DescribeElements(const std::vector<ScriptElement>& elements)
{
    std::string text = "[";
    for (const ScriptElement& element : elements)
    {
        if (text.size() > 1)
            text += ", ";
        switch (element.kind)
        {
            case ScriptElement::Kind::kValue: text += JsonText(element.element); break;
            case ScriptElement::Kind::kAny: text += "*"; break;
            case ScriptElement::Kind::kAnyWithTag: text += element.tag + ":*"; break;
            case ScriptElement::Kind::kRest: text += "..."; break;
        }
    }
    return text + "]";
}
} // namespace GameServerPeer
