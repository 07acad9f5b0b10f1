#pragma once
// The component of a tree prefab. Standing in a scene on its own (not as a terrain tree), it asks to hear when its
// mesh renderer is about to be drawn and feeds the wind zones' wind at the renderer's bounds, in the tree's own
// space, into that renderer's property block as "_Wind".
#include "Runtime/Scene/Component.h"

class Tree : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(Tree, Orvel::Component, 193)
    DECLARE_OBJECT_SERIALIZE()
public:
    Tree(MemLabelId label, ObjectCreationMode mode);
    ~Tree() override;

    static void InitializeClass();
    // The renderer sends "OnWillRenderObject" to game objects whose components want it.
    uint32_t GetWantedMessages() override;
    void OnWillRenderObject();
};

template <class TransferFunction>
void Tree::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
