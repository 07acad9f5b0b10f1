#pragma once
// The cannon controllers' seat guns, written once over either class: the gun model of a seat with its animator,
// flashes and special part, and the fire animation of a shot.
#include <string>

#include "Game/Fishing/CannonControllerAiming.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/UI/PexaTweenNumbers.h"

// The names CannonControllerAiming.h brings into the namespace serve here too.
namespace CannonShared
{
inline Ref<PexaTweenAlpha> FlashOf(GameObject* model, const std::string& name)
{
    Ref<Transform> child = model->get_transform()->Find(String::New(name).Borrow());
    return child != nullptr ? child->GetComponent<PexaTweenAlpha>() : nullptr;
}

template <class Self>
void InstallFlashes(Self* self, int32_t seat, int32_t gunId, GameObject* model)
{
    static constexpr const char* kGunFlashes[] = {TableNames::kGunFlash0, TableNames::kGunFlash1,
                                                  TableNames::kGunFlash2, TableNames::kGunFlash3};
    static constexpr const char* kTripleFlashes[] = {TableNames::kTripleFlashLeft, TableNames::kTripleFlashMiddle,
                                                     TableNames::kTripleFlashRight};
    managed::Array<PexaTweenAlpha>& flashes = *self->MuzzleFlashes;
    const int32_t first = seat * CannonRules::kFlashesPerSeat;
    flashes[first + 1] = nullptr;
    flashes[first + 2] = nullptr;
    if (gunId >= 0 && gunId < CannonRules::kTripleGun)
    {
        flashes[first] = FlashOf(model, kGunFlashes[gunId]);
    }
    else if (gunId == CannonRules::kTripleGun)
    {
        for (int32_t i = 0; i < CannonRules::kTripleShots; ++i)
            flashes[first + i] = FlashOf(model, kTripleFlashes[i] + std::to_string(i));
    }
    else if (GameUtil::IsSpecialGun(gunId))
    {
        const char* partName = gunId == 21 ? TableNames::kSpecialGunPart21 : TableNames::kSpecialGunPart22;
        Ref<Transform> part = model->get_transform()->Find(String::New(partName).Borrow());
        self->SpecialGunParts->set_Item(seat, part != nullptr ? part->get_gameObject() : nullptr);
    }
}

// Installs the gun model of gunId on the seat: the seat's look, the model under the barrel, its animator and flashes.
template <class Self>
void SetSeatGun(Self* self, int32_t seat, int32_t gunId)
{
    if (!CannonRules::IsSeat(seat))
    {
        LogIgnored("A gun for seat " + std::to_string(seat) + " is ignored: the table has seats 0 to 3");
        return;
    }
    const int32_t modelIndex = GameUtil::IsSpecialGun(gunId) ? 0 : gunId;
    if (self->GunModelPrefabs == nullptr || modelIndex < 0 || modelIndex >= self->GunModelPrefabs->get_Length())
    {
        LogIgnored("Gun " + std::to_string(gunId) + " has no model: seat " + std::to_string(seat) + " keeps its gun");
        return;
    }
    if (self->SeatCamera == nullptr)
        self->Start();
    Ref<Transform> barrel = (*self->Barrels)[seat];
    managed::NullCheck(barrel.Get());
    Ref<Transform> mount = managed::NullCheck(self->Scene.Get())->SetSeatSpecialGun(seat, gunId);
    if (OrvelEngine::Object::op_Implicit(mount.Get()))
        barrel->set_parent(mount.Get());
    (*self->Scene->get_SeatGunKinds())[seat] = gunId;
    barrel->set_localEulerAngles(Vector3(0.0f, 0.0f, 0.0f));
    for (int32_t i = barrel->get_childCount() - 1; i >= 0; --i)
    {
        Ref<Transform> child = barrel->GetChild(i);
        if (!child->get_name()->EqualsUtf8(TableNames::kGunModel))
            continue;
        // Out from under the barrel at once: the destruction itself waits for the frame's end. Off first, so its
        // widgets, cut from their panel until then, do not build a UI root of their own (which would take the UI
        // layer from every other camera, the touch area's among them).
        Ref<GameObject> old = child->get_gameObject();
        old->SetActive(false);
        child->set_parent(nullptr);
        OrvelEngine::Object::Destroy(old.Get());
    }
    Ref<GameObject> model = self->InstantiateGunModel(gunId);
    managed::NullCheck(model.Get());
    model->set_name(String::New(TableNames::kGunModel).Borrow());
    (*self->GunAnimators)[seat] = model->template GetComponent<OrvelEngine::Animator>();
    InstallFlashes(self, seat, gunId, model.Get());
    Ref<Transform> placed = model->get_transform();
    placed->set_parent(barrel.Get());
    placed->set_localEulerAngles(Vector3(180.0f, 180.0f, 180.0f));
    model->set_layer(barrel->get_gameObject()->get_layer());
    Ref<GunRow> row = GameUtil::GetGunConfig(gunId);
    managed::NullCheck(row.Get());
    placed->set_localPosition(GameUtil::ParseVector3(row->seatTextA.Get(), u':'));
    placed->set_localScale(GameUtil::ParseVector3(row->seatTextB.Get(), u':'));
    if (GameUtil::IsSpecialGun(gunId) && seat == self->SeatIndex)
    {
        // The local seat's special gun is the game's too, whether an item's use or the server gave it: its shot is
        // then the free special shot, and the gun's end (message 24 with an ordinary gun) gives the seat back.
        self->State->set_SpecialGunId(gunId);
        self->Scene->LockControls();
        self->SpecialTimerRunning = true;
        self->SpecialShotPending = false;
        self->StartCoroutine(String::New(TableNames::kSpecialGunTimer).Borrow());
    }
}

template <class Self>
Ref<GameObject> InstantiateGunModel(Self* self, int32_t gunId)
{
    const int32_t index = GameUtil::IsSpecialGun(gunId) ? 0 : gunId;
    Ref<GameObject> prefab = (*managed::NullCheck(self->GunModelPrefabs.Get()))[index];
    Ref<OrvelEngine::Object> made = OrvelEngine::Object::Instantiate(prefab.Get());
    return managed::As<GameObject>(made.Get());
}

template <class Self>
void PlayFireAnimation(Self* self, int32_t seat)
{
    const int32_t first = seat * CannonRules::kFlashesPerSeat;
    for (int32_t i = 0; i < CannonRules::kFlashesPerSeat; ++i)
    {
        Ref<PexaTweenAlpha> flash = (*self->MuzzleFlashes)[first + i];
        if (!OrvelEngine::Object::op_Implicit(flash.Get()))
            continue;
        flash->set_value(0.0f);
        PexaTweenAlpha::Begin(flash->get_gameObject().Get(), 0.1f, 1.0f);
    }
    self->StartCoroutine(self->FlashFadeRoutine(seat));
    Ref<OrvelEngine::Animator> animator = (*self->GunAnimators)[seat];
    if (!OrvelEngine::Object::op_Implicit(animator.Get()))
        return;
    animator->Play(OrvelEngine::Animator::StringToHash(String::New(TableNames::kFireState).Borrow()), 0, 0.0f);
    animator->Update(0.0f);
}

// Coroutines: each takes its controller as a Ref, since it lives across yields.
template <class Self>
managed::Enumerator FireAnimation(Ref<Self> self, int32_t seat)
{
    self->PlayFireAnimation(seat);
    Ref<OrvelEngine::Animator> animator = (*self->GunAnimators)[seat];
    while (OrvelEngine::Object::op_Implicit(animator.Get()) &&
           animator->GetCurrentAnimatorStateInfo(0).get_normalizedTime() < 1.0f)
        co_yield nullptr;
    if (OrvelEngine::Object::op_Implicit(animator.Get()))
        animator->Play(OrvelEngine::Animator::StringToHash(String::New(TableNames::kIdleState).Borrow()), 0, 0.0f);
}

template <class Self>
managed::Enumerator FlashFade(Ref<Self> self, int32_t seat)
{
    co_yield managed::New<OrvelEngine::WaitForSeconds>(0.1f);
    const int32_t first = seat * CannonRules::kFlashesPerSeat;
    for (int32_t i = 0; i < CannonRules::kFlashesPerSeat; ++i)
    {
        Ref<PexaTweenAlpha> flash = (*self->MuzzleFlashes)[first + i];
        if (OrvelEngine::Object::op_Implicit(flash.Get()))
            PexaTweenAlpha::Begin(flash->get_gameObject().Get(), 0.1f, 0.0f);
    }
}
} // namespace CannonShared
