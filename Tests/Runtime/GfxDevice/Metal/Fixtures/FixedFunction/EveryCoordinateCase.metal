#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
	float3 texcoord1 [[attribute(3)]];
	float3 texcoord2 [[attribute(4)]];
	float3 texcoord3 [[attribute(5)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float3 texcoord0;
	float2 texcoord1;
	float4 texcoord2;
	float2 texcoord3;
    float4 fogColorPreMul;
    float4 fogVar;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
    float4 eyePosition  = mtl_u.mv * mtl_i.pos;
	mtl_o.texcoord0 = (mtl_u.matrix_texture0 * float4(mtl_i.texcoord0, 0)).xyz;
	mtl_o.texcoord0 = reflect(eyePosition.xyz * eyePosition.w, mtl_o.texcoord0);
{
    float3 n = float3(mtl_u.mv_invt * float4(mtl_i.texcoord1, 0));
    float3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + float3(0,0,1);
    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));
    float2 texCoord = refl.xy * m + float2(0.5, 0.5);
    mtl_o.texcoord1 = (mtl_u.matrix_texture1 * float4(texCoord, 0, 0)).xy;
}
    mtl_o.texcoord2 = mtl_u.matrix_texture2 * float4(mtl_i.texcoord2, 1);
    float4 tmpTexCoord3 = mtl_u.matrix_texture3 * float4(mtl_i.texcoord3, 1);
    mtl_o.texcoord3 = tmpTexCoord3.xy / tmpTexCoord3.w;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	float _patchFog = mtl_u.fogParams.x * mtl_o.screen_pos.z;
	_patchFog = _patchFog * _patchFog;
	mtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));
	mtl_o.fogVar.a = 1.0;
	mtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float3 texcoord0;
	float2 texcoord1;
	float4 texcoord2;
	float2 texcoord3;
    float4 fogColorPreMul;
    float4 fogVar;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texturecube<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	texture2d<float> tex1 [[texture(1)]], sampler smp1 [[sampler(1)]],
	texture2d<float> tex2 [[texture(2)]], sampler smp2 [[sampler(2)]],
	texture2d<float> tex3 [[texture(3)]], sampler smp3 [[sampler(3)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xyz);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
    {
        /* Combiner 1 */
		float4 texture = tex1.sample(smp1, mtl_i.texcoord1.xy);
		float4 prev = color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
    {
        /* Combiner 2 */
	float2 texCoord2 = mtl_i.texcoord2.xy / mtl_i.texcoord2.w;
		float4 texture = tex2.sample(smp2, texCoord2.xy);
		float4 prev = color;
		(void)prev;
        color.rgb = (texture).rgb * (mtl_i.v_color).rgb;
        color.a = (texture).a;
    }
    {
        /* Combiner 3 */
		float4 texture = tex3.sample(smp3, mtl_i.texcoord3.xy);
		float4 prev = color;
		(void)prev;
        color.rgb = float3(4.0* dot((texture).rgb - float3(0.5), (mtl_i.v_color).rgb - float3(0.5))) * float(2.0);
        color.a = (texture).a;
    }
	color = color * mtl_i.fogVar + mtl_i.fogColorPreMul;
	mtl_o.fragData0 = color;
	return mtl_o;
};
