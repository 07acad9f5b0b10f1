#include "Classes/UI/OrvelInterstitialAd.h"

#include <cstdio>
#include <utility>

#include "Classes/Orvel/HostAdEntries.h"
#include "Classes/UI/OrvelADBanner.h"
#include "Classes/UI/OrvelViewController.h"
#include "Platform/Host/HostViewController.h"

namespace
{
int s_InterstitialState = 0;

OrvelInterstitialAd* InterstitialFromHost(host::HostObject* self) { return static_cast<OrvelInterstitialAd*>(self); }
} // namespace

host::HostClass* OrvelInterstitialAd::StaticClass()
{
    static host::HostClass* const cls = [] {
        host::HostClass* made = host::RegisterHostClass("OrvelInterstitialAd", nullptr);
        using Handler = void (OrvelInterstitialAd::*)();
        const std::pair<const char*, Handler> kGameViewHandlers[] = {
            {"viewDidDisappear:", &OrvelInterstitialAd::viewDidDisappear},
            {"viewWillAppear:", &OrvelInterstitialAd::viewWillAppear},
        };
        for (const auto& entry : kGameViewHandlers)
        {
            const Handler handler = entry.second;
            made->AddMethod(
                entry.first,
                [handler](host::HostObject* self, intptr_t) -> intptr_t {
                    (InterstitialFromHost(self)->*handler)();
                    return 0;
                },
                "v12@0:4@8");
        }
        return made;
    }();
    return cls;
}

OrvelInterstitialAd::OrvelInterstitialAd(const std::shared_ptr<host::HostViewController>& controller, bool autoReload)
    : host::HostObject(StaticClass()), _view(std::make_unique<host::HostADInterstitialAd>()), _presentController(controller),
      _autoReload(autoReload)
{
    ObserveMainViewLifecycle(this);
    _view->SetDelegate(this);
}

OrvelInterstitialAd::~OrvelInterstitialAd()
{
    StopObservingMainViewLifecycle(this);
    unloadAD();
}

void OrvelInterstitialAd::show()
{
    // The presenting controller is not ours to keep: once it is gone there is nothing to present from.
    std::shared_ptr<host::HostViewController> controller = _presentController.lock();
    if (!controller || !_view)
        return;
    s_InterstitialState = 1;
    _view->PresentFromViewController(controller.get());
}

void OrvelInterstitialAd::viewDidDisappear()
{
    if (s_InterstitialState != 1)
        return;
    PausePlayerForAd(true);
    s_InterstitialState = 2;
}

void OrvelInterstitialAd::viewWillAppear()
{
    if (s_InterstitialState != 2)
        return;
    PausePlayerForAd(false);
    s_InterstitialState = 0;
}

void OrvelInterstitialAd::unloadAD()
{
    if (_view)
        _view->SetDelegate(nullptr);
    _view.reset();
}

void OrvelInterstitialAd::reloadAD()
{
    unloadAD();
    _view = std::make_unique<host::HostADInterstitialAd>();
    _view->SetDelegate(this);
}

void OrvelInterstitialAd::interstitialAdDidLoad(host::HostADInterstitialAd*) { HostInterstitialWasLoaded(); }

bool OrvelInterstitialAd::interstitialAdActionShouldBegin(host::HostADInterstitialAd*, bool) { return true; }

void OrvelInterstitialAd::interstitialAdDidFail(host::HostADInterstitialAd*, const host::HostError& error)
{
    printf("ADInterstitialAd error: %s\n", error.localizedDescription.value_or("(null)").c_str());
    reloadAD();
}

void OrvelInterstitialAd::interstitialAdDidUnload(host::HostADInterstitialAd*) { afterAdEnded(); }
void OrvelInterstitialAd::interstitialAdActionDidFinish(host::HostADInterstitialAd*) { afterAdEnded(); }

void OrvelInterstitialAd::afterAdEnded()
{
    RereadOrientationAfterAd();
    if (_autoReload)
        reloadAD();
    else
        unloadAD();
}

int OrvelInterstitialAd::State() { return s_InterstitialState; }
void OrvelInterstitialAd::ResetState() { s_InterstitialState = 0; }
