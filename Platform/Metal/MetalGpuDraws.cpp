// The GPU thread's replay of a render encoder's calls: pipeline programs linked from the translated functions,
// vertex data and constants read from the buffers at the bound offsets (only the bytes a draw uses), and
// Metal's state (viewport and scissor from the top-left, winding, cull mode, depth) on OpenGL ES.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Platform/Metal/MetalGpu.h"
#include "Platform/Metal/MetalObjects.h"
#include "Platform/Metal/MetalShaderTranslate.h"

namespace metal
{
namespace
{
const int kBufferIndices = 31;
const int kTextureIndices = 16;

struct BufferBinding
{
    std::shared_ptr<Buffer> buffer;
    size_t offset = 0;
};

float HalfToFloat(uint16_t h)
{
    const uint32_t sign = uint32_t(h >> 15) << 31;
    uint32_t exponent = h >> 10 & 0x1F, mantissa = h & 0x3FF;
    uint32_t bits;
    if (exponent == 0)
    {
        if (mantissa == 0)
            bits = sign;
        else
        {
            exponent = 113;
            while ((mantissa & 0x400) == 0)
            {
                mantissa <<= 1;
                --exponent;
            }
            bits = sign | exponent << 23 | (mantissa & 0x3FF) << 13;
        }
    }
    else if (exponent == 31)
        bits = sign | 0x7F800000u | mantissa << 13;
    else
        bits = sign | (exponent + 112) << 23 | mantissa << 13;
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Components, GL type and normalisation of a vertex format; false for one the layer does not read.
bool VertexFormatOf(uint32_t format, GLint& components, GLenum& type, GLboolean& normalized, uint32_t& bytes)
{
    normalized = GL_FALSE;
    switch (format)
    {
    case kVertexFormatUChar2: components = 2; type = GL_UNSIGNED_BYTE; bytes = 2; return true;
    case kVertexFormatUChar3: components = 3; type = GL_UNSIGNED_BYTE; bytes = 3; return true;
    case kVertexFormatUChar4: components = 4; type = GL_UNSIGNED_BYTE; bytes = 4; return true;
    case kVertexFormatUChar4Normalized: components = 4; type = GL_UNSIGNED_BYTE; normalized = GL_TRUE; bytes = 4; return true;
    case kVertexFormatHalf2: components = 2; type = GL_HALF_FLOAT; bytes = 4; return true;
    case kVertexFormatHalf3: components = 3; type = GL_HALF_FLOAT; bytes = 6; return true;
    case kVertexFormatHalf4: components = 4; type = GL_HALF_FLOAT; bytes = 8; return true;
    case kVertexFormatFloat: components = 1; type = GL_FLOAT; bytes = 4; return true;
    case kVertexFormatFloat2: components = 2; type = GL_FLOAT; bytes = 8; return true;
    case kVertexFormatFloat3: components = 3; type = GL_FLOAT; bytes = 12; return true;
    case kVertexFormatFloat4: components = 4; type = GL_FLOAT; bytes = 16; return true;
    default: return false;
    }
}

GLenum PrimitiveOf(uint32_t type)
{
    switch (type)
    {
    case 0: return GL_POINTS;
    case 1: return GL_LINES;
    case 2: return GL_LINE_STRIP;
    case 4: return GL_TRIANGLE_STRIP;
    default: return GL_TRIANGLES;
    }
}

GLenum BlendFactorOf(uint32_t factor)
{
    static const GLenum factors[] = {GL_ZERO,
                                     GL_ONE,
                                     GL_SRC_COLOR,
                                     GL_ONE_MINUS_SRC_COLOR,
                                     GL_SRC_ALPHA,
                                     GL_ONE_MINUS_SRC_ALPHA,
                                     GL_DST_COLOR,
                                     GL_ONE_MINUS_DST_COLOR,
                                     GL_DST_ALPHA,
                                     GL_ONE_MINUS_DST_ALPHA,
                                     GL_SRC_ALPHA_SATURATE,
                                     GL_CONSTANT_COLOR,
                                     GL_ONE_MINUS_CONSTANT_COLOR,
                                     GL_CONSTANT_ALPHA,
                                     GL_ONE_MINUS_CONSTANT_ALPHA};
    return factor < sizeof(factors) / sizeof(factors[0]) ? factors[factor] : GL_ONE;
}

GLenum BlendOperationOf(uint32_t operation)
{
    static const GLenum operations[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
    return operation < 5 ? operations[operation] : GL_FUNC_ADD;
}

GLenum CompareOf(CompareFunction function)
{
    static const GLenum functions[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return uint32_t(function) < 8 ? functions[function] : GL_ALWAYS;
}

GLenum StencilOperationOf(uint32_t operation)
{
    static const GLenum operations[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return operation < 8 ? operations[operation] : GL_KEEP;
}

// Each face's stencil as the state describes it; a face without a descriptor passes and keeps the stencil.
void ApplyStencil(const GLFunctions& gl, const DepthStencilDescriptor* descriptor, uint32_t reference)
{
    if (descriptor == nullptr || (!descriptor->frontFaceStencil && !descriptor->backFaceStencil))
    {
        gl.glDisable(GL_STENCIL_TEST);
        return;
    }
    gl.glEnable(GL_STENCIL_TEST);
    for (const GLenum face : {GLenum(GL_FRONT), GLenum(GL_BACK)})
    {
        const std::optional<StencilDescriptor>& stencil =
            face == GL_FRONT ? descriptor->frontFaceStencil : descriptor->backFaceStencil;
        if (!stencil)
        {
            gl.glStencilFuncSeparate(face, GL_ALWAYS, 0, 0);
            gl.glStencilOpSeparate(face, GL_KEEP, GL_KEEP, GL_KEEP);
            gl.glStencilMaskSeparate(face, 0);
            continue;
        }
        gl.glStencilFuncSeparate(face, CompareOf(stencil->stencilCompareFunction), GLint(reference & 0xFFu), stencil->readMask);
        gl.glStencilOpSeparate(face, StencilOperationOf(stencil->stencilFailureOperation),
                               StencilOperationOf(stencil->depthFailureOperation),
                               StencilOperationOf(stencil->depthStencilPassOperation));
        gl.glStencilMaskSeparate(face, stencil->writeMask);
    }
}

// A constant's bytes as GL floats or ints: scalars, vectors and column-major matrices (columns padded as
// Metal lays them out).
void UploadUniform(const GLFunctions& gl, GLint location, const ShaderUniform& uniform, const uint8_t* bytes)
{
    const std::string& type = uniform.type;
    const bool half = type.compare(0, 4, "half") == 0;
    const bool integer = type.compare(0, 3, "int") == 0 || type == "uint" || type == "bool";
    const size_t base = half ? 4 : integer && type != "uint" && type != "bool" ? 3 : 5; // past "half"/"int"/"float"
    int columns = 1, rows = 1;
    if (type == "bool" || type == "uint")
        rows = 1;
    else if (type.size() > base && type[base] >= '2' && type[base] <= '4')
    {
        rows = type[base] - '0';
        if (type.size() > base + 2 && type[base + 1] == 'x')
            columns = type[base + 2] - '0';
    }
    const uint32_t scalar = type == "bool" ? 1 : half ? 2 : 4;
    const uint32_t columnStride = columns > 1 ? uniform.size / uint32_t(columns) : 0;
    std::vector<float> floats;
    std::vector<GLint> ints;
    for (uint32_t element = 0; element < uniform.arraySize; ++element)
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < rows; ++row)
            {
                const uint8_t* at = bytes + element * uniform.arrayStride + column * columnStride + row * scalar;
                if (type == "bool")
                    ints.push_back(*at != 0 ? 1 : 0);
                else if (integer)
                {
                    int32_t value;
                    std::memcpy(&value, at, 4);
                    ints.push_back(value);
                }
                else if (half)
                {
                    uint16_t value;
                    std::memcpy(&value, at, 2);
                    floats.push_back(HalfToFloat(value));
                }
                else
                {
                    float value;
                    std::memcpy(&value, at, 4);
                    floats.push_back(value);
                }
            }
    const GLsizei count = GLsizei(uniform.arraySize);
    if (integer)
    {
        if (rows == 1)
            gl.glUniform1iv(location, count, ints.data());
        else if (rows == 2)
            gl.glUniform2iv(location, count, ints.data());
        else if (rows == 3)
            gl.glUniform3iv(location, count, ints.data());
        else
            gl.glUniform4iv(location, count, ints.data());
    }
    else if (columns == 4)
        gl.glUniformMatrix4fv(location, count, GL_FALSE, floats.data());
    else if (columns == 3)
        gl.glUniformMatrix3fv(location, count, GL_FALSE, floats.data());
    else if (columns == 2)
        gl.glUniformMatrix2fv(location, count, GL_FALSE, floats.data());
    else if (rows == 1)
        gl.glUniform1fv(location, count, floats.data());
    else if (rows == 2)
        gl.glUniform2fv(location, count, floats.data());
    else if (rows == 3)
        gl.glUniform3fv(location, count, floats.data());
    else
        gl.glUniform4fv(location, count, floats.data());
}

// Uploads a function's constants from the buffer bound at its index; false when the bytes are not all there.
bool UploadConstants(const GLFunctions& gl, const TranslatedFunction& function, const BufferBinding* bindings,
                     const int32_t* locations)
{
    for (size_t i = 0; i < function.uniforms.size(); ++i)
    {
        const ShaderUniform& uniform = function.uniforms[i];
        if (uniform.bufferIndex < 0 || uniform.bufferIndex >= kBufferIndices)
            return false;
        const BufferBinding& binding = bindings[uniform.bufferIndex];
        if (!binding.buffer)
            return false;
        const size_t end = binding.offset + uniform.offset + size_t(uniform.arrayStride) * (uniform.arraySize - 1) + uniform.size;
        if (end > binding.buffer->GetLength())
            return false;
        if (locations[i] >= 0)
            UploadUniform(gl, locations[i], uniform, binding.buffer->GetContents() + binding.offset + uniform.offset);
    }
    return true;
}
} // namespace

bool GpuQueue::BindTextures(const TranslatedFunction& function, const std::shared_ptr<Texture>* textures,
                            const std::shared_ptr<SamplerState>* samplers)
{
    const GLFunctions& gl = GetGL();
    for (const ShaderTexture& entry : function.textures)
    {
        const std::shared_ptr<Texture>& texture = textures[entry.textureIndex];
        const TextureType wanted = entry.cube ? kTextureTypeCube : entry.volume ? kTextureType3D : kTextureType2D;
        const bool depthTexture = texture && texture->GetPixelFormat() == kPixelFormatDepth32Float;
        if (!texture || texture->GetDescriptor().textureType != wanted || (entry.depth && !depthTexture))
        {
            // Said once: the same draw comes back every frame.
            static bool reported = false;
            if (!reported)
                std::fprintf(stderr, "Metal: a draw samples texture index %d with no %s texture bound; such draws are skipped\n",
                             entry.textureIndex, entry.cube ? "cube" : entry.volume ? "3D" : entry.depth ? "depth" : "2D");
            reported = true;
            return false;
        }
        gl.glActiveTexture(GLenum(GL_TEXTURE0 + entry.textureIndex));
        const GLuint name = TextureName(*texture);
        const GLenum target = GLenum(GLTargetOf(wanted));
        gl.glBindTexture(target, name);
        // Metal's default sampler is nearest and clamped; a constexpr sampler of the text holds whatever is bound.
        SamplerDescriptor sampling;
        if (entry.constantSampler)
            sampling = entry.constantSampling;
        else if (entry.samplerIndex >= 0 && samplers[entry.samplerIndex])
            sampling = samplers[entry.samplerIndex]->GetDescriptor();
        const bool mipmapped = texture->GetDescriptor().mipmapLevelCount > 1 && sampling.mipFilter != kSamplerMipNotMipmapped;
        const bool linear = sampling.minFilter == kSamplerFilterLinear;
        const GLenum minFilter = !mipmapped ? (linear ? GL_LINEAR : GL_NEAREST)
                                 : sampling.mipFilter == kSamplerMipLinear ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR)
                                                                            : (linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
        gl.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
        gl.glTexParameteri(target, GL_TEXTURE_MAG_FILTER,
                           sampling.magFilter == kSamplerFilterLinear ? GL_LINEAR : GL_NEAREST);
        gl.glTexParameteri(target, GL_TEXTURE_WRAP_S,
                           sampling.sAddressMode == kSamplerAddressRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(target, GL_TEXTURE_WRAP_T,
                           sampling.tAddressMode == kSamplerAddressRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        if (target == GL_TEXTURE_3D)
            gl.glTexParameteri(target, GL_TEXTURE_WRAP_R,
                               sampling.rAddressMode == kSamplerAddressRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        // A depth texture compares only when read through a depth2d; Metal's compare functions are numbered in
        // GL's order from GL_NEVER.
        if (depthTexture)
            gl.glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, entry.depth ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
        if (entry.depth)
            gl.glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC,
                               GLint(GL_NEVER + std::min<uint32_t>(sampling.compareFunction, 7)));
    }
    gl.glActiveTexture(GL_TEXTURE0);
    return true;
}

bool GpuQueue::LinkProgram(RenderPipelineState& pipeline)
{
    if (pipeline.gpuProgram != 0)
        return pipeline.gpuProgram > 0;
    pipeline.gpuProgram = -1;
    const RenderPipelineDescriptor& descriptor = pipeline.GetDescriptor();
    const TranslatedFunction* vertex = descriptor.vertexFunction ? descriptor.vertexFunction->GetTranslation().get() : nullptr;
    const TranslatedFunction* fragment =
        descriptor.fragmentFunction ? descriptor.fragmentFunction->GetTranslation().get() : nullptr;
    if (vertex == nullptr)
        return false;
    const GLFunctions& gl = GetGL();
    static const std::string kNoFragment = "#version 300 es\nvoid main() {}\n";
    const GLuint program = gl.glCreateProgram();
    for (int stage = 0; stage < 2; ++stage)
    {
        const std::string& text = stage == 0 ? vertex->glsl : fragment != nullptr ? fragment->glsl : kNoFragment;
        const GLuint shader = gl.glCreateShader(stage == 0 ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
        const char* source = text.c_str();
        gl.glShaderSource(shader, 1, &source, nullptr);
        gl.glCompileShader(shader);
        gl.glAttachShader(program, shader);
        gl.glDeleteShader(shader);
    }
    gl.glLinkProgram(program);
    GLint linked = 0;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0)
    {
        char info[1024] = {};
        gl.glGetProgramInfoLog(program, sizeof(info), nullptr, info);
        std::fprintf(stderr, "Metal: a pipeline's functions do not link on the GPU (%s); its draws are skipped\n", info);
        gl.glDeleteProgram(program);
        return false;
    }
    pipeline.gpuProgram = program;
    if (fragment != nullptr && !fragment->textures.empty())
    {
        // Each texture reads the unit of its texture index.
        gl.glUseProgram(program);
        for (const ShaderTexture& texture : fragment->textures)
        {
            const GLint location = gl.glGetUniformLocation(program, texture.glslName.c_str());
            if (location >= 0)
                gl.glUniform1i(location, GLint(texture.textureIndex));
        }
    }
    for (const TranslatedFunction* function : {vertex, fragment})
        if (function != nullptr)
            for (const ShaderUniform& uniform : function->uniforms)
                pipeline.gpuUniformLocations.push_back(gl.glGetUniformLocation(program, uniform.glslName.c_str()));
    return true;
}

void GpuQueue::ReplayCalls(const RenderCommandEncoder& encoder, uint32_t width, uint32_t height, bool hasDepth,
                           bool hasStencil)
{
    const GLFunctions& gl = GetGL();
    BufferBinding vertexBuffers[kBufferIndices], fragmentBuffers[kBufferIndices];
    std::shared_ptr<RenderPipelineState> pipeline;
    std::shared_ptr<DepthStencilState> depthStencil;
    uint32_t stencilReference = 0;
    std::shared_ptr<Texture> fragmentTextures[kTextureIndices];
    std::shared_ptr<SamplerState> fragmentSamplers[kTextureIndices];
    gl.glBindVertexArray(m_VertexArray);
    // Metal's defaults: the whole target, no culling, clockwise front faces.
    gl.glViewport(0, 0, GLsizei(width), GLsizei(height));
    gl.glDepthRangef(0.0f, 1.0f);
    gl.glEnable(GL_SCISSOR_TEST);
    gl.glScissor(0, 0, GLsizei(width), GLsizei(height));
    gl.glDisable(GL_CULL_FACE);
    gl.glFrontFace(GL_CCW);
    gl.glDisable(GL_BLEND);
    gl.glDisable(GL_STENCIL_TEST);
    gl.glDisable(GL_POLYGON_OFFSET_FILL);
    gl.glPolygonOffset(0.0f, 0.0f);
    for (const EncodedRenderCall& call : encoder.GetCalls())
    {
        switch (call.kind)
        {
        case EncodedRenderCall::kSetViewport:
            // With the y flip in the vertex stage, Metal's rows from the top are the GL target's rows.
            gl.glViewport(GLint(call.viewport.originX), GLint(call.viewport.originY), GLsizei(call.viewport.width),
                          GLsizei(call.viewport.height));
            gl.glDepthRangef(float(call.viewport.znear), float(call.viewport.zfar));
            break;
        case EncodedRenderCall::kSetScissorRect:
            gl.glScissor(GLint(call.scissor.x), GLint(call.scissor.y), GLsizei(call.scissor.width), GLsizei(call.scissor.height));
            break;
        case EncodedRenderCall::kSetFragmentTexture:
            if (call.index < uint32_t(kTextureIndices))
                fragmentTextures[call.index] = call.texture;
            break;
        case EncodedRenderCall::kSetFragmentSamplerState:
            if (call.index < uint32_t(kTextureIndices))
                fragmentSamplers[call.index] = call.sampler;
            break;
        case EncodedRenderCall::kSetVertexBuffer:
        case EncodedRenderCall::kSetFragmentBuffer:
            if (call.index < uint32_t(kBufferIndices))
                (call.kind == EncodedRenderCall::kSetVertexBuffer ? vertexBuffers : fragmentBuffers)[call.index] =
                    BufferBinding{call.buffer, call.offset};
            break;
        case EncodedRenderCall::kSetVertexBufferOffset:
        case EncodedRenderCall::kSetFragmentBufferOffset:
            if (call.index < uint32_t(kBufferIndices))
                (call.kind == EncodedRenderCall::kSetVertexBufferOffset ? vertexBuffers : fragmentBuffers)[call.index].offset =
                    call.offset;
            break;
        case EncodedRenderCall::kSetDepthStencilState: depthStencil = call.depthStencil; break;
        case EncodedRenderCall::kSetStencilReferenceValue: stencilReference = call.index; break;
        case EncodedRenderCall::kSetRenderPipelineState: pipeline = call.pipeline; break;
        case EncodedRenderCall::kSetCullMode:
            if (call.index == 0)
                gl.glDisable(GL_CULL_FACE);
            else
            {
                gl.glEnable(GL_CULL_FACE);
                gl.glCullFace(call.index == 1 ? GL_FRONT : GL_BACK);
            }
            break;
        case EncodedRenderCall::kSetDepthBias:
            // Metal's constant bias is in the depth format's smallest steps, as GL's units; the clamp has no GL
            // form and is left out.
            if (call.depthBias == 0.0f && call.slopeScale == 0.0f)
                gl.glDisable(GL_POLYGON_OFFSET_FILL);
            else
            {
                gl.glEnable(GL_POLYGON_OFFSET_FILL);
                gl.glPolygonOffset(call.slopeScale, call.depthBias);
            }
            break;
        case EncodedRenderCall::kSetFrontFacingWinding:
            // The y flip mirrors the picture: Metal's clockwise is GL's counter-clockwise.
            gl.glFrontFace(call.index == 0 ? GL_CCW : GL_CW);
            break;
        case EncodedRenderCall::kDrawPrimitives:
        case EncodedRenderCall::kDrawIndexedPrimitives:
        {
            if (!pipeline || !LinkProgram(*pipeline) || call.count == 0)
                break;
            const bool indexed = call.kind == EncodedRenderCall::kDrawIndexedPrimitives;
            uint32_t first = 0, last = 0;
            std::vector<uint16_t> indices;
            if (indexed)
            {
                if (!call.buffer || call.offset + size_t(call.count) * 2 > call.buffer->GetLength())
                    break;
                indices.resize(call.count);
                std::memcpy(indices.data(), call.buffer->GetContents() + call.offset, size_t(call.count) * 2);
                first = *std::min_element(indices.begin(), indices.end());
                last = *std::max_element(indices.begin(), indices.end());
                for (uint16_t& index : indices)
                    index = uint16_t(index - first);
            }
            else
            {
                first = uint32_t(call.offset);
                last = first + call.count - 1;
            }
            const RenderPipelineDescriptor& descriptor = pipeline->GetDescriptor();
            const VertexDescriptor& vertices = descriptor.vertexDescriptor;
            bool complete = true;
            bool uploaded[kBufferIndices] = {};
            for (int attribute = 0; attribute < 16 && complete; ++attribute)
            {
                const VertexAttributeDescriptor& input = vertices.attributes[attribute];
                GLint components = 0;
                GLenum type = 0;
                GLboolean normalized = GL_FALSE;
                uint32_t bytes = 0;
                if (input.format == kVertexFormatInvalid || input.bufferIndex >= uint32_t(kBufferIndices) ||
                    !VertexFormatOf(input.format, components, type, normalized, bytes))
                {
                    gl.glDisableVertexAttribArray(GLuint(attribute));
                    continue;
                }
                const VertexBufferLayoutDescriptor& layout = vertices.layouts[input.bufferIndex];
                const BufferBinding& binding = vertexBuffers[input.bufferIndex];
                if (!binding.buffer)
                {
                    std::fprintf(stderr, "Metal: attribute %d reads buffer index %u, which is not bound; the draw is skipped\n",
                                 attribute, input.bufferIndex);
                    complete = false;
                    break;
                }
                if (layout.stepFunction == kVertexStepConstant || layout.stride == 0)
                {
                    // One value for every vertex (the default attribute): read once.
                    float value[4] = {0, 0, 0, 1};
                    const size_t at = binding.offset + input.offset;
                    if (type != GL_FLOAT || at + bytes > binding.buffer->GetLength())
                    {
                        complete = false;
                        break;
                    }
                    std::memcpy(value, binding.buffer->GetContents() + at, bytes);
                    gl.glDisableVertexAttribArray(GLuint(attribute));
                    gl.glVertexAttrib4f(GLuint(attribute), value[0], value[1], value[2], value[3]);
                    continue;
                }
                const size_t start = binding.offset + size_t(first) * layout.stride;
                const size_t end = binding.offset + size_t(last) * layout.stride + input.offset + bytes;
                if (end > binding.buffer->GetLength() || input.offset + bytes > layout.stride)
                {
                    std::fprintf(stderr, "Metal: attribute %d reads past its buffer; the draw is skipped\n", attribute);
                    complete = false;
                    break;
                }
                gl.glBindBuffer(GL_ARRAY_BUFFER, m_StreamBuffers[input.bufferIndex]);
                if (!uploaded[input.bufferIndex])
                {
                    uploaded[input.bufferIndex] = true;
                    const size_t used = size_t(last - first + 1) * layout.stride;
                    const size_t available = binding.buffer->GetLength() - start;
                    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::min(used, available)),
                                    binding.buffer->GetContents() + start, GL_STREAM_DRAW);
                }
                gl.glEnableVertexAttribArray(GLuint(attribute));
                gl.glVertexAttribPointer(GLuint(attribute), components, type, normalized, GLsizei(layout.stride),
                                         reinterpret_cast<const void*>(uintptr_t(input.offset)));
            }
            if (!complete)
                break;
            gl.glUseProgram(GLuint(pipeline->gpuProgram));
            const TranslatedFunction* vertex = descriptor.vertexFunction->GetTranslation().get();
            const TranslatedFunction* fragment =
                descriptor.fragmentFunction ? descriptor.fragmentFunction->GetTranslation().get() : nullptr;
            const int32_t* locations = pipeline->gpuUniformLocations.data();
            if (!UploadConstants(gl, *vertex, vertexBuffers, locations) ||
                (fragment != nullptr && !UploadConstants(gl, *fragment, fragmentBuffers, locations + vertex->uniforms.size())))
                break;
            if (fragment != nullptr && !BindTextures(*fragment, fragmentTextures, fragmentSamplers))
                break;
            const std::optional<RenderPipelineColorAttachmentDescriptor>& color = descriptor.colorAttachments[0];
            if (color && color->blendingEnabled)
            {
                gl.glEnable(GL_BLEND);
                gl.glBlendFuncSeparate(BlendFactorOf(color->sourceRGBBlendFactor), BlendFactorOf(color->destinationRGBBlendFactor),
                                       BlendFactorOf(color->sourceAlphaBlendFactor),
                                       BlendFactorOf(color->destinationAlphaBlendFactor));
                gl.glBlendEquationSeparate(BlendOperationOf(color->rgbBlendOperation), BlendOperationOf(color->alphaBlendOperation));
            }
            else
                gl.glDisable(GL_BLEND);
            // Metal's write mask: red 8, green 4, blue 2, alpha 1.
            const uint32_t mask = color ? color->writeMask : 15u;
            gl.glColorMask((mask & 8u) != 0, (mask & 4u) != 0, (mask & 2u) != 0, (mask & 1u) != 0);
            if (hasDepth && depthStencil)
            {
                gl.glEnable(GL_DEPTH_TEST);
                gl.glDepthFunc(CompareOf(depthStencil->GetDescriptor().depthCompareFunction));
                gl.glDepthMask(depthStencil->GetDescriptor().depthWriteEnabled ? GL_TRUE : GL_FALSE);
            }
            else
                gl.glDisable(GL_DEPTH_TEST);
            ApplyStencil(gl, hasStencil && depthStencil ? &depthStencil->GetDescriptor() : nullptr, stencilReference);
            const GLenum mode = PrimitiveOf(call.index);
            if (indexed)
            {
                gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_StreamBuffers[kBufferIndices]);
                gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STREAM_DRAW);
                gl.glDrawElements(mode, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
            }
            else
                gl.glDrawArrays(mode, 0, GLsizei(call.count));
            break;
        }
        default: break;
        }
    }
    gl.glBindVertexArray(0);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDisable(GL_BLEND);
    gl.glDisable(GL_CULL_FACE);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glDepthMask(GL_TRUE);
    gl.glDisable(GL_STENCIL_TEST);
    gl.glStencilMask(0xFFu);
}
} // namespace metal
