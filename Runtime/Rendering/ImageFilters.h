#pragma once
// A camera's image filters: full-screen steps over its picture. With filters the camera draws into a temporary
// render texture; the opaque-stage filters run after the opaque geometry and the rest after everything, each
// reading the previous one's output, the last writing into the camera's real target.
#include <vector>

class Object;
class RenderTexture;

// Reads source and draws into destination (none: the back buffer).
typedef void (*ImageFilterFunction)(Object& object, RenderTexture* source, RenderTexture* destination);

struct ImageFilter
{
    Object* object;
    ImageFilterFunction function;
    bool transformsToLDR;
    bool opaqueStage;
};

// A temporary texture of the current camera's pixel size for the chain.
RenderTexture* GetImageFilterTexture(bool withDepth, bool hdr, bool linear, int antiAliasing);

class ImageFilters
{
public:
    enum Stage { kOpaqueStage, kFinalStage };

    ImageFilters() = default;
    ~ImageFilters();
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;

    // Ordered by the component's place on its game object; equal places keep the order they came in.
    void Add(const ImageFilter& filter);
    void Remove(Object* object, ImageFilterFunction function);
    void PrepareTargets(bool rendersIntoTexture, bool hdr, int antiAliasing);
    RenderTexture* ChooseTarget(bool rendersIntoTexture, bool directToBackBuffer) const;
    void Render(RenderTexture* target, bool rendersIntoTexture, Stage stage, bool directToBackBuffer, bool hdr);
    // The texture the stage's first filter reads.
    RenderTexture* GetStageSource(Stage stage, bool rendersIntoTexture, bool directToBackBuffer) const;

    bool IsEmpty() const { return m_Opaque.empty() && m_Final.empty(); }
    const std::vector<ImageFilter>& GetFilters(Stage stage) const { return stage == kOpaqueStage ? m_Opaque : m_Final; }
    RenderTexture* GetFirstTarget() const { return m_FirstTarget; }
    RenderTexture* GetSecondTarget() const { return m_SecondTarget; }
    RenderTexture* GetFinalResult() const { return m_FinalResult; }

private:
    RenderTexture* ReplaceWithLDR(RenderTexture* texture, bool linear);
    void ReleaseTarget(RenderTexture*& texture);
    void ReleaseTargets();

    std::vector<ImageFilter> m_Opaque;
    std::vector<ImageFilter> m_Final;
    RenderTexture* m_FirstTarget = nullptr;
    RenderTexture* m_SecondTarget = nullptr;
    RenderTexture* m_FinalResult = nullptr;
};

// Lets the script layer's "OnRenderImage" behaviours join and leave their camera's chain.
void InstallScriptImageFilterSlots();
void RemoveScriptImageFilterSlots();
