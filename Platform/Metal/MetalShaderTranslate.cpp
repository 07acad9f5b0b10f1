#include "Platform/Metal/MetalShaderTranslate.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "Platform/Metal/MetalStateObjects.h"

namespace metal
{
namespace
{
struct Member
{
    std::string type, name, attribute; // attribute: the text inside [[ ]], empty without
    uint32_t arraySize = 1;
};

struct Struct
{
    std::vector<Member> members;
};

const std::map<std::string, std::string>& TypeNames()
{
    static const std::map<std::string, std::string> names = {
        {"float", "float"},       {"float2", "vec2"},       {"float3", "vec3"},       {"float4", "vec4"},
        {"half", "float"},        {"half2", "vec2"},        {"half3", "vec3"},        {"half4", "vec4"},
        {"int", "int"},           {"int2", "ivec2"},        {"int3", "ivec3"},        {"int4", "ivec4"},
        {"uint", "uint"},         {"bool", "bool"},         {"float2x2", "mat2"},     {"float3x3", "mat3"},
        {"float4x4", "mat4"},     {"half2x2", "mat2"},      {"half3x3", "mat3"},      {"half4x4", "mat4"},
    };
    return names;
}

// Names of the language that the subset does not take (textures and samplers come later).
bool Refused(const std::string& word)
{
    static const char* const refused[] = {"texture2d", "texture3d", "texturecube", "depth2d", "sampler",
                                          "threadgroup", "device", "constant", "thread", "atomic_int",
                                          "atomic_uint"};
    for (const char* name : refused)
        if (word == name)
            return true;
    return false;
}

class Parser
{
public:
    explicit Parser(const std::string& text) : m_Text(text) {}

    bool Fail(const std::string& reason)
    {
        if (m_Reason.empty())
            m_Reason = reason;
        return false;
    }
    const std::string& Reason() const { return m_Reason; }

    void SkipSpace()
    {
        for (;;)
        {
            while (m_At < m_Text.size() && std::isspace(static_cast<unsigned char>(m_Text[m_At])))
                ++m_At;
            if (m_Text.compare(m_At, 2, "//") == 0)
                while (m_At < m_Text.size() && m_Text[m_At] != '\n')
                    ++m_At;
            else if (m_Text.compare(m_At, 2, "/*") == 0)
            {
                const size_t end = m_Text.find("*/", m_At + 2);
                m_At = end == std::string::npos ? m_Text.size() : end + 2;
            }
            else
                return;
        }
    }
    bool AtEnd()
    {
        SkipSpace();
        return m_At >= m_Text.size();
    }
    bool Peek(const char* piece)
    {
        SkipSpace();
        return m_Text.compare(m_At, std::char_traits<char>::length(piece), piece) == 0;
    }
    bool Accept(const char* piece)
    {
        if (!Peek(piece))
            return false;
        m_At += std::char_traits<char>::length(piece);
        return true;
    }
    bool Expect(const char* piece) { return Accept(piece) || Fail(std::string("expected '") + piece + "'" + Where()); }
    std::string Identifier()
    {
        SkipSpace();
        const size_t start = m_At;
        while (m_At < m_Text.size() && (std::isalnum(static_cast<unsigned char>(m_Text[m_At])) || m_Text[m_At] == '_'))
            ++m_At;
        return m_Text.substr(start, m_At - start);
    }
    std::string Where() const
    {
        size_t line = 1;
        for (size_t i = 0; i < m_At && i < m_Text.size(); ++i)
            line += m_Text[i] == '\n' ? 1 : 0;
        return " at line " + std::to_string(line);
    }
    // The text inside [[ ]], or empty when none follows.
    std::string Attribute()
    {
        if (!Accept("[["))
            return std::string();
        const size_t end = m_Text.find("]]", m_At);
        if (end == std::string::npos)
        {
            Fail("unterminated attribute" + Where());
            return std::string();
        }
        std::string inside = m_Text.substr(m_At, end - m_At);
        m_At = end + 2;
        std::string compact;
        for (char c : inside)
            if (!std::isspace(static_cast<unsigned char>(c)))
                compact += c;
        return compact;
    }
    bool ParseStruct(Struct& out)
    {
        if (!Expect("{"))
            return false;
        while (!Accept("}"))
        {
            if (AtEnd())
                return Fail("unterminated struct");
            Member member;
            member.type = Identifier();
            member.name = Identifier();
            if (TypeNames().count(member.type) == 0)
                return Fail("type '" + member.type + "' is outside the supported subset" + Where());
            if (member.name.empty())
                return Fail("expected a member name" + Where());
            if (!Peek("[[") && Accept("["))
            {
                const std::string count = Identifier();
                const long value = std::strtol(count.c_str(), nullptr, 10);
                if (value <= 0 || value > 4096 || !Expect("]"))
                    return Fail("bad array size" + Where());
                member.arraySize = uint32_t(value);
            }
            member.attribute = Attribute();
            if (!Expect(";"))
                return false;
            out.members.push_back(member);
        }
        Accept(";");
        return true;
    }
    // The body between braces (the opening one already read), braces balanced.
    bool Body(std::string& body)
    {
        const size_t start = m_At;
        int depth = 1;
        while (m_At < m_Text.size() && depth > 0)
        {
            const char c = m_Text[m_At++];
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        }
        if (depth != 0)
            return Fail("unterminated function body");
        body = m_Text.substr(start, m_At - 1 - start);
        return true;
    }

    const std::string& Text() const { return m_Text; }

    size_t m_At = 0;

private:
    const std::string& m_Text;
    std::string m_Reason;
};

struct Parameter
{
    std::string type, name, attribute;
    bool constantReference = false;
};

// saturate and rsqrt in GLSL form, for each float type.
const char* const kHelpers = "float saturate(float x) { return clamp(x, 0.0, 1.0); }\n"
                             "vec2 saturate(vec2 x) { return clamp(x, 0.0, 1.0); }\n"
                             "vec3 saturate(vec3 x) { return clamp(x, 0.0, 1.0); }\n"
                             "vec4 saturate(vec4 x) { return clamp(x, 0.0, 1.0); }\n"
                             "#define rsqrt inversesqrt\n";

struct Rename
{
    std::map<std::string, std::string> input, output;
    // Texture parameter to its place in the function's textures; sampler parameter to its index.
    std::map<std::string, size_t> textures;
    std::map<std::string, int> samplers;
    // The text's constexpr samplers, by name.
    const std::map<std::string, SamplerDescriptor>* constantSamplers = nullptr;
    std::vector<ShaderTexture>* textureList = nullptr;
    std::string inputName = "_mtl_i";
    // Per constant buffer parameter (_mtl_u, _mtl_fog, ...): member to GLSL name.
    std::map<std::string, std::map<std::string, std::string>> buffers;
};

// Notes the sampler a texture is read through: a parameter's index or a constexpr sampler's sampling, one of
// them for every read of the texture.
bool TakeSampler(const Rename& rename, const std::string& samplerName, const std::string& textureName,
                 ShaderTexture& entry, std::string& reason)
{
    auto sampler = rename.samplers.find(samplerName);
    const SamplerDescriptor* constant = nullptr;
    if (sampler == rename.samplers.end() && rename.constantSamplers != nullptr)
    {
        auto found = rename.constantSamplers->find(samplerName);
        constant = found == rename.constantSamplers->end() ? nullptr : &found->second;
    }
    if (sampler == rename.samplers.end() && constant == nullptr)
    {
        reason = "'" + samplerName + "' is no sampler of the function";
        return false;
    }
    const bool taken = entry.samplerIndex >= 0 || entry.constantSampler;
    const bool same = constant == nullptr ? entry.samplerIndex == sampler->second
                                          : entry.constantSampler && entry.constantSampling.label == samplerName;
    if (taken && !same)
    {
        reason = "texture '" + textureName + "' is sampled through two samplers";
        return false;
    }
    if (constant != nullptr)
    {
        entry.constantSampler = true;
        entry.constantSampling = *constant;
    }
    else
        entry.samplerIndex = sampler->second;
    return true;
}

// The body with the struct accesses renamed, types in GLSL names, literal suffixes dropped and the output
// struct's declaration and return removed.
// Helper functions (entry false) keep their own returns.
bool TranslateBody(const std::string& body, const std::string& outputStruct, const Rename& rename, std::string& out,
                   std::string& reason, bool entry = true)
{
    std::string outputName = "_mtl_o";
    size_t at = 0;
    while (at < body.size())
    {
        const char c = body[at];
        // Comments are dropped: their words are no code.
        if (body.compare(at, 2, "//") == 0 || body.compare(at, 2, "/*") == 0)
        {
            const bool line = body[at + 1] == '/';
            const size_t end = body.find(line ? "\n" : "*/", at + 2);
            at = end == std::string::npos ? body.size() : end + (line ? 0 : 2);
            out += ' ';
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_')
        {
            size_t end = at;
            while (end < body.size() && (std::isalnum(static_cast<unsigned char>(body[end])) || body[end] == '_'))
                ++end;
            const std::string word = body.substr(at, end - at);
            at = end;
            if (Refused(word))
            {
                reason = "'" + word + "' is outside the supported subset";
                return false;
            }
            if (word == "discard_fragment")
            {
                out += "discard";
                const size_t close = body.find(')', at);
                at = close == std::string::npos ? body.size() : close + 1;
                continue;
            }
            // "(void)x;" only silences an unused local: dropped with its statement.
            if (word == "void" && !out.empty() && out.back() == '(' && at < body.size() && body[at] == ')')
            {
                out.pop_back();
                const size_t semicolon = body.find(';', at);
                at = semicolon == std::string::npos ? body.size() : semicolon + 1;
                continue;
            }
            // A local named like GLSL's sampling function.
            if (word == "texture")
            {
                out += "_mtl_texture";
                continue;
            }
            auto texture = rename.textures.find(word);
            if (texture != rename.textures.end())
            {
                // "T.sample(S, coordinates)" becomes "texture(T, coordinates)"; a depth texture's
                // "T.sample_compare(S, coordinates, reference)" a helper's call with the same arguments.
                ShaderTexture& entry = (*rename.textureList)[texture->second];
                size_t next = at;
                while (next < body.size() && std::isspace(static_cast<unsigned char>(body[next])))
                    ++next;
                const char* const call = entry.depth ? ".sample_compare" : ".sample";
                const size_t callLength = std::char_traits<char>::length(call);
                if (body.compare(next, callLength, call) != 0 ||
                    (next + callLength < body.size() &&
                     (std::isalnum(static_cast<unsigned char>(body[next + callLength])) || body[next + callLength] == '_')))
                {
                    reason = "texture '" + word + "' is only read with " + (call + 1) + "()";
                    return false;
                }
                next += callLength;
                while (next < body.size() && std::isspace(static_cast<unsigned char>(body[next])))
                    ++next;
                size_t samplerStart = next < body.size() && body[next] == '(' ? next + 1 : std::string::npos;
                size_t comma = samplerStart == std::string::npos ? samplerStart : body.find(',', samplerStart);
                if (comma == std::string::npos)
                {
                    reason = "sample() takes a sampler and coordinates";
                    return false;
                }
                std::string samplerName = body.substr(samplerStart, comma - samplerStart);
                samplerName.erase(0, samplerName.find_first_not_of(" \t\r\n"));
                samplerName.erase(samplerName.find_last_not_of(" \t\r\n") + 1);
                if (!TakeSampler(rename, samplerName, word, entry, reason))
                    return false;
                out += (entry.depth ? "_mtl_sample_compare(" : "texture(") + entry.glslName + ",";
                at = comma + 1;
                continue;
            }
            auto buffer = rename.buffers.find(word);
            const std::map<std::string, std::string>* table = word == rename.inputName ? &rename.input
                                                              : word == outputName     ? &rename.output
                                                              : buffer != rename.buffers.end() ? &buffer->second
                                                                                 : nullptr;
            if (table != nullptr)
            {
                if (at >= body.size() || body[at] != '.')
                {
                    // The output struct's own declaration and return go: its members are the stage's outputs.
                    out += word;
                    continue;
                }
                size_t memberEnd = at + 1;
                while (memberEnd < body.size() &&
                       (std::isalnum(static_cast<unsigned char>(body[memberEnd])) || body[memberEnd] == '_'))
                    ++memberEnd;
                const std::string member = body.substr(at + 1, memberEnd - at - 1);
                auto found = table->find(member);
                if (found == table->end())
                {
                    reason = "'" + word + "." + member + "' names no member";
                    return false;
                }
                out += found->second;
                at = memberEnd;
                continue;
            }
            if (entry && word == outputStruct)
            {
                // "xlatMtlShaderOutput _mtl_o;"
                const size_t semicolon = body.find(';', at);
                if (semicolon != std::string::npos)
                {
                    std::string name = body.substr(at, semicolon - at);
                    name.erase(0, name.find_first_not_of(" \t\r\n"));
                    name.erase(name.find_last_not_of(" \t\r\n") + 1);
                    outputName = name;
                }
                if (semicolon == std::string::npos)
                {
                    reason = "unterminated declaration";
                    return false;
                }
                at = semicolon + 1;
                continue;
            }
            if (entry && word == "return")
            {
                const size_t semicolon = body.find(';', at);
                if (semicolon == std::string::npos)
                {
                    reason = "unterminated return";
                    return false;
                }
                std::string value = body.substr(at, semicolon - at);
                value.erase(0, value.find_first_not_of(" \t\r\n"));
                value.erase(value.find_last_not_of(" \t\r\n") + 1);
                if (value != outputName)
                {
                    reason = "only the output struct may be returned";
                    return false;
                }
                at = semicolon + 1;
                continue;
            }
            auto type = TypeNames().find(word);
            out += type != TypeNames().end() ? type->second : word;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && at + 1 < body.size() && std::isdigit(static_cast<unsigned char>(body[at + 1]))))
        {
            size_t end = at;
            while (end < body.size() && (std::isalnum(static_cast<unsigned char>(body[end])) || body[end] == '.' ||
                                         ((body[end] == '-' || body[end] == '+') && (body[end - 1] == 'e' || body[end - 1] == 'E'))))
                ++end;
            std::string number = body.substr(at, end - at);
            at = end;
            if (!number.empty() && (number.back() == 'h' || number.back() == 'f' || number.back() == 'H' || number.back() == 'F'))
                number.pop_back();
            out += number;
            continue;
        }
        if (body.compare(at, 2, "[[") == 0)
        {
            reason = "attributes inside a function body are outside the supported subset";
            return false;
        }
        out += c;
        ++at;
    }
    return true;
}

std::string GlslType(const std::string& metalType) { return TypeNames().at(metalType); }

// Structs and functions of the text besides the entry points, in GLSL form, for every function after them.
struct SharedCode
{
    std::string functions;
    std::map<std::string, SamplerDescriptor> samplers; // constexpr samplers, labelled with their names
};

// "constexpr sampler NAME(ARGUMENT, ...);" at file scope, "constexpr" already read: Metal's defaults (nearest,
// clamped, no comparison) changed by each argument.
bool ParseConstantSampler(Parser& parser, SharedCode& shared)
{
    if (parser.Identifier() != "sampler")
        return parser.Fail("only constexpr samplers are taken" + parser.Where());
    SamplerDescriptor sampling;
    sampling.label = parser.Identifier();
    if (sampling.label.empty() || shared.samplers.count(sampling.label) != 0 || !parser.Expect("("))
        return parser.Fail("a constexpr sampler needs a name of its own and its arguments" + parser.Where());
    static const std::map<std::string, CompareFunction> compares = {
        {"never", kCompareNever},     {"less", kCompareLess},         {"equal", kCompareEqual},
        {"less_equal", kCompareLessEqual}, {"greater", kCompareGreater}, {"not_equal", kCompareNotEqual},
        {"greater_equal", kCompareGreaterEqual}, {"always", kCompareAlways}};
    while (!parser.Accept(")"))
    {
        const std::string group = parser.Identifier();
        if (!parser.Expect("::"))
            return false;
        const std::string value = parser.Identifier();
        const bool address = group == "address" || group == "s_address" || group == "t_address" || group == "r_address";
        const bool filter = group == "filter" || group == "min_filter" || group == "mag_filter";
        if (address && (value == "clamp_to_edge" || value == "repeat"))
        {
            const SamplerAddressMode mode = value == "repeat" ? kSamplerAddressRepeat : kSamplerAddressClampToEdge;
            if (group != "t_address" && group != "r_address")
                sampling.sAddressMode = mode;
            if (group != "s_address" && group != "r_address")
                sampling.tAddressMode = mode;
            if (group != "s_address" && group != "t_address")
                sampling.rAddressMode = mode;
        }
        else if (filter && (value == "nearest" || value == "linear"))
        {
            const SamplerMinMagFilter mode = value == "linear" ? kSamplerFilterLinear : kSamplerFilterNearest;
            if (group != "mag_filter")
                sampling.minFilter = mode;
            if (group != "min_filter")
                sampling.magFilter = mode;
        }
        else if (group == "mip_filter" && (value == "none" || value == "nearest" || value == "linear"))
            sampling.mipFilter = value == "none" ? kSamplerMipNotMipmapped : value == "nearest" ? kSamplerMipNearest
                                                                                              : kSamplerMipLinear;
        else if (group == "compare_func" && compares.count(value) != 0)
            sampling.compareFunction = compares.at(value);
        else if (!(group == "coord" && value == "normalized"))
            return parser.Fail("sampler argument '" + group + "::" + value + "' is outside the supported subset" +
                               parser.Where());
        if (!parser.Accept(",") && !parser.Peek(")"))
            return parser.Fail("expected ',' or ')'" + parser.Where());
    }
    shared.samplers[sampling.label] = sampling;
    return parser.Expect(";");
}

// The GLSL declaration of each struct the code names, other than the entry point's own.
std::string StructDeclarations(const std::map<std::string, Struct>& structs, const std::string& code,
                               const std::vector<std::string>& entryStructs)
{
    std::string out;
    for (const auto& [name, parsed] : structs)
    {
        if (std::find(entryStructs.begin(), entryStructs.end(), name) != entryStructs.end())
            continue;
        bool named = false;
        for (size_t at = code.find(name); at != std::string::npos && !named; at = code.find(name, at + 1))
        {
            const bool startsWord = at == 0 || !(std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_');
            const size_t end = at + name.size();
            const bool endsWord = end >= code.size() || !(std::isalnum(static_cast<unsigned char>(code[end])) || code[end] == '_');
            named = startsWord && endsWord;
        }
        if (!named)
            continue;
        out += "struct " + name + "\n{\n";
        for (const Member& member : parsed.members)
            out += "\t" + TypeNames().at(member.type) + " " + member.name +
                   (member.arraySize > 1 ? "[" + std::to_string(member.arraySize) + "]" : "") + ";\n";
        out += "};\n";
    }
    return out;
}

// A function other than an entry point: its return type already read; the declaration or definition up to its
// ';' or closing brace, translated.
bool ParseHelper(Parser& parser, const std::string& returnType, SharedCode& shared)
{
    const size_t start = parser.m_At;
    const std::string& text = parser.Text();
    size_t at = start;
    while (at < text.size() && text[at] != ';' && text[at] != '{')
        ++at;
    if (at >= text.size())
        return parser.Fail("unterminated function" + parser.Where());
    parser.m_At = at + 1;
    std::string body;
    if (text[at] == '{' && !parser.Body(body))
        return false;
    std::string translated, reason;
    if (!TranslateBody(returnType + text.substr(start, parser.m_At - start), "", Rename(), translated, reason, false))
        return parser.Fail(reason);
    shared.functions += translated + "\n";
    return true;
}

bool ParseFunction(Parser& parser, TranslatedFunction::Stage stage, const std::map<std::string, Struct>& structs,
                   const SharedCode& shared, TranslatedFunction& function)
{
    const std::string returnType = parser.Identifier();
    function.name = parser.Identifier();
    function.stage = stage;
    if (function.name.empty() || !parser.Expect("("))
        return parser.Fail("expected a function name and its parameters");
    std::vector<Parameter> parameters;
    while (!parser.Accept(")"))
    {
        Parameter parameter;
        if (parser.Peek("constant"))
        {
            parser.Identifier();
            parameter.constantReference = true;
        }
        parameter.type = parser.Identifier();
        if (parameter.constantReference && !parser.Expect("&"))
            return false;
        if (parameter.type == "texture2d" || parameter.type == "texturecube" || parameter.type == "texture3d")
        {
            // The component type only names what sample() answers; GLSL answers vec4 either way.
            const bool typed = parser.Expect("<") &&
                               (parser.Accept("half") || parser.Accept("float") || parser.Fail(parameter.type + " of half or float")) &&
                               parser.Expect(">");
            if (!typed)
                return false;
        }
        else if (parameter.type == "depth2d" &&
                 !(parser.Expect("<") && (parser.Accept("float") || parser.Fail("depth2d of float")) && parser.Expect(">")))
            return false;
        parameter.name = parser.Identifier();
        parameter.attribute = parser.Attribute();
        if (parameter.type.empty() || parameter.name.empty())
            return parser.Fail("bad parameter" + parser.Where());
        parameters.push_back(parameter);
        if (!parser.Accept(","))
        {
            if (!parser.Expect(")"))
                return false;
            break;
        }
    }
    if (!parser.Expect("{"))
        return false;
    std::string body;
    if (!parser.Body(body))
        return false;

    const bool vertex = stage == TranslatedFunction::kVertex;
    const std::string prefix = vertex ? "_vu_" : "_fu_";
    Rename rename;
    std::string declarations;
    rename.textureList = &function.textures;
    rename.constantSamplers = &shared.samplers;
    for (const Parameter& parameter : parameters)
    {
        if (parameter.type == "texture2d" || parameter.type == "texturecube" || parameter.type == "texture3d" ||
            parameter.type == "depth2d" || parameter.type == "sampler")
        {
            const bool texture = parameter.type != "sampler";
            const bool cube = parameter.type == "texturecube";
            const bool volume = parameter.type == "texture3d";
            const bool depth = parameter.type == "depth2d";
            const char* wanted = texture ? "texture(" : "sampler(";
            const size_t length = std::char_traits<char>::length(wanted);
            if (vertex || parameter.constantReference || parameter.attribute.compare(0, length, wanted) != 0 ||
                rename.textures.count(parameter.name) != 0 || rename.samplers.count(parameter.name) != 0)
                return parser.Fail("fragment textures and samplers are taken once each, at a texture or sampler index");
            const int index = std::atoi(parameter.attribute.c_str() + length);
            if (index < 0 || index >= 16)
                return parser.Fail("texture and sampler indices are 0 to 15");
            if (texture)
            {
                for (const ShaderTexture& taken : function.textures)
                    if (taken.textureIndex == index)
                        return parser.Fail("two textures at one texture index");
                rename.textures[parameter.name] = function.textures.size();
                function.textures.push_back(ShaderTexture{prefix + "tex_" + parameter.name, index, -1, cube, volume, depth});
                declarations += std::string(cube     ? "uniform highp samplerCube "
                                            : volume ? "uniform highp sampler3D "
                                            : depth  ? "uniform highp sampler2DShadow "
                                                     : "uniform highp sampler2D ") +
                                prefix +
                                "tex_" + parameter.name + ";\n";
                // Metal compares to the reference given apart; GLSL takes it as the third coordinate.
                const char* const compare = "float _mtl_sample_compare(highp sampler2DShadow t, vec2 c, float r) "
                                            "{ return texture(t, vec3(c, r)); }\n";
                if (depth && declarations.find(compare) == std::string::npos)
                    declarations += compare;
            }
            else
                rename.samplers[parameter.name] = index;
            continue;
        }
        auto found = structs.find(parameter.type);
        if (found == structs.end())
            return parser.Fail("parameter type '" + parameter.type + "' is no struct of the text");
        if (parameter.constantReference)
        {
            const bool own = parameter.name == "_mtl_u" || parameter.name == "mtl_u";
            if (parameter.attribute.compare(0, 7, "buffer(") != 0 || rename.buffers.count(parameter.name) != 0 ||
                (!own && parameter.name.compare(0, 5, "_mtl_") != 0) || parameter.name == "_mtl_i" ||
                parameter.name == "_mtl_o")
                return parser.Fail("each constant buffer is taken once, as _mtl_<name>, at a buffer index");
            const int bufferIndex = std::atoi(parameter.attribute.c_str() + 7);
            for (const ShaderUniform& taken : function.uniforms)
                if (taken.bufferIndex == bufferIndex)
                    return parser.Fail("two constant buffers at one buffer index");
            if (own)
                function.uniformBufferIndex = bufferIndex;
            std::map<std::string, std::string>& members = rename.buffers[parameter.name];
            // The program's own constants keep the plain stage prefix; other buffers add their name.
            const std::string memberPrefix = own ? prefix : prefix + parameter.name.substr(5) + "_";
            uint32_t offset = 0, structAlignment = 1;
            for (const Member& member : found->second.members)
            {
                uint32_t size = 0, alignment = 0;
                if (!MetalTypeLayout(member.type, size, alignment))
                    return parser.Fail("constant member type '" + member.type + "' is outside the supported subset");
                offset = (offset + alignment - 1) / alignment * alignment;
                ShaderUniform uniform;
                uniform.name = member.name;
                uniform.glslName = memberPrefix + member.name;
                uniform.bufferIndex = bufferIndex;
                uniform.type = member.type;
                uniform.offset = offset;
                uniform.size = size;
                uniform.arraySize = member.arraySize;
                uniform.arrayStride = (size + alignment - 1) / alignment * alignment;
                offset += uniform.arrayStride * (member.arraySize - 1) + size;
                structAlignment = std::max(structAlignment, alignment);
                function.uniforms.push_back(uniform);
                members[member.name] = uniform.glslName;
                declarations += "uniform " + GlslType(member.type) + " " + uniform.glslName +
                                (member.arraySize > 1 ? "[" + std::to_string(member.arraySize) + "]" : "") + ";\n";
            }
            if (own)
                function.uniformBytes = (offset + structAlignment - 1) / structAlignment * structAlignment;
            continue;
        }
        if (parameter.attribute != "stage_in" || (parameter.name != "_mtl_i" && parameter.name != "mtl_i"))
            return parser.Fail("stage inputs are taken as _mtl_i [[stage_in]]");
        rename.inputName = parameter.name;
        for (const Member& member : found->second.members)
        {
            if (member.arraySize != 1)
                return parser.Fail("stage inputs are no arrays");
            if (vertex)
            {
                if (member.attribute.compare(0, 10, "attribute(") != 0)
                    return parser.Fail("vertex inputs are read at an [[attribute(n)]]");
                const int location = std::atoi(member.attribute.c_str() + 10);
                // Attributes bind by location; their own prefix keeps them apart from same-named varyings.
                declarations += "layout(location = " + std::to_string(location) + ") in " + GlslType(member.type) +
                                " _vi_" + member.name + ";\n";
                rename.input[member.name] = "_vi_" + member.name;
            }
            else if (member.attribute == "position")
                rename.input[member.name] = "gl_FragCoord";
            else
            {
                declarations += "in " + GlslType(member.type) + " " + member.name + ";\n";
                rename.input[member.name] = member.name;
            }
        }
    }
    auto output = structs.find(returnType);
    if (output == structs.end())
        return parser.Fail("the function returns no struct of the text");
    for (const Member& member : output->second.members)
    {
        if (member.arraySize != 1)
            return parser.Fail("stage outputs are no arrays");
        if (vertex && member.attribute == "position")
            rename.output[member.name] = "gl_Position";
        else if (vertex && member.attribute == "point_size")
            rename.output[member.name] = "gl_PointSize";
        else if (!vertex)
        {
            if (member.attribute.compare(0, 6, "color(") != 0)
                return parser.Fail("fragment outputs are written at a [[color(n)]]");
            declarations += "layout(location = " + std::to_string(std::atoi(member.attribute.c_str() + 6)) + ") out " +
                            GlslType(member.type) + " " + member.name + ";\n";
            rename.output[member.name] = member.name;
        }
        else
        {
            declarations += "out " + GlslType(member.type) + " " + member.name + ";\n";
            rename.output[member.name] = member.name;
        }
    }
    std::string translated, reason;
    if (!TranslateBody(body, returnType, rename, translated, reason))
        return parser.Fail(reason + " (function " + function.name + ")");
    std::vector<std::string> entryStructs = {returnType};
    for (const Parameter& parameter : parameters)
        entryStructs.push_back(parameter.type);
    function.glsl = std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n") + kHelpers +
                    StructDeclarations(structs, shared.functions + translated, entryStructs) + shared.functions +
                    declarations + "void main()\n{\n" + translated;
    if (vertex)
        // Metal's clip space: +y onto row 0 of the target, depth 0..1.
        function.glsl += "\ngl_Position.y = -gl_Position.y;\ngl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n";
    function.glsl += "}\n";
    return true;
}
} // namespace

bool MetalTypeLayout(const std::string& type, uint32_t& size, uint32_t& alignment)
{
    static const std::map<std::string, std::pair<uint32_t, uint32_t>> layouts = {
        {"float", {4, 4}},      {"float2", {8, 8}},     {"float3", {16, 16}},    {"float4", {16, 16}},
        {"half", {2, 2}},       {"half2", {4, 4}},      {"half3", {8, 8}},       {"half4", {8, 8}},
        {"int", {4, 4}},        {"int2", {8, 8}},       {"int3", {16, 16}},      {"int4", {16, 16}},
        {"uint", {4, 4}},       {"bool", {1, 1}},       {"float2x2", {16, 8}},   {"float3x3", {48, 16}},
        {"float4x4", {64, 16}}, {"half2x2", {8, 4}},    {"half3x3", {24, 8}},    {"half4x4", {32, 8}},
    };
    auto found = layouts.find(type);
    if (found == layouts.end())
        return false;
    size = found->second.first;
    alignment = found->second.second;
    return true;
}

bool TranslateMetalShader(const std::string& source, std::vector<TranslatedFunction>& functions, Error* error)
{
    functions.clear();
    Parser parser(source);
    std::map<std::string, Struct> structs;
    SharedCode shared;
    bool ok = true;
    while (ok && !parser.AtEnd())
    {
        if (parser.Accept("#include"))
        {
            if (!parser.Expect("<metal_stdlib>"))
                ok = false;
            continue;
        }
        if (parser.Accept("using"))
        {
            ok = parser.Identifier() == "namespace" && parser.Identifier() == "metal" && parser.Expect(";");
            if (!ok)
                parser.Fail("only 'using namespace metal;' is taken");
            continue;
        }
        const std::string word = parser.Identifier();
        if (word == "struct")
        {
            const std::string name = parser.Identifier();
            Struct parsed;
            ok = name.empty() ? parser.Fail("expected a struct name" + parser.Where()) : parser.ParseStruct(parsed);
            structs[name] = parsed;
        }
        else if (word == "vertex" || word == "fragment")
        {
            TranslatedFunction function;
            ok = ParseFunction(parser, word == "vertex" ? TranslatedFunction::kVertex : TranslatedFunction::kFragment,
                               structs, shared, function);
            functions.push_back(function);
            parser.Accept(";");
        }
        else if (word == "constexpr")
            ok = ParseConstantSampler(parser, shared);
        else if (TypeNames().count(word) != 0 || word == "void")
            ok = ParseHelper(parser, word == "void" ? word : TypeNames().at(word), shared);
        else
            ok = parser.Fail("'" + (word.empty() ? std::string(1, source[parser.m_At]) : word) +
                             "' is outside the supported subset" + parser.Where());
    }
    // A failure noted on the way (an unterminated attribute) fails the text even where parsing went on.
    if (ok && !parser.Reason().empty())
        ok = false;
    if (ok && functions.empty())
        ok = parser.Fail("the text has no vertex or fragment function");
    if (!ok)
    {
        functions.clear();
        if (error != nullptr)
            *error = Error{"Compilation failed", parser.Reason()};
    }
    return ok;
}
} // namespace metal
