#include "Runtime/Image/AtlasPackNode.h"

namespace
{
int PackSplitStep(float size, int padding, bool alignTo4)
{
    int step = static_cast<int>(size + float(padding));
    if (alignTo4)
        step = (step + 3) & ~3;
    return step;
}
} // namespace

AtlasPackNode* AtlasPackNode::Insert(bool alignTo4, int rectWidth, int rectHeight, int padding)
{
    if (!IsLeaf())
    {
        if (AtlasPackNode* found = left->Insert(alignTo4, rectWidth, rectHeight, padding))
            return found;
        return right->Insert(alignTo4, rectWidth, rectHeight, padding);
    }
    const float w = float(rectWidth), h = float(rectHeight), pad = float(padding);
    if (used || width - pad + 0.5f < w || height - pad + 0.5f < h)
        return nullptr;
    const float dw = width - w, dh = height - h;
    if ((dw <= 2 * pad && dh <= 2 * pad) || (alignTo4 && dw < 4 && dh < 4))
    {
        used = true;
        return this;
    }
    if (dw > dh)
    {
        const int k = PackSplitStep(w, padding, alignTo4);
        left = std::make_unique<AtlasPackNode>(x, y, w + pad, height);
        right = std::make_unique<AtlasPackNode>(x + float(k), y, width - float(k), height);
    }
    else
    {
        const int k = PackSplitStep(h, padding, alignTo4);
        left = std::make_unique<AtlasPackNode>(x, y, width, h + pad);
        right = std::make_unique<AtlasPackNode>(x, y + float(k), width, height - float(k));
    }
    return left->Insert(alignTo4, rectWidth, rectHeight, padding);
}

void AtlasPackNode::Reset()
{
    DeleteChildren();
    used = false;
}

void AtlasPackNode::DeleteChildren()
{
    left.reset();
    right.reset();
}
