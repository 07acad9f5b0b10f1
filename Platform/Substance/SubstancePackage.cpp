#include "Platform/Substance/SubstancePackage.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Platform/Substance/SubstanceKit.h"

namespace substancekit
{
namespace
{
constexpr char kPackageMagic[4] = {'O', 'S', 'B', 'P'};
constexpr char kLinkedMagic[4] = {'O', 'S', 'B', 'L'};
constexpr uint32_t kFormatVersion = 1;
// Linked data of version 2 adds, after the inputs, the outputs' groups and shuffles and the inputs' constants.
constexpr uint32_t kLinkedVersion = 2;
constexpr size_t kOutputLinkRecordBytes = 80;
constexpr size_t kInputLinkRecordBytes = 24;
constexpr size_t kOutputRecordBytes = 24;
constexpr size_t kInputRecordBytes = 24;
constexpr uint32_t kMaxNameBytes = 1024;

class PackageReader
{
public:
    PackageReader(const void* bytes, size_t count) : m_Bytes(static_cast<const uint8_t*>(bytes)), m_Left(count) {}

    bool Take(void* out, size_t count)
    {
        if (m_Bytes == nullptr || count > m_Left)
            return false;
        std::memcpy(out, m_Bytes, count);
        m_Bytes += count;
        m_Left -= count;
        return true;
    }
    bool U32(uint32_t& value)
    {
        uint8_t b[4];
        if (!Take(b, 4))
            return false;
        value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool U16(uint16_t& value)
    {
        uint8_t b[2];
        if (!Take(b, 2))
            return false;
        value = uint16_t(b[0] | b[1] << 8);
        return true;
    }
    bool F32(float& value)
    {
        uint32_t bits;
        if (!U32(bits))
            return false;
        std::memcpy(&value, &bits, 4);
        return true;
    }
    size_t Left() const { return m_Left; }

private:
    const uint8_t* m_Bytes;
    size_t m_Left;
};

class PackageWriter
{
public:
    void Put(const void* bytes, size_t count)
    {
        const uint8_t* b = static_cast<const uint8_t*>(bytes);
        m_Bytes.insert(m_Bytes.end(), b, b + count);
    }
    void U32(uint32_t v)
    {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        Put(b, 4);
    }
    void U16(uint16_t v)
    {
        const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        Put(b, 2);
    }
    void F32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

bool ReadOutputRecord(PackageReader& reader, PackageOutput& output, std::string& error)
{
    if (!reader.U32(output.uid) || !reader.U32(output.usage) || !reader.U16(output.width) ||
        !reader.U16(output.height) || !reader.Take(&output.levels, 1) || !reader.Take(&output.pattern, 1) ||
        !reader.U16(output.param) || !reader.Take(output.first, 4) || !reader.Take(output.second, 4))
    {
        error = "an output record runs past the end";
        return false;
    }
    if (output.width == 0 || output.height == 0 || output.width > kMaxOutputSize || output.height > kMaxOutputSize)
    {
        error = "an output size is outside 1 to 4096";
        return false;
    }
    if (output.levels > FullChainLevels(output.width, output.height))
    {
        error = "an output has more mip levels than its size allows";
        return false;
    }
    if (output.pattern > kPatternTint)
    {
        error = "an output names an unknown pattern";
        return false;
    }
    if (output.param == 0)
        output.param = 1;
    return true;
}

bool ReadInputRecord(PackageReader& reader, PackageInput& input, std::string& error)
{
    bool ok = reader.U32(input.uid) && reader.U32(input.kind);
    for (float& value : input.defaultValue)
        ok = ok && reader.F32(value);
    if (!ok)
        error = "an input record runs past the end";
    return ok;
}

// A count of records of recordBytes each must fit in what is left.
bool ReadCount(PackageReader& reader, size_t recordBytes, uint32_t& count, const char* what, std::string& error)
{
    if (!reader.U32(count))
    {
        error = std::string("the ") + what + " count runs past the end";
        return false;
    }
    if (static_cast<uint64_t>(count) * recordBytes > reader.Left())
    {
        error = std::string("the ") + what + " count is larger than the bytes left";
        return false;
    }
    return true;
}

bool ReadRecords(PackageReader& reader, std::vector<PackageOutput>& outputs, std::vector<PackageInput>& inputs,
                 std::string& error)
{
    uint32_t count = 0;
    if (!ReadCount(reader, kOutputRecordBytes, count, "output", error))
        return false;
    outputs.resize(count);
    for (PackageOutput& output : outputs)
        if (!ReadOutputRecord(reader, output, error))
            return false;
    if (!ReadCount(reader, kInputRecordBytes, count, "input", error))
        return false;
    inputs.resize(count);
    for (PackageInput& input : inputs)
        if (!ReadInputRecord(reader, input, error))
            return false;
    return true;
}

bool ReadHeader(PackageReader& reader, const char magic[4], uint32_t expected, std::string& error)
{
    char found[4];
    uint32_t version = 0;
    if (!reader.Take(found, 4) || std::memcmp(found, magic, 4) != 0)
    {
        error = "the bytes do not start with the format's mark";
        return false;
    }
    if (!reader.U32(version) || version != expected)
    {
        error = "the format version is not " + std::to_string(expected);
        return false;
    }
    return true;
}

void WriteRecords(PackageWriter& writer, const std::vector<PackageOutput>& outputs,
                  const std::vector<PackageInput>& inputs)
{
    writer.U32(static_cast<uint32_t>(outputs.size()));
    for (const PackageOutput& output : outputs)
    {
        writer.U32(output.uid);
        writer.U32(output.usage);
        writer.U16(output.width);
        writer.U16(output.height);
        writer.Put(&output.levels, 1);
        writer.Put(&output.pattern, 1);
        writer.U16(output.param);
        writer.Put(output.first, 4);
        writer.Put(output.second, 4);
    }
    writer.U32(static_cast<uint32_t>(inputs.size()));
    for (const PackageInput& input : inputs)
    {
        writer.U32(input.uid);
        writer.U32(input.kind);
        for (float value : input.defaultValue)
            writer.F32(value);
    }
}

uint32_t NoiseHash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ (seed + 1) * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return h ^ (h >> 15);
}

// Smooth value noise: hashed lattice values every cell pixels, blended bilinearly with a smoothstep.
float NoiseValue(int x, int y, int cell, uint32_t seed)
{
    const float fx = (x + 0.5f) / cell, fy = (y + 0.5f) / cell;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto lattice = [&](int lx, int ly) { return (NoiseHash(uint32_t(lx), uint32_t(ly), seed) & 0xFFFF) / 65535.0f; };
    const float top = lattice(x0, y0) + (lattice(x0 + 1, y0) - lattice(x0, y0)) * tx;
    const float bottom = lattice(x0, y0 + 1) + (lattice(x0 + 1, y0 + 1) - lattice(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

void PatternPixel(const PackageOutput& output, int x, int y, uint8_t* pixel, const PatternInputs& inputs)
{
    const int w = output.width;
    const int h = output.height;
    switch (output.pattern)
    {
    case kPatternChecker:
    {
        const bool first = ((x / output.param) + (y / output.param)) % 2 == 0;
        std::memcpy(pixel, first ? output.first : output.second, 4);
        return;
    }
    case kPatternGradient:
    {
        // Across the width: the first colour at the left edge's centre, the second at the right's.
        const float t = w > 1 ? float(x) / float(w - 1) : 0.0f;
        for (int c = 0; c < 4; ++c)
            pixel[c] = uint8_t(std::lround(output.first[c] + (output.second[c] - output.first[c]) * t));
        return;
    }
    case kPatternRings:
    {
        const float dx = x + 0.5f - w * 0.5f;
        const float dy = y + 0.5f - h * 0.5f;
        // Rings move outwards by one ring width a second.
        const float moved = std::sqrt(dx * dx + dy * dy) - inputs.time * output.param;
        const long ring = static_cast<long>(std::floor(moved / output.param));
        std::memcpy(pixel, ring % 2 == 0 ? output.first : output.second, 4);
        return;
    }
    case kPatternNoise:
    {
        const float t = NoiseValue(x, y, output.param, inputs.seed);
        for (int c = 0; c < 4; ++c)
            pixel[c] = uint8_t(std::lround(output.first[c] + (output.second[c] - output.first[c]) * t));
        return;
    }
    case kPatternTint:
    {
        if (inputs.image == nullptr || inputs.imageWidth <= 0 || inputs.imageHeight <= 0)
        {
            std::memcpy(pixel, output.second, 4);
            return;
        }
        // Image inputs arrive top row first; outputs are stored bottom row first.
        const int ix = int(int64_t(x) * inputs.imageWidth / w);
        const int iy = inputs.imageHeight - 1 - int(int64_t(y) * inputs.imageHeight / h);
        const uint8_t* source = inputs.image + (size_t(iy) * inputs.imageWidth + ix) * 4;
        for (int c = 0; c < 4; ++c)
            pixel[c] = uint8_t((source[c] * output.first[c] + 127) / 255);
        return;
    }
    default:
        std::memcpy(pixel, output.first, 4);
    }
}
} // namespace

bool ReadPackage(const void* bytes, size_t byteCount, Package& package, std::string& error)
{
    package.graphs.clear();
    PackageReader reader(bytes, byteCount);
    if (!ReadHeader(reader, kPackageMagic, kFormatVersion, error))
        return false;
    uint32_t graphCount = 0;
    // A graph takes at least its name length and its two counts.
    if (!ReadCount(reader, 12, graphCount, "graph", error))
        return false;
    package.graphs.resize(graphCount);
    for (PackageGraph& graph : package.graphs)
    {
        uint32_t nameBytes = 0;
        if (!reader.U32(nameBytes) || nameBytes > kMaxNameBytes || nameBytes > reader.Left())
        {
            error = "a graph name is longer than the bytes left";
            return false;
        }
        graph.name.resize(nameBytes);
        reader.Take(graph.name.data(), nameBytes);
        if (!ReadRecords(reader, graph.outputs, graph.inputs, error))
            return false;
    }
    if (reader.Left() != 0)
    {
        error = "bytes follow the last graph";
        return false;
    }
    return true;
}

bool ReadLinkedData(const void* bytes, size_t byteCount, LinkedData& linked, std::string& error)
{
    PackageReader reader(bytes, byteCount);
    if (!ReadHeader(reader, kLinkedMagic, kLinkedVersion, error) || !ReadRecords(reader, linked.outputs, linked.inputs, error))
        return false;
    if (reader.Left() != linked.outputs.size() * kOutputLinkRecordBytes + linked.inputs.size() * kInputLinkRecordBytes)
    {
        error = "the link records do not match the counts";
        return false;
    }
    for (PackageOutput& output : linked.outputs)
    {
        uint32_t shuffled = 0;
        bool ok = reader.U32(output.group) && reader.U32(output.formatCode) && reader.U32(shuffled);
        for (int c = 0; c < 4; ++c)
            ok = ok && reader.U32(output.sourceUID[c]) && reader.U32(output.sourceChannel[c]) &&
                 reader.F32(output.levelLow[c]) && reader.F32(output.levelHigh[c]);
        uint32_t useLevels = 0;
        ok = ok && reader.U32(useLevels);
        output.shuffled = shuffled != 0;
        output.useLevels = static_cast<int32_t>(useLevels);
        for (uint32_t channel : output.sourceChannel)
            ok = ok && channel < 4;
        if (!ok || (output.formatCode != kOutputFormatRaw && output.formatCode != kOutputFormatPVRTC4))
        {
            error = "an output's link record is not valid";
            return false;
        }
    }
    for (PackageInput& input : linked.inputs)
    {
        uint32_t constant = 0;
        bool ok = reader.U32(input.group) && reader.U32(constant);
        for (int32_t& value : input.constantValue)
        {
            uint32_t bits = 0;
            ok = ok && reader.U32(bits);
            value = static_cast<int32_t>(bits);
        }
        input.constant = constant != 0;
    }
    return true;
}

std::vector<uint8_t> WritePackage(const Package& package)
{
    PackageWriter writer;
    writer.Put(kPackageMagic, 4);
    writer.U32(kFormatVersion);
    writer.U32(static_cast<uint32_t>(package.graphs.size()));
    for (const PackageGraph& graph : package.graphs)
    {
        writer.U32(static_cast<uint32_t>(graph.name.size()));
        writer.Put(graph.name.data(), graph.name.size());
        WriteRecords(writer, graph.outputs, graph.inputs);
    }
    return std::move(writer.Bytes());
}

std::vector<uint8_t> WriteLinkedData(const LinkedData& linked)
{
    PackageWriter writer;
    writer.Put(kLinkedMagic, 4);
    writer.U32(kLinkedVersion);
    WriteRecords(writer, linked.outputs, linked.inputs);
    for (const PackageOutput& output : linked.outputs)
    {
        writer.U32(output.group);
        writer.U32(output.formatCode);
        writer.U32(output.shuffled ? 1 : 0);
        for (int c = 0; c < 4; ++c)
        {
            writer.U32(output.sourceUID[c]);
            writer.U32(output.sourceChannel[c]);
            writer.F32(output.levelLow[c]);
            writer.F32(output.levelHigh[c]);
        }
        writer.U32(static_cast<uint32_t>(output.useLevels));
    }
    for (const PackageInput& input : linked.inputs)
    {
        writer.U32(input.group);
        writer.U32(input.constant ? 1 : 0);
        for (int32_t value : input.constantValue)
            writer.U32(static_cast<uint32_t>(value));
    }
    return std::move(writer.Bytes());
}

int FullChainLevels(int width, int height)
{
    int levels = 1;
    for (int size = width > height ? width : height; size > 1; size >>= 1)
        ++levels;
    return levels;
}

size_t ChainBytes(int width, int height, int levels)
{
    size_t bytes = 0;
    for (int level = 0; level < levels; ++level)
    {
        bytes += size_t(width) * size_t(height) * 4;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return bytes;
}

void GeneratePattern(const PackageOutput& output, int levels, uint8_t* pixels, const PatternInputs& inputs)
{
    for (int y = 0; y < output.height; ++y)
        for (int x = 0; x < output.width; ++x)
            PatternPixel(output, x, y, pixels + (size_t(y) * output.width + x) * 4, inputs);
    FillSmallerLevels(output.width, output.height, levels, pixels);
}

void FillSmallerLevels(int w, int h, int levels, uint8_t* pixels)
{
    for (int level = 1; level < levels; ++level)
    {
        const uint8_t* above = pixels;
        const int aw = w;
        const int ah = h;
        pixels += size_t(w) * h * 4;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                {
                    const int x0 = x * 2 < aw ? x * 2 : aw - 1, x1 = x * 2 + 1 < aw ? x * 2 + 1 : aw - 1;
                    const int y0 = y * 2 < ah ? y * 2 : ah - 1, y1 = y * 2 + 1 < ah ? y * 2 + 1 : ah - 1;
                    const int sum = above[(size_t(y0) * aw + x0) * 4 + c] + above[(size_t(y0) * aw + x1) * 4 + c] +
                                    above[(size_t(y1) * aw + x0) * 4 + c] + above[(size_t(y1) * aw + x1) * 4 + c];
                    pixels[(size_t(y) * w + x) * 4 + c] = uint8_t((sum + 2) / 4);
                }
    }
}
} // namespace substancekit
