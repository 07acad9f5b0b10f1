#include "Classes/Orvel/DisplayManager.h"

#include <algorithm>

#include "Classes/Orvel/DeviceContextLoss.h"
#include "Classes/Orvel/GlesHelper.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/Orvel/MetalHelper.h"
#include "Classes/Orvel/RenderingState.h"
#include "Classes/OrvelAppController.h"
#include "Classes/UI/OrvelView.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostView.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/HostApiContextScope.h"
#include "Runtime/Memory/MemoryMacros.h"

namespace
{
DisplayManager* s_Instance = nullptr;

bool IsMetal(const OrvelDisplaySurfaceBase* surface) { return surface->api == apiMetal; }

// A context in the first context's sharegroup, of its API.
std::unique_ptr<GLContext> CreateSharedEAGLContext(GLContext* first)
{
    if (first == nullptr)
        return nullptr;
    GLContextSettings settings;
    settings.api = first->GetAPI();
    settings.fallBackToES2 = false;
    settings.sharegroup = first->GetSharegroup();
    return GLContext::Create(settings);
}
} // namespace

DisplayConnection::DisplayConnection(host::HostScreen* screen) : _screen(host::RetainHostScreen(screen))
{
    if (!_screen)
        return;
    if (_screen->RespondsToPreferredMode())
        _screen->SetCurrentMode(_screen->GetPreferredMode());
    if (_screen->RespondsToOverscanCompensation())
        _screen->SetOverscanCompensation(2);
    _screenSize = _screen->GetCurrentMode().size;
}

DisplayConnection::~DisplayConnection()
{
    if (_surface != nullptr)
    {
        DropAllSurfaces(_surface);
        if (IsMetal(_surface))
        {
            OrvelDisplaySurfaceMTL* mtl = surfaceMTL();
            mtl->layer = nullptr;
            mtl->device.reset();
            ORVEL_DELETE(mtl, kMemGfxDevice);
        }
        else
        {
            OrvelDisplaySurfaceGLES* gles = surfaceGLES();
            gles->layer = nullptr;
            gles->context = nullptr;
            ORVEL_DELETE(gles, kMemGfxDevice);
        }
        _surface = nullptr;
    }
    m_Context.reset();
    if (_view)
        _view->RemoveFromSuperview();
    _view.reset();
    _window.reset();
}

OrvelDisplaySurfaceGLES* DisplayConnection::surfaceGLES() const
{
    if (_surface == nullptr || !OrvelHostAssert(_surface->api != apiMetal, "_surface->api != apiMetal"))
        return nullptr;
    return static_cast<OrvelDisplaySurfaceGLES*>(_surface);
}

OrvelDisplaySurfaceMTL* DisplayConnection::surfaceMTL() const
{
    if (_surface == nullptr || !OrvelHostAssert(_surface->api == apiMetal, "_surface->api == apiMetal"))
        return nullptr;
    return static_cast<OrvelDisplaySurfaceMTL*>(_surface);
}

void DisplayConnection::updateScreenSize()
{
    if (!_view || !_screen)
        return;
    const host::HostSize bounds = _view->GetLayer()->GetBounds();
    const float scale = static_cast<float>(_screen->GetNativeScale());
    _screenSize = {bounds.width * scale, bounds.height * scale};
}

DisplayConnection* DisplayConnection::createView(bool useForRendering, bool showRightAway)
{
    if (_view || !_screen)
        return this;
    _window = std::make_shared<host::HostWindow>(_screen->GetBounds());
    _window->SetScreen(_screen);
    if (_screen.get() == host::GetMainHostScreen())
    {
        // The application delegate makes the engine's main view; without one (a display set up on its own)
        // the main view is made here.
        OrvelAppController* delegate = OrvelAppController::GetApplicationDelegate();
        host::HostView* made = delegate != nullptr ? delegate->initOrvelView() : nullptr;
        if (delegate == nullptr)
            _view = OrvelView::initFromMainScreen();
        else
        {
            OrvelHostAssert(made != nullptr && made->IsKindOf(OrvelView::StaticClass()), "You MUST use OrvelView subclass as orvel view");
            if (made != nullptr)
                _view = std::static_pointer_cast<host::HostView>(made->shared_from_this());
            else
                _view = OrvelView::initFromMainScreen();
        }
    }
    else if (useForRendering)
        _view = std::make_shared<OrvelRenderingView>(_screen->GetBounds());
    else
        _view = std::make_shared<host::HostView>(_screen->GetBounds());
    _view->SetContentScaleFactor(_screen->GetNativeScale());
    updateScreenSize();
    if (showRightAway)
    {
        _window->AddSubview(_view);
        _window->MakeKeyAndVisible();
    }
    return this;
}

void DisplayConnection::shouldShowWindow(bool show)
{
    if (!_window)
        return;
    _window->SetHidden(!show);
    _window->SetScreen(show ? _screen : nullptr);
}

void DisplayConnection::initRendering()
{
    if (_surface != nullptr || !_view)
        return;
    const int api = OrvelSelectedRenderingAPI();
    if (api == apiMetal)
    {
        OrvelDisplaySurfaceMTL* surface = ORVEL_NEW(OrvelDisplaySurfaceMTL, kMemGfxDevice)();
        surface->layer = dynamic_cast<metal::MetalLayer*>(_view->GetLayer());
        surface->device = GetMetalDevice();
        if (surface->device)
            surface->commandQueue = surface->device->NewCommandQueue();
        surface->api = api;
        _surface = surface;
    }
    else
    {
        OrvelDisplaySurfaceGLES* surface = ORVEL_NEW(OrvelDisplaySurfaceGLES, kMemGfxDevice)();
        surface->layer = _view->GetLayer();
        m_Context = CreateSharedEAGLContext(GetFirstEAGLContext());
        surface->context = m_Context.get();
        surface->api = api;
        _surface = surface;
    }
}

void DisplayConnection::recreateSurface(const RenderingSurfaceParams& params)
{
    initRendering();
    updateScreenSize();
    RecreateSurface(_surface, params, static_cast<float>(_screenSize.width), static_cast<float>(_screenSize.height));
}

void DisplayConnection::loseContext()
{
    OrvelDisplaySurfaceGLES* gles = _surface != nullptr && !IsMetal(_surface) ? surfaceGLES() : nullptr;
    if (gles == nullptr)
        return;
    for (uint32_t* name : {&gles->systemFramebuffer, &gles->systemColorRenderbuffer, &gles->targetFramebuffer,
                           &gles->targetTexture, &gles->msaaFramebuffer, &gles->msaaColorRenderbuffer,
                           &gles->depthRenderbuffer})
        *name = 0;
    gles->context = nullptr;
    m_Context.reset();
}

bool DisplayConnection::replaceContext()
{
    OrvelDisplaySurfaceGLES* gles = _surface != nullptr && !IsMetal(_surface) ? surfaceGLES() : nullptr;
    if (gles == nullptr)
        return true;
    m_Context = CreateSharedEAGLContext(GetFirstEAGLContext());
    gles->context = m_Context.get();
    return m_Context != nullptr;
}

void DisplayConnection::rebuildSurfaceObjects()
{
    if (_surface == nullptr || IsMetal(_surface))
        return;
    BuildSystemSurface(_surface);
    BuildTargetSurface(_surface);
    BuildDepthBuffer(_surface);
    BuildEngineSurfaces(_surface);
}

void DisplayConnection::present()
{
    if (_surface == nullptr)
        return;
    if (IsMetal(_surface))
    {
        PreparePresentMTL(surfaceMTL());
        PresentSurfaceMetal(surfaceMTL());
    }
    else
    {
        PreparePresentGLES(surfaceGLES());
        PresentSurfaceGLES(surfaceGLES());
    }
    if (_needRecreateSurface)
    {
        RenderingSurfaceParams params;
        params.msaaSampleCount = _surface->msaaSampleCount;
        params.renderWidth = static_cast<int32_t>(_requestedRenderingSize.width);
        params.renderHeight = static_cast<int32_t>(_requestedRenderingSize.height);
        params.use32BitColor = _surface->use32BitColor != 0;
        params.use24BitDepth = _surface->use24BitDepth != 0;
        params.useVideoTextureCache = _surface->videoTextureCache != nullptr;
        recreateSurface(params);
        _needRecreateSurface = false;
        _requestedRenderingSize = {static_cast<double>(_surface->targetWidth), static_cast<double>(_surface->targetHeight)};
    }
}

void DisplayConnection::requestRenderingResolution(host::HostSize size)
{
    // A size outside what a surface can have asks for the screen's size.
    auto clamp = [](double v) { return v >= 1 && v <= 16384 ? v : -1.0; };
    _requestedRenderingSize = {clamp(size.width), clamp(size.height)};
    _needRecreateSurface = true;
}

DisplayManager* DisplayManager::Initialize()
{
    if (!OrvelHostAssert(s_Instance == nullptr, "[DisplayManager Initialize] called after creating handler"))
        return s_Instance;
    s_Instance = ORVEL_NEW(DisplayManager, kMemManager)();
    return s_Instance;
}

DisplayManager* DisplayManager::Instance()
{
    if (s_Instance == nullptr)
        s_Instance = ORVEL_NEW(DisplayManager, kMemManager)();
    return s_Instance;
}

void DisplayManager::Destroy()
{
    if (s_Instance != nullptr)
        ORVEL_DELETE(s_Instance, kMemManager);
    s_Instance = nullptr;
}

DisplayManager::DisplayManager()
{
    host::HostNotificationCenter& center = host::HostNotificationCenter::DefaultCenter();
    center.AddObserver(this, host::kHostScreenDidConnectNotification, [this](const host::HostNotification& n) { screenDidConnect(n); });
    center.AddObserver(this, host::kHostScreenDidDisconnectNotification,
                       [this](const host::HostNotification& n) { screenDidDisconnect(n); });
    _displayConnection.reserve(1);
    for (const auto& screen : host::GetHostScreens())
        registerScreen(screen.get());
    if (_displayConnection.empty())
        registerScreen(host::GetMainHostScreen());
    _mainDisplay = display(host::GetMainHostScreen());
}

DisplayManager::~DisplayManager()
{
    host::HostNotificationCenter::DefaultCenter().RemoveObserver(this);
    _displayConnection.clear();
}

void DisplayManager::registerScreen(host::HostScreen* screen)
{
    // A screen already registered keeps its connection: replacing it would free surfaces the engine may
    // still render into.
    if (screen == nullptr || display(screen) != nullptr)
        return;
    _displayConnection.emplace_back(screen, std::make_unique<DisplayConnection>(screen));
}

DisplayConnection* DisplayManager::display(const host::HostScreen* screen) const
{
    for (const auto& entry : _displayConnection)
        if (entry.first == screen)
            return entry.second.get();
    return nullptr;
}

void DisplayManager::enumerateDisplaysWithBlock(const std::function<void(DisplayConnection&)>& block)
{
    for (auto& entry : _displayConnection)
        if (entry.second->surface() != nullptr)
            block(*entry.second);
}

void DisplayManager::updateDisplayListInOrvel() { GetHostEntries().HostUpdateDisplayList(*this); }

void DisplayManager::prepareFrameRendering()
{
    if (_mainDisplay == nullptr || _mainDisplay->surface() == nullptr)
        return;
    // The surfaces' objects went with a lost context: the device's recovery prepares the frame again once it
    // has new ones, so nothing is bound into a context that is gone.
    if (IsDeviceContextLost())
        return;
    HostApiContextScope context;
    if (IsMetal(_mainDisplay->surface()))
        BeginFrameMetal(_mainDisplay->surfaceMTL());
    else
        PrepareFrameGLES(_mainDisplay->surfaceGLES());
}

void DisplayManager::startFrameRendering()
{
    enumerateDisplaysWithBlock([](DisplayConnection& c) {
        if (IsMetal(c.surface()))
            AcquireDrawableMetal(c.surfaceMTL());
    });
}

void DisplayManager::teardownRendering()
{
    bool metal = false;
    enumerateDisplaysWithBlock([&](DisplayConnection& c) {
        if (IsMetal(c.surface()))
        {
            ReleaseDrawableMetal(c.surfaceMTL());
            metal = true;
        }
    });
    if (metal || OrvelSelectedRenderingAPI() == apiMetal)
        CommitFrameMetal();
}

void DisplayManager::present()
{
    // The host presents with the API itself: after the device's commands so far, with the context held here.
    HostApiContextScope context;
    enumerateDisplaysWithBlock([](DisplayConnection& c) { c.present(); });
}

void DisplayManager::screenDidConnect(const host::HostNotification& notification)
{
    registerScreen(static_cast<host::HostScreen*>(notification.object));
    updateDisplayListInOrvel();
}

void DisplayManager::screenDidDisconnect(const host::HostNotification& notification)
{
    const auto* screen = static_cast<const host::HostScreen*>(notification.object);
    auto it = std::find_if(_displayConnection.begin(), _displayConnection.end(), [&](const auto& e) { return e.first == screen; });
    if (it == _displayConnection.end())
        return;
    std::unique_ptr<DisplayConnection> connection = std::move(it->second);
    _displayConnection.erase(it);
    if (OrvelDisplaySurfaceBase* surface = connection->surface())
        GetHostEntries().HostReleaseDisplaySurfaces(surface->engineColorBuffer, surface->engineDepthBuffer);
    if (_mainDisplay == connection.get())
        _mainDisplay = nullptr;
    // No camera renders into its buffers any more: the connection, its window, view and surface go now.
    connection.reset();
    updateDisplayListInOrvel();
}

int HostGetDisplayCount() { return static_cast<int>(DisplayManager::Instance()->displayCount()); }

bool HostIsDisplayAvailable(const host::HostScreen* screen) { return DisplayManager::Instance()->displayAvailable(screen); }

void EnsureDisplayRendering(DisplayConnection* connection)
{
    if (connection == nullptr)
        return;
    if (connection->view() == nullptr)
        connection->createView(true);
    if (OrvelDisplaySurfaceBase* surface = connection->surface())
    {
        const bool setUp = IsMetal(surface) ? connection->surfaceMTL()->layer != nullptr : connection->surfaceGLES()->systemFramebuffer != 0;
        if (setUp)
            return;
    }
    OrvelHostEntries& host = GetHostEntries();
    RenderingSurfaceParams params;
    params.msaaSampleCount = 0;
    params.renderWidth = -1;
    params.renderHeight = -1;
    params.use32BitColor = host.HostUse32BitDisplayBuffer();
    params.use24BitDepth = host.HostUse24BitDepthBuffer();
    params.useVideoTextureCache = false;
    connection->recreateSurface(params);
    DisplayConnection* main = DisplayManager::Instance()->mainDisplay();
    if (OrvelSelectedRenderingAPI() == apiMetal)
    {
        if (connection->surface() != nullptr)
            AcquireDrawableMetal(connection->surfaceMTL());
        if (main != nullptr && main != connection && main->surface() != nullptr)
            AcquireDrawableMetal(main->surfaceMTL());
    }
    else if (main != nullptr && main->surface() != nullptr && main->surfaceGLES()->context != nullptr)
    {
        main->surfaceGLES()->context->MakeCurrent();
    }
}

namespace
{
// The surface of the screen's display, made first when the display has none; null for an unknown screen.
const OrvelDisplaySurfaceBase* RenderingSurfaceOf(const host::HostScreen* screen)
{
    DisplayConnection* connection = DisplayManager::Instance()->display(screen);
    EnsureDisplayRendering(connection);
    return connection != nullptr ? connection->surface() : nullptr;
}
} // namespace

void HostGetDisplaySize(const host::HostScreen* screen, int* width, int* height)
{
    const OrvelDisplaySurfaceBase* surface = RenderingSurfaceOf(screen);
    if (width != nullptr)
        *width = surface != nullptr ? static_cast<int>(surface->systemWidth) : 0;
    if (height != nullptr)
        *height = surface != nullptr ? static_cast<int>(surface->systemHeight) : 0;
}

bool HostGetDisplaySizeAt(int index, int* width, int* height)
{
    if (index < 0)
        return false;
    DisplayManager* manager = DisplayManager::Instance();
    int place = 0;
    for (const std::shared_ptr<host::HostScreen>& screen : host::GetHostScreens())
    {
        if (!manager->displayAvailable(screen.get()))
            continue;
        if (place++ == index)
        {
            HostGetDisplaySize(screen.get(), width, height);
            return true;
        }
    }
    return false;
}

void HostGetDisplayRenderBuffers(const host::HostScreen* screen, OrvelRenderSurface* color, OrvelRenderSurface* depth)
{
    const OrvelDisplaySurfaceBase* surface = RenderingSurfaceOf(screen);
    if (color != nullptr)
        *color = surface != nullptr ? surface->engineColorBuffer : nullptr;
    if (depth != nullptr)
        *depth = surface != nullptr ? surface->engineDepthBuffer : nullptr;
}

void HostSetDisplayRenderingResolution(const host::HostScreen* screen, int width, int height)
{
    DisplayManager* manager = DisplayManager::Instance();
    DisplayConnection* connection = manager->display(screen);
    if (connection == nullptr)
        return;
    EnsureDisplayRendering(connection);
    if (connection == manager->mainDisplay())
        GetHostEntries().HostRequestResolution(static_cast<unsigned>(width > 0 ? width : 0), static_cast<unsigned>(height > 0 ? height : 0));
    else
        connection->requestRenderingResolution({static_cast<double>(width), static_cast<double>(height)});
}

GLContext* HostGetMainEAGLContext()
{
    DisplayConnection* main = DisplayManager::Instance()->mainDisplay();
    if (main == nullptr || main->surface() == nullptr || main->surface()->api == apiMetal)
        return nullptr;
    return main->surfaceGLES()->context;
}

void HostStartFrameRendering() { DisplayManager::Instance()->startFrameRendering(); }
