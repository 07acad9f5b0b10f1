#pragma once
// The Metal layer's immutable state objects and their descriptors: depth-stencil states and vertex
// descriptors. A state object keeps a copy of the descriptor it was made from, so tests read what was asked.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace metal
{
enum CompareFunction : uint32_t
{
    kCompareNever = 0,
    kCompareLess = 1,
    kCompareEqual = 2,
    kCompareLessEqual = 3,
    kCompareGreater = 4,
    kCompareNotEqual = 5,
    kCompareGreaterEqual = 6,
    kCompareAlways = 7,
};

struct StencilDescriptor
{
    CompareFunction stencilCompareFunction = kCompareAlways;
    uint32_t stencilFailureOperation = 0;
    uint32_t depthFailureOperation = 0;
    uint32_t depthStencilPassOperation = 0;
    uint32_t readMask = 0xFFFFFFFFu;
    uint32_t writeMask = 0xFFFFFFFFu;
};

struct DepthStencilDescriptor
{
    CompareFunction depthCompareFunction = kCompareAlways;
    bool depthWriteEnabled = false;
    // Empty for a face without stencil (nil in the descriptor).
    std::optional<StencilDescriptor> frontFaceStencil;
    std::optional<StencilDescriptor> backFaceStencil;
    std::string label;
};

class DepthStencilState
{
public:
    explicit DepthStencilState(const DepthStencilDescriptor& descriptor) : m_Descriptor(descriptor) {}
    const DepthStencilDescriptor& GetDescriptor() const { return m_Descriptor; }
    const std::string& GetLabel() const { return m_Descriptor.label; }

private:
    DepthStencilDescriptor m_Descriptor;
};

// Sampling of a texture: Metal's filter and address-mode values.
enum SamplerMinMagFilter : uint32_t
{
    kSamplerFilterNearest = 0,
    kSamplerFilterLinear = 1,
};
enum SamplerMipFilter : uint32_t
{
    kSamplerMipNotMipmapped = 0,
    kSamplerMipNearest = 1,
    kSamplerMipLinear = 2,
};
enum SamplerAddressMode : uint32_t
{
    kSamplerAddressClampToEdge = 0,
    kSamplerAddressRepeat = 2,
};

struct SamplerDescriptor
{
    SamplerMinMagFilter minFilter = kSamplerFilterNearest;
    SamplerMinMagFilter magFilter = kSamplerFilterNearest;
    SamplerMipFilter mipFilter = kSamplerMipNotMipmapped;
    SamplerAddressMode sAddressMode = kSamplerAddressClampToEdge;
    SamplerAddressMode tAddressMode = kSamplerAddressClampToEdge;
    SamplerAddressMode rAddressMode = kSamplerAddressClampToEdge; // read by 3D sampling only
    uint32_t maxAnisotropy = 1;                                   // kept; the GPU filters without it
    CompareFunction compareFunction = kCompareNever;              // what sample_compare() of a depth2d answers
    std::string label;
};

class SamplerState
{
public:
    explicit SamplerState(const SamplerDescriptor& descriptor) : m_Descriptor(descriptor) {}
    const SamplerDescriptor& GetDescriptor() const { return m_Descriptor; }
    const std::string& GetLabel() const { return m_Descriptor.label; }

private:
    SamplerDescriptor m_Descriptor;
};

enum VertexFormat : uint32_t
{
    kVertexFormatInvalid = 0,
    kVertexFormatUChar2 = 1,
    kVertexFormatUChar3 = 2,
    kVertexFormatUChar4 = 3,
    kVertexFormatUChar4Normalized = 9,
    kVertexFormatHalf2 = 25,
    kVertexFormatHalf3 = 26,
    kVertexFormatHalf4 = 27,
    kVertexFormatFloat = 28,
    kVertexFormatFloat2 = 29,
    kVertexFormatFloat3 = 30,
    kVertexFormatFloat4 = 31,
};

enum VertexStepFunction : uint32_t
{
    kVertexStepConstant = 0,
    kVertexStepPerVertex = 1,
};

struct VertexAttributeDescriptor
{
    VertexFormat format = kVertexFormatInvalid;
    uint32_t offset = 0;
    uint32_t bufferIndex = 0;
};

struct VertexBufferLayoutDescriptor
{
    uint32_t stride = 0;
    VertexStepFunction stepFunction = kVertexStepPerVertex;
    uint32_t stepRate = 1;
};

// Attributes and buffer layouts by index; an attribute with the Invalid format is unused.
struct VertexDescriptor
{
    static const int kMaxAttributes = 31;
    static const int kMaxBufferLayouts = 31;
    VertexAttributeDescriptor attributes[kMaxAttributes];
    VertexBufferLayoutDescriptor layouts[kMaxBufferLayouts];
};
} // namespace metal

namespace metal
{
class Texture;
struct TranslatedFunction;

// An entry point of a library ("vertex" or "fragment" function of a shader text).
class Function
{
public:
    enum Stage
    {
        kVertex,
        kFragment,
    };
    Function(std::string name, Stage stage) : m_Name(std::move(name)), m_Stage(stage) {}
    const std::string& GetName() const { return m_Name; }
    Stage GetStage() const { return m_Stage; }
    // What the GPU thread runs (null for a function made without a library: it draws nothing).
    const std::shared_ptr<const TranslatedFunction>& GetTranslation() const { return m_Translation; }
    void SetTranslation(std::shared_ptr<const TranslatedFunction> translation) { m_Translation = std::move(translation); }

private:
    std::string m_Name;
    Stage m_Stage;
    std::shared_ptr<const TranslatedFunction> m_Translation;
};

struct RenderPipelineColorAttachmentDescriptor
{
    uint32_t pixelFormat = 0;
    bool blendingEnabled = false;
    uint32_t sourceRGBBlendFactor = 1, destinationRGBBlendFactor = 0;
    uint32_t sourceAlphaBlendFactor = 1, destinationAlphaBlendFactor = 0;
    uint32_t rgbBlendOperation = 0, alphaBlendOperation = 0;
    uint32_t writeMask = 15;
};

struct RenderPipelineDescriptor
{
    static const int kMaxColorAttachments = 4;
    std::shared_ptr<Function> vertexFunction;
    std::shared_ptr<Function> fragmentFunction;
    VertexDescriptor vertexDescriptor;
    std::optional<RenderPipelineColorAttachmentDescriptor> colorAttachments[kMaxColorAttachments];
    uint32_t depthAttachmentPixelFormat = 0;
    uint32_t stencilAttachmentPixelFormat = 0;
    uint32_t sampleCount = 1;
};

class RenderPipelineState
{
public:
    explicit RenderPipelineState(const RenderPipelineDescriptor& descriptor) : m_Descriptor(descriptor) {}
    const RenderPipelineDescriptor& GetDescriptor() const { return m_Descriptor; }

    // GPU thread only: the linked OpenGL ES program (0 until first drawn, -1 once linking failed) and the
    // uniform locations of the vertex function's constants, then the fragment function's.
    int64_t gpuProgram = 0;
    std::vector<int32_t> gpuUniformLocations;

private:
    RenderPipelineDescriptor m_Descriptor;
};

// A failed call's error: its localized description and failure reason.
struct Error
{
    std::string localizedDescription;
    std::string localizedFailureReason;
};
} // namespace metal
