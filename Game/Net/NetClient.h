#pragma once
// NetClient: the game's one TCP connection to a game server. A new client is made for every
// connection attempt and lives until that connection ends; it is never reconnected. It owns two
// threads: the connect thread, which resolves the host, connects and then becomes the receive
// loop (frame reassembly, decoding, dispatch), and the heartbeat thread, which sends heartbeats
// and closes the connection when the server stops answering or the application stays paused too
// long. The main thread sends requests with Send. Everything that reaches the game goes through
// the client's MessageQueue; connection events arrive there as status messages (PostStatus).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/Net/MessageQueue.h"
#include "Game/Net/MessageTable.h"

class GameRequest;
namespace System::Net::Sockets
{
class Socket;
}
namespace System::Threading
{
class Thread;
class ManualResetEvent;
} // namespace System::Threading

enum ConnectionState : int32_t
{
    kConnectionIdle = 0,
    kConnectionConnected = 1,
    kConnectionLost = 2,
    kConnectionEndedByServer = 3,
};

class NetClient : public System::Object
{
    ORVEL_CLASS(NetClient)
public:
    static constexpr int64_t HeartbeatReplyTimeoutMs = 20000;
    static constexpr int64_t HeartbeatIntervalMs = 5000;
    static constexpr int64_t PauseTimeoutMs = 180000;
    static constexpr int64_t ConnectTimeoutMs = 10000;
    static constexpr int32_t ReadSize = 1024;
    static constexpr int32_t SendRepeatWindowMs = 500;
    static constexpr int32_t HeartbeatTurnMs = 10;
    static constexpr int64_t DefaultMaxFrameLength = 1024 * 1024;

    // Fields; those written by one thread and read by another go through Load and Store.
    ORVEL_DECLARE_FIELD_WITH(host, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(port, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(owner, (.Private()), managed::Ref<GameRequest>);
    ORVEL_DECLARE_FIELD_WITH(queue, (.Private()), managed::Ref<MessageQueue>);
    ORVEL_DECLARE_FIELD_WITH(socket, (.Private()), managed::Ref<System::Net::Sockets::Socket>);  // under fieldLock
    ORVEL_DECLARE_FIELD_WITH(lastHeartbeatReplyMs, (.Private()), int64_t);
    ORVEL_DECLARE_FIELD_WITH(lastHeartbeatMs, (.Private()), int64_t);
    ORVEL_DECLARE_FIELD_WITH(pauseStartMs, (.Private()), int64_t);
    ORVEL_DECLARE_FIELD_WITH(heartbeatThread, (.Private()), managed::Ref<System::Threading::Thread>);  // under fieldLock
    ORVEL_DECLARE_FIELD_WITH(connectThread, (.Private()), managed::Ref<System::Threading::Thread>);
    ORVEL_DECLARE_FIELD_WITH(state, (.Private()), int32_t);  // ConnectionState
    ORVEL_DECLARE_FIELD_WITH(ready, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(token, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(paused, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(lastCommand, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(lastSendTime, (.Private()), int64_t);  // clock milliseconds of lastCommand
    ORVEL_DECLARE_FIELD_WITH(connectDone, (.Private()), managed::Ref<System::Threading::ManualResetEvent>);
    // The stop request of the current heartbeat thread, and the lock of the fields that Close
    // and the threads swap.
    ORVEL_DECLARE_FIELD_WITH(heartbeatStop, (.Private()), managed::Ref<System::Threading::ManualResetEvent>);
    ORVEL_DECLARE_FIELD_WITH(fieldLock, (.Private()), managed::Ref<System::Object>);
    ORVEL_DECLARE_FIELD_WITH(closeRequested, (.Private()), bool);  // under fieldLock: Close came before the socket or the heartbeat thread

    // Sets the client up and starts its connect thread. Raises what AppConfig.GetServerConfig
    // raises (then no thread is started).
    void Ctor(GameRequest* owner, MessageQueue* queue, System::String* token, System::String* host, int32_t port);
    ORVEL_EXPOSE_CONSTRUCTOR(GameRequest*, MessageQueue*, System::String*, System::String*, int32_t);

    // True when the frame was written completely; false when the repeat check refused it, when
    // there is no open socket, when encoding or the write failed. Never queues or retries.
    // automatic: a request the game makes by itself (a screen's load on each visit): the repeat check neither
    // refuses it nor takes it as the last request, so a person's request of the same kind right after still goes.
    bool Send(System::String* command, DataArray* data, bool automatic = false);
    ORVEL_EXPOSE(Send);
    void SetPaused(bool paused);
    ORVEL_EXPOSE(SetPaused);
    bool IsConnected();
    ORVEL_EXPOSE(IsConnected);
    // Stops the heartbeat thread and closes the socket; does not wait, post or change state.
    void Close();
    ORVEL_EXPOSE(Close);
    // The one writer of status messages.
    void PostStatus(int32_t code, System::String* text);
    ORVEL_EXPOSE(PostStatus);
    bool SendHeartbeat();
    ORVEL_EXPOSE(SendHeartbeat);

    // Dispatch of a decoded message and the client's own decoders (the receive thread).
    void DispatchCommand(MessageTable* message);
    ORVEL_EXPOSE(DispatchCommand);
    void OnSessionReply(DataArray* data);
    ORVEL_EXPOSE(OnSessionReply);
    void OnHeartbeatReply();
    ORVEL_EXPOSE(OnHeartbeatReply);
    // Decoders of the messages whose content is named values or nothing; each reads its data by
    // position and queues its envelope only while the client is ready.
    void DecodeMessage14();
    ORVEL_EXPOSE(DecodeMessage14);
    void DecodeMessage15();
    ORVEL_EXPOSE(DecodeMessage15);
    void DecodeMessage29();
    ORVEL_EXPOSE(DecodeMessage29);
    void DecodeMessage37();
    ORVEL_EXPOSE(DecodeMessage37);
    void DecodeMessage58(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage58);
    void DecodeMessage59(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage59);
    void DecodeMessage60(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage60);
    void DecodeMessage62(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage62);
    void DecodeMessage63(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage63);
    void DecodeMessage64(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage64);
    void DecodeMessage65(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage65);
    void DecodeMessage66(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage66);
    void DecodeMessage74(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage74);

    // Decoders of the messages that carry game records (NetClientRecordDecoders.cpp).
    void DecodeMessage1(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage1);
    void DecodeMessage2(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage2);
    void DecodeMessage3(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage3);
    void DecodeMessage4(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage4);
    void DecodeMessage5(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage5);
    void DecodeMessage6(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage6);
    void DecodeMessage7(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage7);
    void DecodeMessage8(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage8);
    void DecodeMessage9(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage9);
    void DecodeMessage10(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage10);
    void DecodeMessage11(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage11);
    void DecodeMessage12(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage12);
    void DecodeMessage13(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage13);
    void DecodeMessage18(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage18);
    void DecodeMessage20(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage20);
    void DecodeMessage21(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage21);
    void DecodeMessage22(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage22);
    void DecodeMessage23(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage23);
    void DecodeMessage24(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage24);
    void DecodeMessage27(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage27);
    void DecodeMessage28(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage28);
    void DecodeMessage31(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage31);
    void DecodeMessage32(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage32);
    void DecodeMessage33(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage33);
    void DecodeMessage34(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage34);
    void DecodeMessage35(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage35);
    void DecodeMessage36(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage36);
    void DecodeMessage38(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage38);
    void DecodeMessage39(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage39);
    void DecodeMessage40(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage40);
    void DecodeMessage42(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage42);
    void DecodeMessage43(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage43);
    void DecodeMessage44(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage44);
    void DecodeMessage45(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage45);
    void DecodeMessage47(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage47);
    void DecodeMessage48_49_50(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage48_49_50);
    void DecodeMessage51(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage51);
    void DecodeMessage53(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage53);
    void DecodeMessage54(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage54);
    void DecodeMessage55(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage55);
    void DecodeMessage61(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage61);
    void DecodeMessage67(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage67);
    void DecodeMessage68(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage68);
    void DecodeMessage69(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage69);
    void DecodeMessage70(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage70);
    void DecodeMessage71(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage71);
    void DecodeMessage73(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage73);
    void DecodeMessage100(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage100);
    void DecodeMessage101(DataArray* data);
    ORVEL_EXPOSE(DecodeMessage101);

    // The millisecond clock: wall-clock milliseconds since 1970 (only differences are used).
    static int64_t NowMillis();
    ORVEL_EXPOSE(NowMillis);
    // Tests drive time with their own clock; null restores the wall clock.
    using ClockFunction = int64_t (*)();
    static void SetClock(ClockFunction clock);
    // Tests put their own write in place of the socket's (short writes, failures); null restores
    // Socket.Send. Gives the bytes written, like Socket.Send.
    using SendFunction = int32_t (*)(System::Net::Sockets::Socket* socket, managed::Array<uint8_t>* frame,
                                     int32_t offset, int32_t size);
    static void SetSendFunction(SendFunction send);
    // The largest frame accepted from the server (deployment setting, default 1 MiB).
    static int64_t MaxFrameLength();

    // The steps, each a member so that tests and later code can name them.
    void StartConnectThread();
    void ConnectThread();
    static void ResolveHost(System::String* host, System::String* port, managed::Ref<System::String>& address,
                            int32_t& family);
    void SignalConnected();
    void StartHeartbeatThread();
    void HeartbeatThread(System::Threading::ManualResetEvent* stop);
    void HeartbeatTurns(System::Threading::ManualResetEvent* stop);
    void ReceiveLoop();
    bool ShouldSend(System::String* command, bool automatic = false);
    bool WriteFrame(managed::Array<uint8_t>* body);
    bool WriteFrame(const char* body, size_t length);

    int32_t GetState() { return std::atomic_ref<int32_t>(state).load(); }
    bool IsReady() { return std::atomic_ref<bool>(ready).load(); }

private:
    void SetState(int32_t value) { std::atomic_ref<int32_t>(state).store(value); }
    void SetReady(bool value) { std::atomic_ref<bool>(ready).store(value); }
    static int64_t Load(int64_t& field) { return std::atomic_ref<int64_t>(field).load(); }
    static void Store(int64_t& field, int64_t value) { std::atomic_ref<int64_t>(field).store(value); }
    managed::Ref<System::Net::Sockets::Socket> CurrentSocket();
    void CloseSocket();
    bool ConnectAndReceive();
    void DispatchByCode(int32_t code, DataArray* data);
    void QueueIfReady(InboundMessage* message);
    void QueuePayload(MessageCode code, System::Object* payload);
    void DecodeBankValue(MessageCode code, DataArray* data);
    void DecodeBankEntry(MessageCode code, DataArray* data);
};
