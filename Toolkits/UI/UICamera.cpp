#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_ENUM(UICamera::InputKind, "Assembly-CSharp.dll", "", "UICamera/InputKind");
ORVEL_DEFINE_CLASS(UICamera, MonoBehaviour, "Assembly-CSharp.dll", "", "UICamera") {}

PexaList<UICamera>* UICamera::get_list()
{
    if (!cameras)
        cameras = managed::New<PexaList<UICamera>>();
    return cameras.Get();
}

Camera* UICamera::get_ownCamera()
{
    if (!Object::op_Implicit(cachedCamera.Get()))
        cachedCamera = GetComponent<Camera>();
    return cachedCamera.Get();
}

// Deeper cameras first: they draw last and see touches first.
int32_t UICamera::CompareByCameraDepth(UICamera* a, UICamera* b)
{
    const float da = a->get_ownCamera()->get_depth();
    const float db = b->get_ownCamera()->get_depth();
    if (da < db)
        return 1;
    if (da > db)
        return -1;
    return 0;
}

Ref<UICamera> UICamera::ForLayer(int32_t layer)
{
    PexaList<UICamera>* list = get_list();
    const int32_t mask = 1 << (layer & 31);
    for (int32_t i = 0; i < list->size; ++i)
    {
        Ref<UICamera> entry = list->buffer->Data()[i];
        if (!Object::op_Implicit(entry.Get()))
            continue;
        Camera* camera = entry->get_ownCamera();
        if (Object::op_Implicit(camera) && (camera->get_cullingMask() & mask) != 0)
            return entry;
    }
    return nullptr;
}

void UICamera::OnEnable()
{
    get_list()->Add(Ref<UICamera>(this));
    cameras->Sort([](const Ref<UICamera>& a, const Ref<UICamera>& b) { return CompareByCameraDepth(a.Get(), b.Get()); });
}

void UICamera::OnDisable()
{
    get_list()->Remove(Ref<UICamera>(this));
    cameras->Sort([](const Ref<UICamera>& a, const Ref<UICamera>& b) { return CompareByCameraDepth(a.Get(), b.Get()); });
}
