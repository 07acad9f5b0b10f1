#include "Toolkits/UI/PexaButtonKeys.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaButtonKeys, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaButtonKeys") {}

void PexaButtonKeys::Start()
{
    if (!beginSelected)
        return;
    Ref<GameObject> selected = UICamera::get_selection();
    if (Object::op_Implicit(selected.Get()) && selected->get_activeInHierarchy())
        return;
    UICamera::inputKind = UICamera::InputKind::Controller;
    Ref<GameObject> own = get_gameObject();
    UICamera::set_selection(own);
}

bool PexaButtonKeys::MoveTo(PexaButtonKeys* target)
{
    if (!Object::op_Implicit(target) || !PexaTools::GetActive(target))
        return false;
    Ref<GameObject> go = target->get_gameObject();
    UICamera::set_selection(go);
    return true;
}

void PexaButtonKeys::OnKey(int32_t key)
{
    if (!PexaTools::GetActive(this))
        return;
    Ref<PexaButtonKeys> up = upTarget, down = downTarget, left = leftTarget, right = rightTarget;
    switch (key)
    {
    case kUp: MoveTo(up.Get()); break;
    case kDown: MoveTo(down.Get()); break;
    case kRight: MoveTo(right.Get()); break;
    case kLeft: MoveTo(left.Get()); break;
    case kTab:
    {
        const bool back = Input::GetKey(kLeftShift) || Input::GetKey(kRightShift);
        PexaButtonKeys* order[4] = {right.Get(), down.Get(), up.Get(), left.Get()};
        if (back)
        {
            order[0] = left.Get();
            order[1] = up.Get();
            order[2] = down.Get();
            order[3] = right.Get();
        }
        for (PexaButtonKeys* target : order)
            if (MoveTo(target))
                break;
        break;
    }
    default: break;
    }
}

void PexaButtonKeys::OnClick()
{
    Ref<PexaButtonKeys> target = clickTarget;
    if (PexaTools::GetActive(this))
        MoveTo(target.Get());
}
