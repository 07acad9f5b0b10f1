#pragma once
// The audio manager's intrusive lists and what it asks of the members. An object carries its own
// links, so moving it between lists allocates nothing; a newcomer goes to the end, walks run from the
// first member to the last, and linking into a list unlinks from any other first.
#include <cstdint>

#include "Platform/Audio/AudioLayer.h"

template <class T>
class AudioListNode
{
public:
    AudioListNode() = default;
    AudioListNode(const AudioListNode&) = delete;
    AudioListNode& operator=(const AudioListNode&) = delete;
    ~AudioListNode() { Unlink(); }

    bool IsLinked() const { return m_List != nullptr; }
    void Unlink();

    T* owner = nullptr;
    AudioListNode* prev = nullptr;
    AudioListNode* next = nullptr;
    void* m_List = nullptr;
};

template <class T>
class AudioList
{
public:
    AudioList() = default;
    AudioList(const AudioList&) = delete;
    AudioList& operator=(const AudioList&) = delete;
    ~AudioList() { Clear(); }

    void PushBack(AudioListNode<T>& node)
    {
        node.Unlink();
        node.m_List = this;
        node.prev = m_Last;
        node.next = nullptr;
        (m_Last != nullptr ? m_Last->next : m_First) = &node;
        m_Last = &node;
    }
    void Remove(AudioListNode<T>& node)
    {
        if (node.m_List != this)
            return;
        (node.prev != nullptr ? node.prev->next : m_First) = node.next;
        (node.next != nullptr ? node.next->prev : m_Last) = node.prev;
        node.prev = node.next = nullptr;
        node.m_List = nullptr;
    }
    void Clear()
    {
        while (m_First != nullptr)
            Remove(*m_First);
    }
    bool Empty() const { return m_First == nullptr; }
    AudioListNode<T>* First() const { return m_First; }
    AudioListNode<T>* Last() const { return m_Last; }

private:
    AudioListNode<T>* m_First = nullptr;
    AudioListNode<T>* m_Last = nullptr;
};

template <class T>
void AudioListNode<T>::Unlink()
{
    if (m_List != nullptr)
        static_cast<AudioList<T>*>(m_List)->Remove(*this);
}

// What the manager asks of a listed source (the audio source component implements it).
class AudioListedSource
{
public:
    AudioListedSource()
    {
        playNode.owner = this;
        scheduledNode.owner = this;
    }
    virtual ~AudioListedSource() = default;

    virtual bool IsPlaying() = 0;
    virtual void PauseForSystem() = 0;
    virtual void PauseOneShots() = 0;
    virtual void ResumeOneShots() = 0;
    // Resumes the main channel and moves the source back to the playing list.
    virtual void Play(double delaySeconds) = 0;
    virtual void ShiftScheduledStart(uint64_t samples) = 0;
    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;
    virtual audio::Channel GetMainChannel() = 0;
    // Forgets a channel that a streaming clip takes back for another play.
    virtual void ReleaseChannel(audio::Channel channel) = 0;

    AudioListNode<AudioListedSource> playNode;      // in the playing or the paused list
    AudioListNode<AudioListedSource> scheduledNode; // in the scheduled list
    double scheduledDelay = 0.0;
    bool systemPaused = true;
    bool hasScheduledStart = false;
};

// A one-shot's channel carries its record, tagged by setting the pointer's lowest bit.
struct AudioOneShotRecord
{
    audio::Channel channel;
    void* clip = nullptr; // not owned
    float volumeScale = 1.0f;
    AudioListedSource* owner = nullptr;
};

// Listeners and reverb zones: updated each frame (listeners also each fixed step).
class AudioListedBehaviour
{
public:
    AudioListedBehaviour() { node.owner = this; }
    virtual ~AudioListedBehaviour() = default;
    virtual void Update() = 0;
    virtual void FixedUpdate() {}
    // The audio layer started again (after a restart): remake what lives in the layer.
    virtual void KitStarted() {}

    AudioListNode<AudioListedBehaviour> node;
};
