#pragma once
// Something that draws itself for the current camera at its render queue, between the queue's renderers
// (halos, projectors). The render manager keeps them; the render loops call them.
class Renderable
{
public:
    virtual ~Renderable() = default;
    virtual void RenderRenderable() = 0;
};
