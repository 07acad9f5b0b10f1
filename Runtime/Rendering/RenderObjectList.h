#pragma once
// The scripts that want the "OnRenderObject" callback: an intrusive list the render manager walks once per
// rendered camera. It lives below the script components so that they can link themselves in while they are
// in their managers; the node's invoke function runs the callback.
#include <cstdint>

struct RenderObjectNode
{
    RenderObjectNode* prev = nullptr;
    RenderObjectNode* next = nullptr;
    // Runs "OnRenderObject" of the node's owner.
    void (*invoke)(RenderObjectNode& node) = nullptr;

    bool IsLinked() const { return next != nullptr; }
};

// A circular list with a head node; nodes unlink themselves wherever they are, the walk included.
class RenderObjectList
{
public:
    RenderObjectList() { m_Head.prev = m_Head.next = &m_Head; }
    ~RenderObjectList() { Clear(); }
    RenderObjectList(const RenderObjectList&) = delete;
    RenderObjectList& operator=(const RenderObjectList&) = delete;

    bool Empty() const { return m_Head.next == &m_Head; }
    // Appends the node; a node in another list leaves that one first.
    void PushBack(RenderObjectNode& node);
    static void Unlink(RenderObjectNode& node);
    // Unlinks every node.
    void Clear();
    // Moves every node to the end of the other list, in order.
    void MoveAllTo(RenderObjectList& other);
    RenderObjectNode* First() { return Empty() ? nullptr : m_Head.next; }

private:
    RenderObjectNode m_Head;
};

// The render manager's list (script components link into it while they are in their managers).
RenderObjectList& GetRenderObjectList();
