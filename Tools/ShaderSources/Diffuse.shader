// The default shader: the main texture tinted by the main colour, lit in the forward path. With n the world normal
// and t = tex(_MainTex) * _Color:
// Pixel lights count twice their colour, as the vertex lights' colours and the harmonics already do, so a light
// looks the same whichever way it is drawn.
//   base pass: rgb = t * (SH(n) + 2 _LightColor0 * max(0, n . _WorldSpaceLightPos0) * shadow
//                        + sum over four vertex lights of orvel_LightColorK * max(0, n . l) / (1 + d^2 * orvel_4LightAtten0))
//              (vertex lights only under VERTEXLIGHT_ON), a = t.a; SH(n) is the harmonics
//              (SHAr, SHAg, SHAb) . (n, 1) + (SHBr, SHBg, SHBb) . (nx ny, ny nz, nz nz, nz nx) + SHC (nx^2 - ny^2).
//   add pass, blended One One: rgb = t * 2 _LightColor0 * max(0, n . l) * attenuation, a = 0, where
//              DIRECTIONAL: l = _WorldSpaceLightPos0, attenuation 1;
//              POINT: c = _LightMatrix0 * p, attenuation = tex(_LightTexture0, (c . c, 0.5)).a;
//              SPOT: c = _LightMatrix0 * p, attenuation = (c.z > 0) * tex(_LightTexture0, c.xy / c.w + 0.5).a
//                    * tex(_LightTextureB0, (c.xyz . c.xyz, 0.5)).a, times shadow under SPOT with SHADOWS_DEPTH
//                    (the spot's own map through _World2Shadow);
//              POINT with SHADOWS_CUBE: attenuation times shadow, where lit = 1 when the cube map's distance in
//                    the direction v = p - _LightPositionRange.xyz, decoded as rgba . (1, 1/255, 1/65025, 1/16581375),
//                    is at least 0.97 |v| _LightPositionRange.w, else 0.
//   shadow (SHADOWS_DEPTH, else 1): with c = _World2Shadow * p (divided by its w), lit = 1 where the map's
//              depth at c.xy is at least c.z (SHADOWS_NATIVE: the device's own comparison), else 0; under
//              SHADOWS_SOFT (native maps only) lit is the mean of the comparisons at c.xy + _ShadowOffsets0..3.xy;
//              fade = clamp(|p - orvel_ShadowFadeCenterAndType.xyz| * _LightShadowData.z + _LightShadowData.w, 0, 1);
//              shadow = min(1, max(lit, _LightShadowData.x) + fade), so a shadowed pixel keeps (1 - strength) of
//              the main light's term and the shadow fades out towards the shadow distance.
//   SHADOWS_SCREEN (shadows collected on screen): shadow = tex(_ShadowMapTexture, the pixel's screen position).r.
//   shadow collector pass: writes the shadow above (SHADOWS_DEPTH) into rgba, looked up through the split the point
//              lies in: the one whose _LightSplitsNear .. _LightSplitsFar holds its view depth, or under
//              SHADOWS_SPLIT_SPHERES the first orvel_ShadowSplitSpheresK holding it (squared radii in
//              orvel_ShadowSplitSqRadii), with _World2Shadow, _World2Shadow1, _World2Shadow2, _World2Shadow3.
//   shadow caster pass: depth only, clip z pushed by orvel_LightShadowBias.x * w; under SHADOWS_CUBE (the faces
//              of a point light's cube map) it writes d = min(0.999, |p - _LightPositionRange.xyz| _LightPositionRange.w)
//              spread over four 8-bit channels (e = fract((1, 255, 65025, 16581375) d) - e.yzww (1/255, 1/255, 1/255, 0)).
// Devices without programs light the vertices with the fixed-function lights.
Shader "Diffuse" {
    Properties {
        _Color ("Main colour", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" {}
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        LOD 200
        Pass {
            Name "FORWARD"
            Tags { "LightMode" = "ForwardBase" }
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
#ifdef SHADOWS_NATIVE
#extension GL_EXT_shadow_samplers : require
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    gl_FragData[0] = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "VERTEXLIGHT_ON" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define VERTEXLIGHT_ON 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
#ifdef SHADOWS_NATIVE
#extension GL_EXT_shadow_samplers : require
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    gl_FragData[0] = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
#ifdef SHADOWS_NATIVE
#extension GL_EXT_shadow_samplers : require
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    gl_FragData[0] = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define VERTEXLIGHT_ON 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
#ifdef SHADOWS_NATIVE
#extension GL_EXT_shadow_samplers : require
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    gl_FragData[0] = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
#ifdef SHADOWS_NATIVE
#extension GL_EXT_shadow_samplers : require
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    gl_FragData[0] = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define VERTEXLIGHT_ON 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
#ifdef SHADOWS_NATIVE
#extension GL_EXT_shadow_samplers : require
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    gl_FragData[0] = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
out highp vec3 xlv_WORLD;
#endif
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
in highp vec4 xlv_SHADOW;
in highp vec3 xlv_WORLD;
#endif
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_VERTEXLIGHT;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = texture (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    _glesFragData = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "VERTEXLIGHT_ON" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define VERTEXLIGHT_ON 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
out highp vec3 xlv_WORLD;
#endif
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
in highp vec4 xlv_SHADOW;
in highp vec3 xlv_WORLD;
#endif
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_VERTEXLIGHT;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = texture (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    _glesFragData = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
out highp vec3 xlv_WORLD;
#endif
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
in highp vec4 xlv_SHADOW;
in highp vec3 xlv_WORLD;
#endif
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_VERTEXLIGHT;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = texture (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    _glesFragData = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
out highp vec3 xlv_WORLD;
#endif
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
in highp vec4 xlv_SHADOW;
in highp vec3 xlv_WORLD;
#endif
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_VERTEXLIGHT;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = texture (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    _glesFragData = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define VERTEXLIGHT_ON 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
out highp vec3 xlv_WORLD;
#endif
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
in highp vec4 xlv_SHADOW;
in highp vec3 xlv_WORLD;
#endif
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_VERTEXLIGHT;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = texture (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    _glesFragData = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define VERTEXLIGHT_ON 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
out highp vec3 xlv_WORLD;
#endif
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
in highp vec4 xlv_SHADOW;
in highp vec3 xlv_WORLD;
#endif
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_VERTEXLIGHT;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = texture (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    _glesFragData = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define SHADOWS_SCREEN 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec4 xlv_SCREEN;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 clip = glstate_matrix_mvp * _glesVertex;
    // Where the pixel lies on screen: the collected shadows are read there.
    xlv_SCREEN = vec4 ((clip.xy + clip.w) * 0.5, clip.z, clip.w);
    gl_Position = clip;
}
#endif
#ifdef FRAGMENT
#ifdef SHADOWS_NATIVE
#extension GL_EXT_shadow_samplers : require
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
uniform highp sampler2D _ShadowMapTexture;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec4 xlv_SCREEN;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    shadow = texture2D (_ShadowMapTexture, xlv_SCREEN.xy / xlv_SCREEN.w).r;
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    gl_FragData[0] = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define SHADOWS_SCREEN 1
#define VERTEXLIGHT_ON 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec4 xlv_SCREEN;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 clip = glstate_matrix_mvp * _glesVertex;
    // Where the pixel lies on screen: the collected shadows are read there.
    xlv_SCREEN = vec4 ((clip.xy + clip.w) * 0.5, clip.z, clip.w);
    gl_Position = clip;
}
#endif
#ifdef FRAGMENT
#ifdef SHADOWS_NATIVE
#extension GL_EXT_shadow_samplers : require
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
uniform highp sampler2D _ShadowMapTexture;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
varying highp vec4 xlv_SHADOW;
varying highp vec3 xlv_WORLD;
#endif
varying highp vec4 xlv_SCREEN;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    shadow = texture2D (_ShadowMapTexture, xlv_SCREEN.xy / xlv_SCREEN.w).r;
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    gl_FragData[0] = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define SHADOWS_SCREEN 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
out highp vec3 xlv_WORLD;
#endif
out highp vec4 xlv_SCREEN;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 clip = glstate_matrix_mvp * _glesVertex;
    // Where the pixel lies on screen: the collected shadows are read there.
    xlv_SCREEN = vec4 ((clip.xy + clip.w) * 0.5, clip.z, clip.w);
    gl_Position = clip;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
uniform highp sampler2D _ShadowMapTexture;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
in highp vec4 xlv_SHADOW;
in highp vec3 xlv_WORLD;
#endif
in highp vec4 xlv_SCREEN;
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_VERTEXLIGHT;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = texture (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    shadow = texture (_ShadowMapTexture, xlv_SCREEN.xy / xlv_SCREEN.w).r;
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    _glesFragData = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define SHADOWS_SCREEN 1
#define VERTEXLIGHT_ON 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 orvel_4LightPosX0;
uniform highp vec4 orvel_4LightPosY0;
uniform highp vec4 orvel_4LightPosZ0;
uniform highp vec4 orvel_4LightAtten0;
uniform highp vec4 orvel_LightColor[8];
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
out highp vec3 xlv_WORLD;
#endif
out highp vec4 xlv_SCREEN;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    highp vec3 light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef VERTEXLIGHT_ON
    highp vec3 world = (_Object2World * _glesVertex).xyz;
    highp vec4 dx = orvel_4LightPosX0 - world.x;
    highp vec4 dy = orvel_4LightPosY0 - world.y;
    highp vec4 dz = orvel_4LightPosZ0 - world.z;
    highp vec4 d2 = max (dx * dx + dy * dy + dz * dz, vec4 (1e-6));
    highp vec4 facing = max (vec4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * inversesqrt (d2));
    highp vec4 amount = facing / (1.0 + d2 * orvel_4LightAtten0);
    light += orvel_LightColor[0].rgb * amount.x + orvel_LightColor[1].rgb * amount.y
        + orvel_LightColor[2].rgb * amount.z + orvel_LightColor[3].rgb * amount.w;
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 position = _Object2World * _glesVertex;
    xlv_SHADOW = _World2Shadow * position;
    xlv_WORLD = position.xyz;
#endif
    xlv_VERTEXLIGHT = light;
    xlv_NORMAL = n;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 clip = glstate_matrix_mvp * _glesVertex;
    // Where the pixel lies on screen: the collected shadows are read there.
    xlv_SCREEN = vec4 ((clip.xy + clip.w) * 0.5, clip.z, clip.w);
    gl_Position = clip;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
uniform highp sampler2D _ShadowMapTexture;
#ifdef SHADOWS_DEPTH
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
in highp vec4 xlv_SHADOW;
in highp vec3 xlv_WORLD;
#endif
in highp vec4 xlv_SCREEN;
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_VERTEXLIGHT;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    highp float shadow = 1.0;
#ifdef SHADOWS_DEPTH
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = texture (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    shadow = min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    shadow = texture (_ShadowMapTexture, xlv_SCREEN.xy / xlv_SCREEN.w).r;
    highp vec3 light = xlv_VERTEXLIGHT
        + _LightColor0.rgb * (2.0 * max (0.0, dot (n, _WorldSpaceLightPos0.xyz)) * shadow);
    _glesFragData = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 256
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_MainTex_ST]
                    Vector 144 [orvel_SHAr]
                    Vector 160 [orvel_SHAg]
                    Vector 176 [orvel_SHAb]
                    Vector 192 [orvel_SHBr]
                    Vector 208 [orvel_SHBg]
                    Vector 224 [orvel_SHBb]
                    Vector 240 [orvel_SHC]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_VERTEXLIGHT;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _MainTex_ST;
  float4 orvel_SHAr;
  float4 orvel_SHAg;
  float4 orvel_SHAb;
  float4 orvel_SHBr;
  float4 orvel_SHBg;
  float4 orvel_SHBb;
  float4 orvel_SHC;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
  float3 n = float3x3 (_mtl_u._Object2World[0].xyz, _mtl_u._Object2World[1].xyz, _mtl_u._Object2World[2].xyz) * _mtl_i._glesNormal;
  // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
  n *= rsqrt (max (dot (n, n), 1e-12));
  float4 n1 = float4 (n, 1.0);
  float3 light = float3 (dot (_mtl_u.orvel_SHAr, n1), dot (_mtl_u.orvel_SHAg, n1), dot (_mtl_u.orvel_SHAb, n1));
  float4 nn = n.xyzz * n.yzzx;
  light += float3 (dot (_mtl_u.orvel_SHBr, nn), dot (_mtl_u.orvel_SHBg, nn), dot (_mtl_u.orvel_SHBb, nn));
  light += _mtl_u.orvel_SHC.xyz * (n.x * n.x - n.y * n.y);
  _mtl_o.xlv_VERTEXLIGHT = light;
  _mtl_o.xlv_NORMAL = n;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "VERTEXLIGHT_ON" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 384
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_MainTex_ST]
                    Vector 144 [orvel_SHAr]
                    Vector 160 [orvel_SHAg]
                    Vector 176 [orvel_SHAb]
                    Vector 192 [orvel_SHBr]
                    Vector 208 [orvel_SHBg]
                    Vector 224 [orvel_SHBb]
                    Vector 240 [orvel_SHC]
                    Vector 256 [orvel_4LightPosX0]
                    Vector 272 [orvel_4LightPosY0]
                    Vector 288 [orvel_4LightPosZ0]
                    Vector 304 [orvel_4LightAtten0]
                    Vector 320 [orvel_LightColor0]
                    Vector 336 [orvel_LightColor1]
                    Vector 352 [orvel_LightColor2]
                    Vector 368 [orvel_LightColor3]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_VERTEXLIGHT;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _MainTex_ST;
  float4 orvel_SHAr;
  float4 orvel_SHAg;
  float4 orvel_SHAb;
  float4 orvel_SHBr;
  float4 orvel_SHBg;
  float4 orvel_SHBb;
  float4 orvel_SHC;
  float4 orvel_4LightPosX0;
  float4 orvel_4LightPosY0;
  float4 orvel_4LightPosZ0;
  float4 orvel_4LightAtten0;
  float4 orvel_LightColor0;
  float4 orvel_LightColor1;
  float4 orvel_LightColor2;
  float4 orvel_LightColor3;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
  float3 n = float3x3 (_mtl_u._Object2World[0].xyz, _mtl_u._Object2World[1].xyz, _mtl_u._Object2World[2].xyz) * _mtl_i._glesNormal;
  // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
  n *= rsqrt (max (dot (n, n), 1e-12));
  float4 n1 = float4 (n, 1.0);
  float3 light = float3 (dot (_mtl_u.orvel_SHAr, n1), dot (_mtl_u.orvel_SHAg, n1), dot (_mtl_u.orvel_SHAb, n1));
  float4 nn = n.xyzz * n.yzzx;
  light += float3 (dot (_mtl_u.orvel_SHBr, nn), dot (_mtl_u.orvel_SHBg, nn), dot (_mtl_u.orvel_SHBb, nn));
  light += _mtl_u.orvel_SHC.xyz * (n.x * n.x - n.y * n.y);
  float3 world = (_mtl_u._Object2World * _mtl_i._glesVertex).xyz;
  float4 dx = _mtl_u.orvel_4LightPosX0 - world.x;
  float4 dy = _mtl_u.orvel_4LightPosY0 - world.y;
  float4 dz = _mtl_u.orvel_4LightPosZ0 - world.z;
  float4 d2 = max (dx * dx + dy * dy + dz * dz, float4 (1e-6));
  float4 facing = max (float4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * rsqrt (d2));
  float4 amount = facing / (1.0 + d2 * _mtl_u.orvel_4LightAtten0);
  light += _mtl_u.orvel_LightColor0.xyz * amount.x + _mtl_u.orvel_LightColor1.xyz * amount.y
    + _mtl_u.orvel_LightColor2.xyz * amount.z + _mtl_u.orvel_LightColor3.xyz * amount.w;
  _mtl_o.xlv_VERTEXLIGHT = light;
  _mtl_o.xlv_NORMAL = n;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 320
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_MainTex_ST]
                    Vector 144 [orvel_SHAr]
                    Vector 160 [orvel_SHAg]
                    Vector 176 [orvel_SHAb]
                    Vector 192 [orvel_SHBr]
                    Vector 208 [orvel_SHBg]
                    Vector 224 [orvel_SHBb]
                    Vector 240 [orvel_SHC]
                    Matrix 256 [_World2Shadow]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_VERTEXLIGHT;
  float4 xlv_SHADOW;
  float3 xlv_WORLD;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _MainTex_ST;
  float4 orvel_SHAr;
  float4 orvel_SHAg;
  float4 orvel_SHAb;
  float4 orvel_SHBr;
  float4 orvel_SHBg;
  float4 orvel_SHBb;
  float4 orvel_SHC;
  float4x4 _World2Shadow;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
  float3 n = float3x3 (_mtl_u._Object2World[0].xyz, _mtl_u._Object2World[1].xyz, _mtl_u._Object2World[2].xyz) * _mtl_i._glesNormal;
  // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
  n *= rsqrt (max (dot (n, n), 1e-12));
  float4 n1 = float4 (n, 1.0);
  float3 light = float3 (dot (_mtl_u.orvel_SHAr, n1), dot (_mtl_u.orvel_SHAg, n1), dot (_mtl_u.orvel_SHAb, n1));
  float4 nn = n.xyzz * n.yzzx;
  light += float3 (dot (_mtl_u.orvel_SHBr, nn), dot (_mtl_u.orvel_SHBg, nn), dot (_mtl_u.orvel_SHBb, nn));
  light += _mtl_u.orvel_SHC.xyz * (n.x * n.x - n.y * n.y);
  float4 position = _mtl_u._Object2World * _mtl_i._glesVertex;
  _mtl_o.xlv_SHADOW = _mtl_u._World2Shadow * position;
  _mtl_o.xlv_WORLD = position.xyz;
  _mtl_o.xlv_VERTEXLIGHT = light;
  _mtl_o.xlv_NORMAL = n;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 448
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_MainTex_ST]
                    Vector 144 [orvel_SHAr]
                    Vector 160 [orvel_SHAg]
                    Vector 176 [orvel_SHAb]
                    Vector 192 [orvel_SHBr]
                    Vector 208 [orvel_SHBg]
                    Vector 224 [orvel_SHBb]
                    Vector 240 [orvel_SHC]
                    Vector 256 [orvel_4LightPosX0]
                    Vector 272 [orvel_4LightPosY0]
                    Vector 288 [orvel_4LightPosZ0]
                    Vector 304 [orvel_4LightAtten0]
                    Vector 320 [orvel_LightColor0]
                    Vector 336 [orvel_LightColor1]
                    Vector 352 [orvel_LightColor2]
                    Vector 368 [orvel_LightColor3]
                    Matrix 384 [_World2Shadow]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_VERTEXLIGHT;
  float4 xlv_SHADOW;
  float3 xlv_WORLD;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _MainTex_ST;
  float4 orvel_SHAr;
  float4 orvel_SHAg;
  float4 orvel_SHAb;
  float4 orvel_SHBr;
  float4 orvel_SHBg;
  float4 orvel_SHBb;
  float4 orvel_SHC;
  float4 orvel_4LightPosX0;
  float4 orvel_4LightPosY0;
  float4 orvel_4LightPosZ0;
  float4 orvel_4LightAtten0;
  float4 orvel_LightColor0;
  float4 orvel_LightColor1;
  float4 orvel_LightColor2;
  float4 orvel_LightColor3;
  float4x4 _World2Shadow;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
  float3 n = float3x3 (_mtl_u._Object2World[0].xyz, _mtl_u._Object2World[1].xyz, _mtl_u._Object2World[2].xyz) * _mtl_i._glesNormal;
  // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
  n *= rsqrt (max (dot (n, n), 1e-12));
  float4 n1 = float4 (n, 1.0);
  float3 light = float3 (dot (_mtl_u.orvel_SHAr, n1), dot (_mtl_u.orvel_SHAg, n1), dot (_mtl_u.orvel_SHAb, n1));
  float4 nn = n.xyzz * n.yzzx;
  light += float3 (dot (_mtl_u.orvel_SHBr, nn), dot (_mtl_u.orvel_SHBg, nn), dot (_mtl_u.orvel_SHBb, nn));
  light += _mtl_u.orvel_SHC.xyz * (n.x * n.x - n.y * n.y);
  float3 world = (_mtl_u._Object2World * _mtl_i._glesVertex).xyz;
  float4 dx = _mtl_u.orvel_4LightPosX0 - world.x;
  float4 dy = _mtl_u.orvel_4LightPosY0 - world.y;
  float4 dz = _mtl_u.orvel_4LightPosZ0 - world.z;
  float4 d2 = max (dx * dx + dy * dy + dz * dz, float4 (1e-6));
  float4 facing = max (float4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * rsqrt (d2));
  float4 amount = facing / (1.0 + d2 * _mtl_u.orvel_4LightAtten0);
  light += _mtl_u.orvel_LightColor0.xyz * amount.x + _mtl_u.orvel_LightColor1.xyz * amount.y
    + _mtl_u.orvel_LightColor2.xyz * amount.z + _mtl_u.orvel_LightColor3.xyz * amount.w;
  float4 position = _mtl_u._Object2World * _mtl_i._glesVertex;
  _mtl_o.xlv_SHADOW = _mtl_u._World2Shadow * position;
  _mtl_o.xlv_WORLD = position.xyz;
  _mtl_o.xlv_VERTEXLIGHT = light;
  _mtl_o.xlv_NORMAL = n;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 272
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_MainTex_ST]
                    Vector 144 [orvel_SHAr]
                    Vector 160 [orvel_SHAg]
                    Vector 176 [orvel_SHAb]
                    Vector 192 [orvel_SHBr]
                    Vector 208 [orvel_SHBg]
                    Vector 224 [orvel_SHBb]
                    Vector 240 [orvel_SHC]
                    Vector 256 [_ProjectionParams]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_VERTEXLIGHT;
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _MainTex_ST;
  float4 orvel_SHAr;
  float4 orvel_SHAg;
  float4 orvel_SHAb;
  float4 orvel_SHBr;
  float4 orvel_SHBg;
  float4 orvel_SHBb;
  float4 orvel_SHC;
  float4 _ProjectionParams;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
  float3 n = float3x3 (_mtl_u._Object2World[0].xyz, _mtl_u._Object2World[1].xyz, _mtl_u._Object2World[2].xyz) * _mtl_i._glesNormal;
  // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
  n *= rsqrt (max (dot (n, n), 1e-12));
  float4 n1 = float4 (n, 1.0);
  float3 light = float3 (dot (_mtl_u.orvel_SHAr, n1), dot (_mtl_u.orvel_SHAg, n1), dot (_mtl_u.orvel_SHAb, n1));
  float4 nn = n.xyzz * n.yzzx;
  light += float3 (dot (_mtl_u.orvel_SHBr, nn), dot (_mtl_u.orvel_SHBg, nn), dot (_mtl_u.orvel_SHBb, nn));
  light += _mtl_u.orvel_SHC.xyz * (n.x * n.x - n.y * n.y);
  _mtl_o.xlv_VERTEXLIGHT = light;
  _mtl_o.xlv_NORMAL = n;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  float4 clip = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  // Where the pixel lies on screen: the collected shadows are read there. A flipped projection draws the
  // collected texture's rows the other way up.
  _mtl_o.xlv_SCREEN = float4 ((float2 (clip.x, clip.y * _mtl_u._ProjectionParams.x) + clip.w) * 0.5, clip.z, clip.w);
  _mtl_o.gl_Position = clip;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 400
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_MainTex_ST]
                    Vector 144 [orvel_SHAr]
                    Vector 160 [orvel_SHAg]
                    Vector 176 [orvel_SHAb]
                    Vector 192 [orvel_SHBr]
                    Vector 208 [orvel_SHBg]
                    Vector 224 [orvel_SHBb]
                    Vector 240 [orvel_SHC]
                    Vector 256 [orvel_4LightPosX0]
                    Vector 272 [orvel_4LightPosY0]
                    Vector 288 [orvel_4LightPosZ0]
                    Vector 304 [orvel_4LightAtten0]
                    Vector 320 [orvel_LightColor0]
                    Vector 336 [orvel_LightColor1]
                    Vector 352 [orvel_LightColor2]
                    Vector 368 [orvel_LightColor3]
                    Vector 384 [_ProjectionParams]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_VERTEXLIGHT;
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _MainTex_ST;
  float4 orvel_SHAr;
  float4 orvel_SHAg;
  float4 orvel_SHAb;
  float4 orvel_SHBr;
  float4 orvel_SHBg;
  float4 orvel_SHBb;
  float4 orvel_SHC;
  float4 orvel_4LightPosX0;
  float4 orvel_4LightPosY0;
  float4 orvel_4LightPosZ0;
  float4 orvel_4LightAtten0;
  float4 orvel_LightColor0;
  float4 orvel_LightColor1;
  float4 orvel_LightColor2;
  float4 orvel_LightColor3;
  float4 _ProjectionParams;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
  float3 n = float3x3 (_mtl_u._Object2World[0].xyz, _mtl_u._Object2World[1].xyz, _mtl_u._Object2World[2].xyz) * _mtl_i._glesNormal;
  // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
  n *= rsqrt (max (dot (n, n), 1e-12));
  float4 n1 = float4 (n, 1.0);
  float3 light = float3 (dot (_mtl_u.orvel_SHAr, n1), dot (_mtl_u.orvel_SHAg, n1), dot (_mtl_u.orvel_SHAb, n1));
  float4 nn = n.xyzz * n.yzzx;
  light += float3 (dot (_mtl_u.orvel_SHBr, nn), dot (_mtl_u.orvel_SHBg, nn), dot (_mtl_u.orvel_SHBb, nn));
  light += _mtl_u.orvel_SHC.xyz * (n.x * n.x - n.y * n.y);
  float3 world = (_mtl_u._Object2World * _mtl_i._glesVertex).xyz;
  float4 dx = _mtl_u.orvel_4LightPosX0 - world.x;
  float4 dy = _mtl_u.orvel_4LightPosY0 - world.y;
  float4 dz = _mtl_u.orvel_4LightPosZ0 - world.z;
  float4 d2 = max (dx * dx + dy * dy + dz * dz, float4 (1e-6));
  float4 facing = max (float4 (0.0), (dx * n.x + dy * n.y + dz * n.z) * rsqrt (d2));
  float4 amount = facing / (1.0 + d2 * _mtl_u.orvel_4LightAtten0);
  light += _mtl_u.orvel_LightColor0.xyz * amount.x + _mtl_u.orvel_LightColor1.xyz * amount.y
    + _mtl_u.orvel_LightColor2.xyz * amount.z + _mtl_u.orvel_LightColor3.xyz * amount.w;
  _mtl_o.xlv_VERTEXLIGHT = light;
  _mtl_o.xlv_NORMAL = n;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  float4 clip = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  // Where the pixel lies on screen: the collected shadows are read there. A flipped projection draws the
  // collected texture's rows the other way up.
  _mtl_o.xlv_SCREEN = float4 ((float2 (clip.x, clip.y * _mtl_u._ProjectionParams.x) + clip.w) * 0.5, clip.z, clip.w);
  _mtl_o.gl_Position = clip;
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "VERTEXLIGHT_ON" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_DEPTH" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES"
                }
                SubProgram "gles3 " {
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "VERTEXLIGHT_ON" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES3"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_SCREEN" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_SCREEN" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_SCREEN" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "VERTEXLIGHT_ON" "SHADOWS_SCREEN" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 48
                    Vector 0 [_Color]
                    Vector 16 [_WorldSpaceLightPos0]
                    Vector 32 [_LightColor0]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_VERTEXLIGHT;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * _mtl_u._Color;
  float3 n = _mtl_i.xlv_NORMAL * rsqrt (max (dot (_mtl_i.xlv_NORMAL, _mtl_i.xlv_NORMAL), 1e-12));
  float3 light = _mtl_i.xlv_VERTEXLIGHT
    + _mtl_u._LightColor0.xyz * (2.0 * max (0.0, dot (n, _mtl_u._WorldSpaceLightPos0.xyz)));
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * light, t.w));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    ConstBuffer "$Globals" 80
                    Vector 0 [_Color]
                    Vector 16 [_WorldSpaceLightPos0]
                    Vector 32 [_LightColor0]
                    Vector 48 [_LightShadowData]
                    Vector 64 [orvel_ShadowFadeCenterAndType]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
constexpr sampler _mtl_shadow_compare (address::clamp_to_edge, filter::nearest, compare_func::less_equal);
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_VERTEXLIGHT;
  float4 xlv_SHADOW;
  float3 xlv_WORLD;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], depth2d<float> _ShadowMapTexture [[texture(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * _mtl_u._Color;
  float3 n = _mtl_i.xlv_NORMAL * rsqrt (max (dot (_mtl_i.xlv_NORMAL, _mtl_i.xlv_NORMAL), 1e-12));
  float3 coord = _mtl_i.xlv_SHADOW.xyz / _mtl_i.xlv_SHADOW.w;
  float lit = _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy, coord.z);
  float fade = clamp (distance (_mtl_i.xlv_WORLD, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  float shadow = min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade);
  float3 light = _mtl_i.xlv_VERTEXLIGHT
    + _mtl_u._LightColor0.xyz * (2.0 * max (0.0, dot (n, _mtl_u._WorldSpaceLightPos0.xyz)) * shadow);
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * light, t.w));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    ConstBuffer "$Globals" 144
                    Vector 0 [_Color]
                    Vector 16 [_WorldSpaceLightPos0]
                    Vector 32 [_LightColor0]
                    Vector 48 [_LightShadowData]
                    Vector 64 [orvel_ShadowFadeCenterAndType]
                    Vector 80 [_ShadowOffsets0]
                    Vector 96 [_ShadowOffsets1]
                    Vector 112 [_ShadowOffsets2]
                    Vector 128 [_ShadowOffsets3]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
constexpr sampler _mtl_shadow_compare (address::clamp_to_edge, filter::linear, compare_func::less_equal);
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_VERTEXLIGHT;
  float4 xlv_SHADOW;
  float3 xlv_WORLD;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
  float4 _ShadowOffsets0;
  float4 _ShadowOffsets1;
  float4 _ShadowOffsets2;
  float4 _ShadowOffsets3;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], depth2d<float> _ShadowMapTexture [[texture(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * _mtl_u._Color;
  float3 n = _mtl_i.xlv_NORMAL * rsqrt (max (dot (_mtl_i.xlv_NORMAL, _mtl_i.xlv_NORMAL), 1e-12));
  float3 coord = _mtl_i.xlv_SHADOW.xyz / _mtl_i.xlv_SHADOW.w;
  float lit = 0.25 * (_ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets0.xy, coord.z)
    + _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets1.xy, coord.z)
    + _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets2.xy, coord.z)
    + _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets3.xy, coord.z));
  float fade = clamp (distance (_mtl_i.xlv_WORLD, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  float shadow = min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade);
  float3 light = _mtl_i.xlv_VERTEXLIGHT
    + _mtl_u._LightColor0.xyz * (2.0 * max (0.0, dot (n, _mtl_u._WorldSpaceLightPos0.xyz)) * shadow);
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * light, t.w));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_SCREEN" }
                    ConstBuffer "$Globals" 48
                    Vector 0 [_Color]
                    Vector 16 [_WorldSpaceLightPos0]
                    Vector 32 [_LightColor0]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_VERTEXLIGHT;
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<half> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * _mtl_u._Color;
  float3 n = _mtl_i.xlv_NORMAL * rsqrt (max (dot (_mtl_i.xlv_NORMAL, _mtl_i.xlv_NORMAL), 1e-12));
  float shadow = float (_ShadowMapTexture.sample (_mtlsmp__ShadowMapTexture, _mtl_i.xlv_SCREEN.xy / _mtl_i.xlv_SCREEN.w).x);
  float3 light = _mtl_i.xlv_VERTEXLIGHT
    + _mtl_u._LightColor0.xyz * (2.0 * max (0.0, dot (n, _mtl_u._WorldSpaceLightPos0.xyz)) * shadow);
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * light, t.w));
  return _mtl_o;
}
"
                }
            }
        }
        Pass {
            Name "FORWARD"
            Tags { "LightMode" = "ForwardAdd" }
            ZWrite Off
            Blend One One
            Program "vp" {
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
void main ()
{
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    xlv_COLOR = _Color;
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
#endif
#ifdef SPOT
uniform sampler2D _LightTextureB0;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
varying lowp vec4 xlv_COLOR;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = normalize (_WorldSpaceLightPos0.xyz - xlv_WORLD);
    highp vec4 c = _LightMatrix0 * vec4 (xlv_WORLD, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTexture0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    gl_FragData[0] = vec4 (t.rgb * _LightColor0.rgb * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
void main ()
{
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    xlv_COLOR = _Color;
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
#endif
#ifdef SPOT
uniform sampler2D _LightTextureB0;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
varying lowp vec4 xlv_COLOR;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = normalize (_WorldSpaceLightPos0.xyz - xlv_WORLD);
    highp vec4 c = _LightMatrix0 * vec4 (xlv_WORLD, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTexture0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    gl_FragData[0] = vec4 (t.rgb * _LightColor0.rgb * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
void main ()
{
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    xlv_COLOR = _Color;
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
#endif
#ifdef SPOT
uniform sampler2D _LightTextureB0;
#endif
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
uniform highp samplerCube _ShadowMapTexture;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
varying lowp vec4 xlv_COLOR;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = normalize (_WorldSpaceLightPos0.xyz - xlv_WORLD);
    highp vec4 c = _LightMatrix0 * vec4 (xlv_WORLD, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTexture0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 fromLight = xlv_WORLD - _LightPositionRange.xyz;
    highp float stored = dot (textureCube (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
    gl_FragData[0] = vec4 (t.rgb * _LightColor0.rgb * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
void main ()
{
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    xlv_COLOR = _Color;
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
#endif
#ifdef SPOT
uniform sampler2D _LightTextureB0;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
varying lowp vec4 xlv_COLOR;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = normalize (_WorldSpaceLightPos0.xyz - xlv_WORLD);
    highp vec4 c = _LightMatrix0 * vec4 (xlv_WORLD, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTexture0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    gl_FragData[0] = vec4 (t.rgb * _LightColor0.rgb * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
void main ()
{
    xlv_SHADOW = _World2Shadow * (_Object2World * _glesVertex);
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    xlv_COLOR = _Color;
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
#ifdef SHADOWS_NATIVE
#extension GL_EXT_shadow_samplers : require
#endif
uniform sampler2D _MainTex;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
#endif
#ifdef SPOT
uniform sampler2D _LightTextureB0;
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
varying highp vec4 xlv_SHADOW;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
varying lowp vec4 xlv_COLOR;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = normalize (_WorldSpaceLightPos0.xyz - xlv_WORLD);
    highp vec4 c = _LightMatrix0 * vec4 (xlv_WORLD, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTexture0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
    gl_FragData[0] = vec4 (t.rgb * _LightColor0.rgb * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
void main ()
{
    xlv_SHADOW = _World2Shadow * (_Object2World * _glesVertex);
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    xlv_COLOR = _Color;
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
#ifdef SHADOWS_NATIVE
#extension GL_EXT_shadow_samplers : require
#endif
uniform sampler2D _MainTex;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
#endif
#ifdef SPOT
uniform sampler2D _LightTextureB0;
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
varying highp vec4 xlv_SHADOW;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLD;
varying lowp vec4 xlv_COLOR;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = normalize (_WorldSpaceLightPos0.xyz - xlv_WORLD);
    highp vec4 c = _LightMatrix0 * vec4 (xlv_WORLD, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTexture0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
    gl_FragData[0] = vec4 (t.rgb * _LightColor0.rgb * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define DIRECTIONAL 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_WORLD;
void main ()
{
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    xlv_COLOR = _Color;
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
#endif
#ifdef SPOT
uniform sampler2D _LightTextureB0;
#endif
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_WORLD;
in lowp vec4 xlv_COLOR;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = normalize (_WorldSpaceLightPos0.xyz - xlv_WORLD);
    highp vec4 c = _LightMatrix0 * vec4 (xlv_WORLD, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTexture0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    _glesFragData = vec4 (t.rgb * _LightColor0.rgb * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define POINT 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_WORLD;
void main ()
{
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    xlv_COLOR = _Color;
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
#endif
#ifdef SPOT
uniform sampler2D _LightTextureB0;
#endif
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_WORLD;
in lowp vec4 xlv_COLOR;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = normalize (_WorldSpaceLightPos0.xyz - xlv_WORLD);
    highp vec4 c = _LightMatrix0 * vec4 (xlv_WORLD, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTexture0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    _glesFragData = vec4 (t.rgb * _LightColor0.rgb * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_WORLD;
void main ()
{
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    xlv_COLOR = _Color;
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
#endif
#ifdef SPOT
uniform sampler2D _LightTextureB0;
#endif
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
uniform highp samplerCube _ShadowMapTexture;
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_WORLD;
in lowp vec4 xlv_COLOR;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = normalize (_WorldSpaceLightPos0.xyz - xlv_WORLD);
    highp vec4 c = _LightMatrix0 * vec4 (xlv_WORLD, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTexture0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 fromLight = xlv_WORLD - _LightPositionRange.xyz;
    highp float stored = dot (texture (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
    _glesFragData = vec4 (t.rgb * _LightColor0.rgb * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define SPOT 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_WORLD;
void main ()
{
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    xlv_COLOR = _Color;
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
#endif
#ifdef SPOT
uniform sampler2D _LightTextureB0;
#endif
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_WORLD;
in lowp vec4 xlv_COLOR;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = normalize (_WorldSpaceLightPos0.xyz - xlv_WORLD);
    highp vec4 c = _LightMatrix0 * vec4 (xlv_WORLD, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTexture0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    _glesFragData = vec4 (t.rgb * _LightColor0.rgb * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_WORLD;
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
void main ()
{
    xlv_SHADOW = _World2Shadow * (_Object2World * _glesVertex);
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    xlv_COLOR = _Color;
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
#endif
#ifdef SPOT
uniform sampler2D _LightTextureB0;
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
in highp vec4 xlv_SHADOW;
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_WORLD;
in lowp vec4 xlv_COLOR;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = normalize (_WorldSpaceLightPos0.xyz - xlv_WORLD);
    highp vec4 c = _LightMatrix0 * vec4 (xlv_WORLD, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTexture0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
    highp float lit = texture (_ShadowMapTexture, coord);
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
    _glesFragData = vec4 (t.rgb * _LightColor0.rgb * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_NORMAL;
out highp vec3 xlv_WORLD;
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
void main ()
{
    xlv_SHADOW = _World2Shadow * (_Object2World * _glesVertex);
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    xlv_COLOR = _Color;
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 _LightColor0;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
#endif
#ifdef SPOT
uniform sampler2D _LightTextureB0;
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
in highp vec4 xlv_SHADOW;
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_NORMAL;
in highp vec3 xlv_WORLD;
in lowp vec4 xlv_COLOR;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = normalize (_WorldSpaceLightPos0.xyz - xlv_WORLD);
    highp vec4 c = _LightMatrix0 * vec4 (xlv_WORLD, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTexture0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = texture (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
    _glesFragData = vec4 (t.rgb * _LightColor0.rgb * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_MainTex_ST]
                    Vector 144 [_Color]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  half4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_WORLD;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _MainTex_ST;
  float4 _Color;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.xlv_NORMAL = float3x3 (_mtl_u._Object2World[0].xyz, _mtl_u._Object2World[1].xyz, _mtl_u._Object2World[2].xyz) * _mtl_i._glesNormal;
  _mtl_o.xlv_COLOR = half4 (_mtl_u._Color);
  _mtl_o.xlv_WORLD = (_mtl_u._Object2World * _mtl_i._glesVertex).xyz;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 224
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_MainTex_ST]
                    Vector 144 [_Color]
                    Matrix 160 [_World2Shadow]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  half4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_WORLD;
  float4 xlv_SHADOW;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _MainTex_ST;
  float4 _Color;
  float4x4 _World2Shadow;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.xlv_SHADOW = _mtl_u._World2Shadow * (_mtl_u._Object2World * _mtl_i._glesVertex);
  _mtl_o.xlv_NORMAL = float3x3 (_mtl_u._Object2World[0].xyz, _mtl_u._Object2World[1].xyz, _mtl_u._Object2World[2].xyz) * _mtl_i._glesNormal;
  _mtl_o.xlv_COLOR = half4 (_mtl_u._Color);
  _mtl_o.xlv_WORLD = (_mtl_u._Object2World * _mtl_i._glesVertex).xyz;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "POINT" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
                    SetTexture 2 [_ShadowMapTexture] Cube 2
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] 2D 3
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] 2D 3
"!!GLES"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
                    SetTexture 2 [_ShadowMapTexture] Cube 2
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] 2D 3
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] 2D 3
"!!GLES3"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" }
                    ConstBuffer "$Globals" 32
                    Vector 0 [_WorldSpaceLightPos0]
                    Vector 16 [_LightColor0]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  half4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_WORLD;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * float4 (_mtl_i.xlv_COLOR);
  float3 n = _mtl_i.xlv_NORMAL * rsqrt (max (dot (_mtl_i.xlv_NORMAL, _mtl_i.xlv_NORMAL), 1e-12));
  float3 toLight = _mtl_u._WorldSpaceLightPos0.xyz;
  float attenuation = 1.0;
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * _mtl_u._LightColor0.xyz * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" }
                    ConstBuffer "$Globals" 96
                    Vector 0 [_WorldSpaceLightPos0]
                    Vector 16 [_LightColor0]
                    Matrix 32 [_LightMatrix0]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  half4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_WORLD;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
  float4x4 _LightMatrix0;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<half> _LightTexture0 [[texture(1)]], sampler _mtlsmp__LightTexture0 [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * float4 (_mtl_i.xlv_COLOR);
  float3 n = _mtl_i.xlv_NORMAL * rsqrt (max (dot (_mtl_i.xlv_NORMAL, _mtl_i.xlv_NORMAL), 1e-12));
  float3 toLight = normalize (_mtl_u._WorldSpaceLightPos0.xyz - _mtl_i.xlv_WORLD);
  float4 c = _mtl_u._LightMatrix0 * float4 (_mtl_i.xlv_WORLD, 1.0);
  float attenuation = float (_LightTexture0.sample (_mtlsmp__LightTexture0, float2 (dot (c.xyz, c.xyz), 0.5)).w);
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * _mtl_u._LightColor0.xyz * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    ConstBuffer "$Globals" 144
                    Vector 0 [_WorldSpaceLightPos0]
                    Vector 16 [_LightColor0]
                    Matrix 32 [_LightMatrix0]
                    Vector 96 [_LightPositionRange]
                    Vector 112 [_LightShadowData]
                    Vector 128 [orvel_ShadowFadeCenterAndType]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
                    SetTexture 2 [_ShadowMapTexture] Cube 2
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  half4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_WORLD;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
  float4x4 _LightMatrix0;
  float4 _LightPositionRange;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<half> _LightTexture0 [[texture(1)]], sampler _mtlsmp__LightTexture0 [[sampler(1)]], texturecube<float> _ShadowMapTexture [[texture(2)]], sampler _mtlsmp__ShadowMapTexture [[sampler(2)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * float4 (_mtl_i.xlv_COLOR);
  float3 n = _mtl_i.xlv_NORMAL * rsqrt (max (dot (_mtl_i.xlv_NORMAL, _mtl_i.xlv_NORMAL), 1e-12));
  float3 toLight = normalize (_mtl_u._WorldSpaceLightPos0.xyz - _mtl_i.xlv_WORLD);
  float4 c = _mtl_u._LightMatrix0 * float4 (_mtl_i.xlv_WORLD, 1.0);
  float attenuation = float (_LightTexture0.sample (_mtlsmp__LightTexture0, float2 (dot (c.xyz, c.xyz), 0.5)).w);
  float3 fromLight = _mtl_i.xlv_WORLD - _mtl_u._LightPositionRange.xyz;
  float stored = dot (_ShadowMapTexture.sample (_mtlsmp__ShadowMapTexture, fromLight),
    float4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  float lit = float (stored >= length (fromLight) * _mtl_u._LightPositionRange.w * 0.97);
  float fade = clamp (distance (_mtl_i.xlv_WORLD, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  attenuation *= min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade);
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * _mtl_u._LightColor0.xyz * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" }
                    ConstBuffer "$Globals" 96
                    Vector 0 [_WorldSpaceLightPos0]
                    Vector 16 [_LightColor0]
                    Matrix 32 [_LightMatrix0]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  half4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_WORLD;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
  float4x4 _LightMatrix0;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<half> _LightTexture0 [[texture(1)]], sampler _mtlsmp__LightTexture0 [[sampler(1)]], texture2d<half> _LightTextureB0 [[texture(2)]], sampler _mtlsmp__LightTextureB0 [[sampler(2)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * float4 (_mtl_i.xlv_COLOR);
  float3 n = _mtl_i.xlv_NORMAL * rsqrt (max (dot (_mtl_i.xlv_NORMAL, _mtl_i.xlv_NORMAL), 1e-12));
  float3 toLight = normalize (_mtl_u._WorldSpaceLightPos0.xyz - _mtl_i.xlv_WORLD);
  float4 c = _mtl_u._LightMatrix0 * float4 (_mtl_i.xlv_WORLD, 1.0);
  float attenuation = float (c.z > 0.0) * float (_LightTexture0.sample (_mtlsmp__LightTexture0, c.xy / c.w + 0.5).w)
    * float (_LightTextureB0.sample (_mtlsmp__LightTextureB0, float2 (dot (c.xyz, c.xyz), 0.5)).w);
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * _mtl_u._LightColor0.xyz * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    ConstBuffer "$Globals" 128
                    Vector 0 [_WorldSpaceLightPos0]
                    Vector 16 [_LightColor0]
                    Matrix 32 [_LightMatrix0]
                    Vector 96 [_LightShadowData]
                    Vector 112 [orvel_ShadowFadeCenterAndType]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] 2D 3
"metal_fs
#include <metal_stdlib>
using namespace metal;
constexpr sampler _mtl_shadow_compare (address::clamp_to_edge, filter::nearest, compare_func::less_equal);
struct xlatMtlShaderInput {
  half4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_WORLD;
  float4 xlv_SHADOW;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
  float4x4 _LightMatrix0;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<half> _LightTexture0 [[texture(1)]], sampler _mtlsmp__LightTexture0 [[sampler(1)]], texture2d<half> _LightTextureB0 [[texture(2)]], sampler _mtlsmp__LightTextureB0 [[sampler(2)]], depth2d<float> _ShadowMapTexture [[texture(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * float4 (_mtl_i.xlv_COLOR);
  float3 n = _mtl_i.xlv_NORMAL * rsqrt (max (dot (_mtl_i.xlv_NORMAL, _mtl_i.xlv_NORMAL), 1e-12));
  float3 toLight = normalize (_mtl_u._WorldSpaceLightPos0.xyz - _mtl_i.xlv_WORLD);
  float4 c = _mtl_u._LightMatrix0 * float4 (_mtl_i.xlv_WORLD, 1.0);
  float attenuation = float (c.z > 0.0) * float (_LightTexture0.sample (_mtlsmp__LightTexture0, c.xy / c.w + 0.5).w)
    * float (_LightTextureB0.sample (_mtlsmp__LightTextureB0, float2 (dot (c.xyz, c.xyz), 0.5)).w);
  float3 coord = _mtl_i.xlv_SHADOW.xyz / _mtl_i.xlv_SHADOW.w;
  float lit = _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy, coord.z);
  float fade = clamp (distance (_mtl_i.xlv_WORLD, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  attenuation *= min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade);
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * _mtl_u._LightColor0.xyz * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    ConstBuffer "$Globals" 192
                    Vector 0 [_WorldSpaceLightPos0]
                    Vector 16 [_LightColor0]
                    Matrix 32 [_LightMatrix0]
                    Vector 96 [_LightShadowData]
                    Vector 112 [orvel_ShadowFadeCenterAndType]
                    Vector 128 [_ShadowOffsets0]
                    Vector 144 [_ShadowOffsets1]
                    Vector 160 [_ShadowOffsets2]
                    Vector 176 [_ShadowOffsets3]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightTexture0] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] 2D 3
"metal_fs
#include <metal_stdlib>
using namespace metal;
constexpr sampler _mtl_shadow_compare (address::clamp_to_edge, filter::linear, compare_func::less_equal);
struct xlatMtlShaderInput {
  half4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_WORLD;
  float4 xlv_SHADOW;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _WorldSpaceLightPos0;
  float4 _LightColor0;
  float4x4 _LightMatrix0;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
  float4 _ShadowOffsets0;
  float4 _ShadowOffsets1;
  float4 _ShadowOffsets2;
  float4 _ShadowOffsets3;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<half> _LightTexture0 [[texture(1)]], sampler _mtlsmp__LightTexture0 [[sampler(1)]], texture2d<half> _LightTextureB0 [[texture(2)]], sampler _mtlsmp__LightTextureB0 [[sampler(2)]], depth2d<float> _ShadowMapTexture [[texture(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * float4 (_mtl_i.xlv_COLOR);
  float3 n = _mtl_i.xlv_NORMAL * rsqrt (max (dot (_mtl_i.xlv_NORMAL, _mtl_i.xlv_NORMAL), 1e-12));
  float3 toLight = normalize (_mtl_u._WorldSpaceLightPos0.xyz - _mtl_i.xlv_WORLD);
  float4 c = _mtl_u._LightMatrix0 * float4 (_mtl_i.xlv_WORLD, 1.0);
  float attenuation = float (c.z > 0.0) * float (_LightTexture0.sample (_mtlsmp__LightTexture0, c.xy / c.w + 0.5).w)
    * float (_LightTextureB0.sample (_mtlsmp__LightTextureB0, float2 (dot (c.xyz, c.xyz), 0.5)).w);
  float3 coord = _mtl_i.xlv_SHADOW.xyz / _mtl_i.xlv_SHADOW.w;
  float lit = 0.25 * (_ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets0.xy, coord.z)
    + _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets1.xy, coord.z)
    + _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets2.xy, coord.z)
    + _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets3.xy, coord.z));
  float fade = clamp (distance (_mtl_i.xlv_WORLD, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  attenuation *= min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade);
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * _mtl_u._LightColor0.xyz * (2.0 * max (0.0, dot (n, toLight)) * attenuation), 0.0));
  return _mtl_o;
}
"
                }
            }
        }
        Pass {
            Name "SHADOWCASTER"
            Tags { "LightMode" = "ShadowCaster" }
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 orvel_LightShadowBias;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    // Pushed away from the light so that lit surfaces do not shadow themselves.
    position.z += orvel_LightShadowBias.x * position.w;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
void main ()
{
    gl_FragData[0] = vec4 (0.0);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 xlv_WORLD;
void main ()
{
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _LightPositionRange;
varying highp vec3 xlv_WORLD;
void main ()
{
    // The distance to the light as a fraction of its range, spread over the four 8-bit channels.
    highp float d = min (length (xlv_WORLD - _LightPositionRange.xyz) * _LightPositionRange.w, 0.999);
    highp vec4 e = fract (vec4 (1.0, 255.0, 65025.0, 16581375.0) * d);
    gl_FragData[0] = e - e.yzww * vec4 (1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 orvel_LightShadowBias;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    // Pushed away from the light so that lit surfaces do not shadow themselves.
    position.z += orvel_LightShadowBias.x * position.w;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    _glesFragData = vec4 (0.0);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 80
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 64 [orvel_LightShadowBias]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 orvel_LightShadowBias;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  // Pushed away from the light so that lit surfaces do not shadow themselves.
  position.z += _mtl_u.orvel_LightShadowBias.x * position.w;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SHADOWS_CUBE 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
out highp vec3 xlv_WORLD;
void main ()
{
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _LightPositionRange;
in highp vec3 xlv_WORLD;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    // The distance to the light as a fraction of its range, spread over the four 8-bit channels.
    highp float d = min (length (xlv_WORLD - _LightPositionRange.xyz) * _LightPositionRange.w, 0.999);
    highp vec4 e = fract (vec4 (1.0, 255.0, 65025.0, 16581375.0) * d);
    _glesFragData = e - e.yzww * vec4 (1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
#endif
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 128
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_WORLD;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.xlv_WORLD = (_mtl_u._Object2World * _mtl_i._glesVertex).xyz;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_CUBE" }
"!!GLES"
                }
                SubProgram "gles3 " {
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 16
                    BindCB "$Globals" 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Unused;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = half4 (0.0);
  return _mtl_o;
}
"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_CUBE" }
"!!GLES3"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_CUBE" }
                    ConstBuffer "$Globals" 16
                    Vector 0 [_LightPositionRange]
                    BindCB "$Globals" 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float3 xlv_WORLD;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _LightPositionRange;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // The distance to the light as a fraction of its range, spread over the four 8-bit channels.
  float d = min (length (_mtl_i.xlv_WORLD - _mtl_u._LightPositionRange.xyz) * _mtl_u._LightPositionRange.w, 0.999);
  float4 e = fract (float4 (1.0, 255.0, 65025.0, 16581375.0) * d);
  // Halves keep each channel well inside one step of the 8-bit map.
  _mtl_o._glesFragData_0 = half4 (e - e.yzww * float4 (1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0));
  return _mtl_o;
}
"
                }
            }
        }
        Pass {
            Name "SHADOWCOLLECTOR"
            Tags { "LightMode" = "ShadowCollector" }
            Program "vp" {
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _Object2World;
varying highp vec3 xlv_WORLD;
varying highp float xlv_DEPTH;
void main ()
{
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_DEPTH = -(glstate_matrix_modelview0 * _glesVertex).z;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 orvel_ShadowSplitSpheres0;
uniform highp vec4 orvel_ShadowSplitSpheres1;
uniform highp vec4 orvel_ShadowSplitSpheres2;
uniform highp vec4 orvel_ShadowSplitSpheres3;
uniform highp vec4 orvel_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
uniform highp sampler2D _ShadowMapTexture;
varying highp vec3 xlv_WORLD;
varying highp float xlv_DEPTH;
void main ()
{
#ifdef SHADOWS_SPLIT_SPHERES
    // The first split sphere holding the point decides.
    highp vec3 d0 = xlv_WORLD - orvel_ShadowSplitSpheres0.xyz;
    highp vec3 d1 = xlv_WORLD - orvel_ShadowSplitSpheres1.xyz;
    highp vec3 d2 = xlv_WORLD - orvel_ShadowSplitSpheres2.xyz;
    highp vec3 d3 = xlv_WORLD - orvel_ShadowSplitSpheres3.xyz;
    highp vec4 weights = vec4 (lessThan (vec4 (dot (d0, d0), dot (d1, d1), dot (d2, d2), dot (d3, d3)),
        orvel_ShadowSplitSqRadii));
    weights.yzw = clamp (weights.yzw - weights.xyz, 0.0, 1.0);
#else
    // The split whose view distances hold the point's.
    highp vec4 z = vec4 (xlv_DEPTH);
    highp vec4 weights = vec4 (greaterThanEqual (z, _LightSplitsNear)) * vec4 (lessThan (z, _LightSplitsFar));
#endif
    highp vec4 p = vec4 (xlv_WORLD, 1.0);
    highp vec3 coord = ((_World2Shadow * p) * weights.x + (_World2Shadow1 * p) * weights.y
        + (_World2Shadow2 * p) * weights.z + (_World2Shadow3 * p) * weights.w).xyz;
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    gl_FragData[0] = vec4 (min (1.0, max (lit, _LightShadowData.x) + fade));
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _Object2World;
varying highp vec3 xlv_WORLD;
varying highp float xlv_DEPTH;
void main ()
{
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_DEPTH = -(glstate_matrix_modelview0 * _glesVertex).z;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 orvel_ShadowSplitSpheres0;
uniform highp vec4 orvel_ShadowSplitSpheres1;
uniform highp vec4 orvel_ShadowSplitSpheres2;
uniform highp vec4 orvel_ShadowSplitSpheres3;
uniform highp vec4 orvel_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
uniform highp sampler2DShadow _ShadowMapTexture;
varying highp vec3 xlv_WORLD;
varying highp float xlv_DEPTH;
void main ()
{
#ifdef SHADOWS_SPLIT_SPHERES
    // The first split sphere holding the point decides.
    highp vec3 d0 = xlv_WORLD - orvel_ShadowSplitSpheres0.xyz;
    highp vec3 d1 = xlv_WORLD - orvel_ShadowSplitSpheres1.xyz;
    highp vec3 d2 = xlv_WORLD - orvel_ShadowSplitSpheres2.xyz;
    highp vec3 d3 = xlv_WORLD - orvel_ShadowSplitSpheres3.xyz;
    highp vec4 weights = vec4 (lessThan (vec4 (dot (d0, d0), dot (d1, d1), dot (d2, d2), dot (d3, d3)),
        orvel_ShadowSplitSqRadii));
    weights.yzw = clamp (weights.yzw - weights.xyz, 0.0, 1.0);
#else
    // The split whose view distances hold the point's.
    highp vec4 z = vec4 (xlv_DEPTH);
    highp vec4 weights = vec4 (greaterThanEqual (z, _LightSplitsNear)) * vec4 (lessThan (z, _LightSplitsFar));
#endif
    highp vec4 p = vec4 (xlv_WORLD, 1.0);
    highp vec3 coord = ((_World2Shadow * p) * weights.x + (_World2Shadow1 * p) * weights.y
        + (_World2Shadow2 * p) * weights.z + (_World2Shadow3 * p) * weights.w).xyz;
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    gl_FragData[0] = vec4 (min (1.0, max (lit, _LightShadowData.x) + fade));
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_SPLIT_SPHERES" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SHADOWS_DEPTH 1
#define SHADOWS_SPLIT_SPHERES 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _Object2World;
varying highp vec3 xlv_WORLD;
varying highp float xlv_DEPTH;
void main ()
{
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_DEPTH = -(glstate_matrix_modelview0 * _glesVertex).z;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 orvel_ShadowSplitSpheres0;
uniform highp vec4 orvel_ShadowSplitSpheres1;
uniform highp vec4 orvel_ShadowSplitSpheres2;
uniform highp vec4 orvel_ShadowSplitSpheres3;
uniform highp vec4 orvel_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
uniform highp sampler2D _ShadowMapTexture;
varying highp vec3 xlv_WORLD;
varying highp float xlv_DEPTH;
void main ()
{
#ifdef SHADOWS_SPLIT_SPHERES
    // The first split sphere holding the point decides.
    highp vec3 d0 = xlv_WORLD - orvel_ShadowSplitSpheres0.xyz;
    highp vec3 d1 = xlv_WORLD - orvel_ShadowSplitSpheres1.xyz;
    highp vec3 d2 = xlv_WORLD - orvel_ShadowSplitSpheres2.xyz;
    highp vec3 d3 = xlv_WORLD - orvel_ShadowSplitSpheres3.xyz;
    highp vec4 weights = vec4 (lessThan (vec4 (dot (d0, d0), dot (d1, d1), dot (d2, d2), dot (d3, d3)),
        orvel_ShadowSplitSqRadii));
    weights.yzw = clamp (weights.yzw - weights.xyz, 0.0, 1.0);
#else
    // The split whose view distances hold the point's.
    highp vec4 z = vec4 (xlv_DEPTH);
    highp vec4 weights = vec4 (greaterThanEqual (z, _LightSplitsNear)) * vec4 (lessThan (z, _LightSplitsFar));
#endif
    highp vec4 p = vec4 (xlv_WORLD, 1.0);
    highp vec3 coord = ((_World2Shadow * p) * weights.x + (_World2Shadow1 * p) * weights.y
        + (_World2Shadow2 * p) * weights.z + (_World2Shadow3 * p) * weights.w).xyz;
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    gl_FragData[0] = vec4 (min (1.0, max (lit, _LightShadowData.x) + fade));
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SPLIT_SPHERES" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SPLIT_SPHERES 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _Object2World;
varying highp vec3 xlv_WORLD;
varying highp float xlv_DEPTH;
void main ()
{
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_DEPTH = -(glstate_matrix_modelview0 * _glesVertex).z;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 orvel_ShadowSplitSpheres0;
uniform highp vec4 orvel_ShadowSplitSpheres1;
uniform highp vec4 orvel_ShadowSplitSpheres2;
uniform highp vec4 orvel_ShadowSplitSpheres3;
uniform highp vec4 orvel_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
uniform highp sampler2DShadow _ShadowMapTexture;
varying highp vec3 xlv_WORLD;
varying highp float xlv_DEPTH;
void main ()
{
#ifdef SHADOWS_SPLIT_SPHERES
    // The first split sphere holding the point decides.
    highp vec3 d0 = xlv_WORLD - orvel_ShadowSplitSpheres0.xyz;
    highp vec3 d1 = xlv_WORLD - orvel_ShadowSplitSpheres1.xyz;
    highp vec3 d2 = xlv_WORLD - orvel_ShadowSplitSpheres2.xyz;
    highp vec3 d3 = xlv_WORLD - orvel_ShadowSplitSpheres3.xyz;
    highp vec4 weights = vec4 (lessThan (vec4 (dot (d0, d0), dot (d1, d1), dot (d2, d2), dot (d3, d3)),
        orvel_ShadowSplitSqRadii));
    weights.yzw = clamp (weights.yzw - weights.xyz, 0.0, 1.0);
#else
    // The split whose view distances hold the point's.
    highp vec4 z = vec4 (xlv_DEPTH);
    highp vec4 weights = vec4 (greaterThanEqual (z, _LightSplitsNear)) * vec4 (lessThan (z, _LightSplitsFar));
#endif
    highp vec4 p = vec4 (xlv_WORLD, 1.0);
    highp vec3 coord = ((_World2Shadow * p) * weights.x + (_World2Shadow1 * p) * weights.y
        + (_World2Shadow2 * p) * weights.z + (_World2Shadow3 * p) * weights.w).xyz;
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    gl_FragData[0] = vec4 (min (1.0, max (lit, _LightShadowData.x) + fade));
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _Object2World;
out highp vec3 xlv_WORLD;
out highp float xlv_DEPTH;
void main ()
{
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_DEPTH = -(glstate_matrix_modelview0 * _glesVertex).z;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 orvel_ShadowSplitSpheres0;
uniform highp vec4 orvel_ShadowSplitSpheres1;
uniform highp vec4 orvel_ShadowSplitSpheres2;
uniform highp vec4 orvel_ShadowSplitSpheres3;
uniform highp vec4 orvel_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
uniform highp sampler2DShadow _ShadowMapTexture;
in highp vec3 xlv_WORLD;
in highp float xlv_DEPTH;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
#ifdef SHADOWS_SPLIT_SPHERES
    // The first split sphere holding the point decides.
    highp vec3 d0 = xlv_WORLD - orvel_ShadowSplitSpheres0.xyz;
    highp vec3 d1 = xlv_WORLD - orvel_ShadowSplitSpheres1.xyz;
    highp vec3 d2 = xlv_WORLD - orvel_ShadowSplitSpheres2.xyz;
    highp vec3 d3 = xlv_WORLD - orvel_ShadowSplitSpheres3.xyz;
    highp vec4 weights = vec4 (lessThan (vec4 (dot (d0, d0), dot (d1, d1), dot (d2, d2), dot (d3, d3)),
        orvel_ShadowSplitSqRadii));
    weights.yzw = clamp (weights.yzw - weights.xyz, 0.0, 1.0);
#else
    // The split whose view distances hold the point's.
    highp vec4 z = vec4 (xlv_DEPTH);
    highp vec4 weights = vec4 (greaterThanEqual (z, _LightSplitsNear)) * vec4 (lessThan (z, _LightSplitsFar));
#endif
    highp vec4 p = vec4 (xlv_WORLD, 1.0);
    highp vec3 coord = ((_World2Shadow * p) * weights.x + (_World2Shadow1 * p) * weights.y
        + (_World2Shadow2 * p) * weights.z + (_World2Shadow3 * p) * weights.w).xyz;
    highp float lit = texture (_ShadowMapTexture, coord);
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    _glesFragData = vec4 (min (1.0, max (lit, _LightShadowData.x) + fade));
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SPLIT_SPHERES" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SPLIT_SPHERES 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _Object2World;
out highp vec3 xlv_WORLD;
out highp float xlv_DEPTH;
void main ()
{
    xlv_WORLD = (_Object2World * _glesVertex).xyz;
    xlv_DEPTH = -(glstate_matrix_modelview0 * _glesVertex).z;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 orvel_ShadowSplitSpheres0;
uniform highp vec4 orvel_ShadowSplitSpheres1;
uniform highp vec4 orvel_ShadowSplitSpheres2;
uniform highp vec4 orvel_ShadowSplitSpheres3;
uniform highp vec4 orvel_ShadowSplitSqRadii;
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
uniform highp sampler2DShadow _ShadowMapTexture;
in highp vec3 xlv_WORLD;
in highp float xlv_DEPTH;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
#ifdef SHADOWS_SPLIT_SPHERES
    // The first split sphere holding the point decides.
    highp vec3 d0 = xlv_WORLD - orvel_ShadowSplitSpheres0.xyz;
    highp vec3 d1 = xlv_WORLD - orvel_ShadowSplitSpheres1.xyz;
    highp vec3 d2 = xlv_WORLD - orvel_ShadowSplitSpheres2.xyz;
    highp vec3 d3 = xlv_WORLD - orvel_ShadowSplitSpheres3.xyz;
    highp vec4 weights = vec4 (lessThan (vec4 (dot (d0, d0), dot (d1, d1), dot (d2, d2), dot (d3, d3)),
        orvel_ShadowSplitSqRadii));
    weights.yzw = clamp (weights.yzw - weights.xyz, 0.0, 1.0);
#else
    // The split whose view distances hold the point's.
    highp vec4 z = vec4 (xlv_DEPTH);
    highp vec4 weights = vec4 (greaterThanEqual (z, _LightSplitsNear)) * vec4 (lessThan (z, _LightSplitsFar));
#endif
    highp vec4 p = vec4 (xlv_WORLD, 1.0);
    highp vec3 coord = ((_World2Shadow * p) * weights.x + (_World2Shadow1 * p) * weights.y
        + (_World2Shadow2 * p) * weights.z + (_World2Shadow3 * p) * weights.w).xyz;
    highp float lit = texture (_ShadowMapTexture, coord);
    highp float fade = clamp (distance (xlv_WORLD, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    _glesFragData = vec4 (min (1.0, max (lit, _LightShadowData.x) + fade));
}
#endif
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 192
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [glstate_matrix_modelview0]
                    Matrix 128 [_Object2World]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_WORLD;
  float xlv_DEPTH;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float4x4 _Object2World;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.xlv_WORLD = (_mtl_u._Object2World * _mtl_i._glesVertex).xyz;
  _mtl_o.xlv_DEPTH = -(_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).z;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" }
                    SetTexture 0 [_ShadowMapTexture] 2D 0
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    SetTexture 0 [_ShadowMapTexture] 2D 0
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_SPLIT_SPHERES" }
                    SetTexture 0 [_ShadowMapTexture] 2D 0
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SPLIT_SPHERES" }
                    SetTexture 0 [_ShadowMapTexture] 2D 0
"!!GLES"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    SetTexture 0 [_ShadowMapTexture] 2D 0
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SPLIT_SPHERES" }
                    SetTexture 0 [_ShadowMapTexture] 2D 0
"!!GLES3"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_DEPTH" }
                    ConstBuffer "$Globals" 400
                    Matrix 0 [_World2Shadow]
                    Matrix 64 [_World2Shadow1]
                    Matrix 128 [_World2Shadow2]
                    Matrix 192 [_World2Shadow3]
                    Vector 256 [_LightSplitsNear]
                    Vector 272 [_LightSplitsFar]
                    Vector 288 [orvel_ShadowSplitSpheres0]
                    Vector 304 [orvel_ShadowSplitSpheres1]
                    Vector 320 [orvel_ShadowSplitSpheres2]
                    Vector 336 [orvel_ShadowSplitSpheres3]
                    Vector 352 [orvel_ShadowSplitSqRadii]
                    Vector 368 [_LightShadowData]
                    Vector 384 [orvel_ShadowFadeCenterAndType]
                    BindCB "$Globals" 0
                    SetTexture 0 [_ShadowMapTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float3 xlv_WORLD;
  float xlv_DEPTH;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _World2Shadow;
  float4x4 _World2Shadow1;
  float4x4 _World2Shadow2;
  float4x4 _World2Shadow3;
  float4 _LightSplitsNear;
  float4 _LightSplitsFar;
  float4 orvel_ShadowSplitSpheres0;
  float4 orvel_ShadowSplitSpheres1;
  float4 orvel_ShadowSplitSpheres2;
  float4 orvel_ShadowSplitSpheres3;
  float4 orvel_ShadowSplitSqRadii;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _ShadowMapTexture [[texture(0)]], sampler _mtlsmp__ShadowMapTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // The split whose view distances hold the point's: near <= z < far.
  float4 z = float4 (_mtl_i.xlv_DEPTH);
  float4 weights = step (_mtl_u._LightSplitsNear, z) * (float4 (1.0) - step (_mtl_u._LightSplitsFar, z));
  float4 p = float4 (_mtl_i.xlv_WORLD, 1.0);
  float3 coord = ((_mtl_u._World2Shadow * p) * weights.x + (_mtl_u._World2Shadow1 * p) * weights.y
    + (_mtl_u._World2Shadow2 * p) * weights.z + (_mtl_u._World2Shadow3 * p) * weights.w).xyz;
  float lit = float (_ShadowMapTexture.sample (_mtlsmp__ShadowMapTexture, coord.xy).x >= coord.z);
  float fade = clamp (distance (_mtl_i.xlv_WORLD, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  _mtl_o._glesFragData_0 = half4 (float4 (min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade)));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    ConstBuffer "$Globals" 400
                    Matrix 0 [_World2Shadow]
                    Matrix 64 [_World2Shadow1]
                    Matrix 128 [_World2Shadow2]
                    Matrix 192 [_World2Shadow3]
                    Vector 256 [_LightSplitsNear]
                    Vector 272 [_LightSplitsFar]
                    Vector 288 [orvel_ShadowSplitSpheres0]
                    Vector 304 [orvel_ShadowSplitSpheres1]
                    Vector 320 [orvel_ShadowSplitSpheres2]
                    Vector 336 [orvel_ShadowSplitSpheres3]
                    Vector 352 [orvel_ShadowSplitSqRadii]
                    Vector 368 [_LightShadowData]
                    Vector 384 [orvel_ShadowFadeCenterAndType]
                    BindCB "$Globals" 0
                    SetTexture 0 [_ShadowMapTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
constexpr sampler _mtl_shadow_compare (address::clamp_to_edge, filter::nearest, compare_func::less_equal);
struct xlatMtlShaderInput {
  float3 xlv_WORLD;
  float xlv_DEPTH;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _World2Shadow;
  float4x4 _World2Shadow1;
  float4x4 _World2Shadow2;
  float4x4 _World2Shadow3;
  float4 _LightSplitsNear;
  float4 _LightSplitsFar;
  float4 orvel_ShadowSplitSpheres0;
  float4 orvel_ShadowSplitSpheres1;
  float4 orvel_ShadowSplitSpheres2;
  float4 orvel_ShadowSplitSpheres3;
  float4 orvel_ShadowSplitSqRadii;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], depth2d<float> _ShadowMapTexture [[texture(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // The split whose view distances hold the point's: near <= z < far.
  float4 z = float4 (_mtl_i.xlv_DEPTH);
  float4 weights = step (_mtl_u._LightSplitsNear, z) * (float4 (1.0) - step (_mtl_u._LightSplitsFar, z));
  float4 p = float4 (_mtl_i.xlv_WORLD, 1.0);
  float3 coord = ((_mtl_u._World2Shadow * p) * weights.x + (_mtl_u._World2Shadow1 * p) * weights.y
    + (_mtl_u._World2Shadow2 * p) * weights.z + (_mtl_u._World2Shadow3 * p) * weights.w).xyz;
  float lit = _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy, coord.z);
  float fade = clamp (distance (_mtl_i.xlv_WORLD, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  _mtl_o._glesFragData_0 = half4 (float4 (min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade)));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_SPLIT_SPHERES" }
                    ConstBuffer "$Globals" 400
                    Matrix 0 [_World2Shadow]
                    Matrix 64 [_World2Shadow1]
                    Matrix 128 [_World2Shadow2]
                    Matrix 192 [_World2Shadow3]
                    Vector 256 [_LightSplitsNear]
                    Vector 272 [_LightSplitsFar]
                    Vector 288 [orvel_ShadowSplitSpheres0]
                    Vector 304 [orvel_ShadowSplitSpheres1]
                    Vector 320 [orvel_ShadowSplitSpheres2]
                    Vector 336 [orvel_ShadowSplitSpheres3]
                    Vector 352 [orvel_ShadowSplitSqRadii]
                    Vector 368 [_LightShadowData]
                    Vector 384 [orvel_ShadowFadeCenterAndType]
                    BindCB "$Globals" 0
                    SetTexture 0 [_ShadowMapTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float3 xlv_WORLD;
  float xlv_DEPTH;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _World2Shadow;
  float4x4 _World2Shadow1;
  float4x4 _World2Shadow2;
  float4x4 _World2Shadow3;
  float4 _LightSplitsNear;
  float4 _LightSplitsFar;
  float4 orvel_ShadowSplitSpheres0;
  float4 orvel_ShadowSplitSpheres1;
  float4 orvel_ShadowSplitSpheres2;
  float4 orvel_ShadowSplitSpheres3;
  float4 orvel_ShadowSplitSqRadii;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _ShadowMapTexture [[texture(0)]], sampler _mtlsmp__ShadowMapTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // The first split sphere holding the point decides (x < r where step (r, x) is 0).
  float3 d0 = _mtl_i.xlv_WORLD - _mtl_u.orvel_ShadowSplitSpheres0.xyz;
  float3 d1 = _mtl_i.xlv_WORLD - _mtl_u.orvel_ShadowSplitSpheres1.xyz;
  float3 d2 = _mtl_i.xlv_WORLD - _mtl_u.orvel_ShadowSplitSpheres2.xyz;
  float3 d3 = _mtl_i.xlv_WORLD - _mtl_u.orvel_ShadowSplitSpheres3.xyz;
  float4 weights = float4 (1.0) - step (_mtl_u.orvel_ShadowSplitSqRadii, float4 (dot (d0, d0), dot (d1, d1), dot (d2, d2), dot (d3, d3)));
  weights.yzw = clamp (weights.yzw - weights.xyz, 0.0, 1.0);
  float4 p = float4 (_mtl_i.xlv_WORLD, 1.0);
  float3 coord = ((_mtl_u._World2Shadow * p) * weights.x + (_mtl_u._World2Shadow1 * p) * weights.y
    + (_mtl_u._World2Shadow2 * p) * weights.z + (_mtl_u._World2Shadow3 * p) * weights.w).xyz;
  float lit = float (_ShadowMapTexture.sample (_mtlsmp__ShadowMapTexture, coord.xy).x >= coord.z);
  float fade = clamp (distance (_mtl_i.xlv_WORLD, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  _mtl_o._glesFragData_0 = half4 (float4 (min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade)));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SPLIT_SPHERES" }
                    ConstBuffer "$Globals" 400
                    Matrix 0 [_World2Shadow]
                    Matrix 64 [_World2Shadow1]
                    Matrix 128 [_World2Shadow2]
                    Matrix 192 [_World2Shadow3]
                    Vector 256 [_LightSplitsNear]
                    Vector 272 [_LightSplitsFar]
                    Vector 288 [orvel_ShadowSplitSpheres0]
                    Vector 304 [orvel_ShadowSplitSpheres1]
                    Vector 320 [orvel_ShadowSplitSpheres2]
                    Vector 336 [orvel_ShadowSplitSpheres3]
                    Vector 352 [orvel_ShadowSplitSqRadii]
                    Vector 368 [_LightShadowData]
                    Vector 384 [orvel_ShadowFadeCenterAndType]
                    BindCB "$Globals" 0
                    SetTexture 0 [_ShadowMapTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
constexpr sampler _mtl_shadow_compare (address::clamp_to_edge, filter::nearest, compare_func::less_equal);
struct xlatMtlShaderInput {
  float3 xlv_WORLD;
  float xlv_DEPTH;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _World2Shadow;
  float4x4 _World2Shadow1;
  float4x4 _World2Shadow2;
  float4x4 _World2Shadow3;
  float4 _LightSplitsNear;
  float4 _LightSplitsFar;
  float4 orvel_ShadowSplitSpheres0;
  float4 orvel_ShadowSplitSpheres1;
  float4 orvel_ShadowSplitSpheres2;
  float4 orvel_ShadowSplitSpheres3;
  float4 orvel_ShadowSplitSqRadii;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], depth2d<float> _ShadowMapTexture [[texture(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // The first split sphere holding the point decides (x < r where step (r, x) is 0).
  float3 d0 = _mtl_i.xlv_WORLD - _mtl_u.orvel_ShadowSplitSpheres0.xyz;
  float3 d1 = _mtl_i.xlv_WORLD - _mtl_u.orvel_ShadowSplitSpheres1.xyz;
  float3 d2 = _mtl_i.xlv_WORLD - _mtl_u.orvel_ShadowSplitSpheres2.xyz;
  float3 d3 = _mtl_i.xlv_WORLD - _mtl_u.orvel_ShadowSplitSpheres3.xyz;
  float4 weights = float4 (1.0) - step (_mtl_u.orvel_ShadowSplitSqRadii, float4 (dot (d0, d0), dot (d1, d1), dot (d2, d2), dot (d3, d3)));
  weights.yzw = clamp (weights.yzw - weights.xyz, 0.0, 1.0);
  float4 p = float4 (_mtl_i.xlv_WORLD, 1.0);
  float3 coord = ((_mtl_u._World2Shadow * p) * weights.x + (_mtl_u._World2Shadow1 * p) * weights.y
    + (_mtl_u._World2Shadow2 * p) * weights.z + (_mtl_u._World2Shadow3 * p) * weights.w).xyz;
  float lit = _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy, coord.z);
  float fade = clamp (distance (_mtl_i.xlv_WORLD, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  _mtl_o._glesFragData_0 = half4 (float4 (min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade)));
  return _mtl_o;
}
"
                }
            }
        }
        // Pre-pass lighting. Base pass: rgb = n * 0.5 + 0.5 (the world normal), a = 0 (no specular).
        // Final pass, with the pixel's value b of _LightBuffer: light = -log2(b.rgb), or b.rgb under
        // HDR_LIGHT_PREPASS_ON; LIGHTMAP_ON: light += tex(orvel_Lightmap, uv2 * orvel_LightmapST.xy
        // + orvel_LightmapST.zw).rgb, else light += SH(n) (the harmonics, ambient included); rgb = t * light, a = t.a.
        Pass {
            Name "PREPASS"
            Tags { "LightMode" = "PrePassBase" }
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 xlv_NORMAL;
void main ()
{
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
varying highp vec3 xlv_NORMAL;
void main ()
{
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    gl_FragData[0] = vec4 (n * 0.5 + 0.5, 0.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
out highp vec3 xlv_NORMAL;
void main ()
{
    xlv_NORMAL = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
in highp vec3 xlv_NORMAL;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec3 n = xlv_NORMAL * inversesqrt (max (dot (xlv_NORMAL, xlv_NORMAL), 1e-12));
    _glesFragData = vec4 (n * 0.5 + 0.5, 0.0);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    ConstBuffer "$Globals" 128
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float3 xlv_NORMAL;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.xlv_NORMAL = float3x3 (_mtl_u._Object2World[0].xyz, _mtl_u._Object2World[1].xyz, _mtl_u._Object2World[2].xyz) * _mtl_i._glesNormal;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
"!!GLES"
                }
                SubProgram "gles3 " {
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 16
                    BindCB "$Globals" 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float3 xlv_NORMAL;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Unused;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float3 n = _mtl_i.xlv_NORMAL * rsqrt (max (dot (_mtl_i.xlv_NORMAL, _mtl_i.xlv_NORMAL), 1e-12));
  _mtl_o._glesFragData_0 = half4 (float4 (n * 0.5 + 0.5, 0.0));
  return _mtl_o;
}
"
                }
            }
        }
        Pass {
            Name "PREPASS"
            Tags { "LightMode" = "PrePassFinal" }
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
#ifdef LIGHTMAP_ON
attribute vec4 _glesMultiTexCoord1;
uniform highp vec4 orvel_LightmapST;
varying highp vec2 xlv_TEXCOORD1;
#else
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#endif
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    highp vec3 light = vec3 (0.0);
#ifdef LIGHTMAP_ON
    xlv_TEXCOORD1 = _glesMultiTexCoord1.xy * orvel_LightmapST.xy + orvel_LightmapST.zw;
#else
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#endif
    xlv_VERTEXLIGHT = light;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _LightBuffer;
uniform lowp vec4 _Color;
#ifdef LIGHTMAP_ON
uniform sampler2D orvel_Lightmap;
varying highp vec2 xlv_TEXCOORD1;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec4 buffer = texture2D (_LightBuffer, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5);
#ifdef HDR_LIGHT_PREPASS_ON
    highp vec3 light = buffer.rgb;
#else
    highp vec3 light = -log2 (max (buffer.rgb, vec3 (1.0 / 65536.0)));
#endif
#ifdef LIGHTMAP_ON
    light += texture2D (orvel_Lightmap, xlv_TEXCOORD1).rgb;
#else
    light += xlv_VERTEXLIGHT;
#endif
    gl_FragData[0] = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "LIGHTMAP_ON" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Bind "texcoord1" TexCoord1
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define LIGHTMAP_ON 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
#ifdef LIGHTMAP_ON
attribute vec4 _glesMultiTexCoord1;
uniform highp vec4 orvel_LightmapST;
varying highp vec2 xlv_TEXCOORD1;
#else
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#endif
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    highp vec3 light = vec3 (0.0);
#ifdef LIGHTMAP_ON
    xlv_TEXCOORD1 = _glesMultiTexCoord1.xy * orvel_LightmapST.xy + orvel_LightmapST.zw;
#else
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#endif
    xlv_VERTEXLIGHT = light;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _LightBuffer;
uniform lowp vec4 _Color;
#ifdef LIGHTMAP_ON
uniform sampler2D orvel_Lightmap;
varying highp vec2 xlv_TEXCOORD1;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec4 buffer = texture2D (_LightBuffer, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5);
#ifdef HDR_LIGHT_PREPASS_ON
    highp vec3 light = buffer.rgb;
#else
    highp vec3 light = -log2 (max (buffer.rgb, vec3 (1.0 / 65536.0)));
#endif
#ifdef LIGHTMAP_ON
    light += texture2D (orvel_Lightmap, xlv_TEXCOORD1).rgb;
#else
    light += xlv_VERTEXLIGHT;
#endif
    gl_FragData[0] = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "HDR_LIGHT_PREPASS_ON" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define HDR_LIGHT_PREPASS_ON 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
#ifdef LIGHTMAP_ON
attribute vec4 _glesMultiTexCoord1;
uniform highp vec4 orvel_LightmapST;
varying highp vec2 xlv_TEXCOORD1;
#else
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#endif
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    highp vec3 light = vec3 (0.0);
#ifdef LIGHTMAP_ON
    xlv_TEXCOORD1 = _glesMultiTexCoord1.xy * orvel_LightmapST.xy + orvel_LightmapST.zw;
#else
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#endif
    xlv_VERTEXLIGHT = light;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _LightBuffer;
uniform lowp vec4 _Color;
#ifdef LIGHTMAP_ON
uniform sampler2D orvel_Lightmap;
varying highp vec2 xlv_TEXCOORD1;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec4 buffer = texture2D (_LightBuffer, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5);
#ifdef HDR_LIGHT_PREPASS_ON
    highp vec3 light = buffer.rgb;
#else
    highp vec3 light = -log2 (max (buffer.rgb, vec3 (1.0 / 65536.0)));
#endif
#ifdef LIGHTMAP_ON
    light += texture2D (orvel_Lightmap, xlv_TEXCOORD1).rgb;
#else
    light += xlv_VERTEXLIGHT;
#endif
    gl_FragData[0] = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "LIGHTMAP_ON" "HDR_LIGHT_PREPASS_ON" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Bind "texcoord1" TexCoord1
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#define LIGHTMAP_ON 1
#define HDR_LIGHT_PREPASS_ON 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
#ifdef LIGHTMAP_ON
attribute vec4 _glesMultiTexCoord1;
uniform highp vec4 orvel_LightmapST;
varying highp vec2 xlv_TEXCOORD1;
#else
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#endif
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    highp vec3 light = vec3 (0.0);
#ifdef LIGHTMAP_ON
    xlv_TEXCOORD1 = _glesMultiTexCoord1.xy * orvel_LightmapST.xy + orvel_LightmapST.zw;
#else
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#endif
    xlv_VERTEXLIGHT = light;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _LightBuffer;
uniform lowp vec4 _Color;
#ifdef LIGHTMAP_ON
uniform sampler2D orvel_Lightmap;
varying highp vec2 xlv_TEXCOORD1;
#endif
varying highp vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec4 buffer = texture2D (_LightBuffer, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5);
#ifdef HDR_LIGHT_PREPASS_ON
    highp vec3 light = buffer.rgb;
#else
    highp vec3 light = -log2 (max (buffer.rgb, vec3 (1.0 / 65536.0)));
#endif
#ifdef LIGHTMAP_ON
    light += texture2D (orvel_Lightmap, xlv_TEXCOORD1).rgb;
#else
    light += xlv_VERTEXLIGHT;
#endif
    gl_FragData[0] = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
#ifdef LIGHTMAP_ON
in vec4 _glesMultiTexCoord1;
uniform highp vec4 orvel_LightmapST;
out highp vec2 xlv_TEXCOORD1;
#else
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#endif
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
out highp vec2 xlv_TEXCOORD0;
out highp vec4 xlv_SCREEN;
out highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    highp vec3 light = vec3 (0.0);
#ifdef LIGHTMAP_ON
    xlv_TEXCOORD1 = _glesMultiTexCoord1.xy * orvel_LightmapST.xy + orvel_LightmapST.zw;
#else
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#endif
    xlv_VERTEXLIGHT = light;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _LightBuffer;
uniform lowp vec4 _Color;
#ifdef LIGHTMAP_ON
uniform sampler2D orvel_Lightmap;
in highp vec2 xlv_TEXCOORD1;
#endif
in highp vec2 xlv_TEXCOORD0;
in highp vec4 xlv_SCREEN;
in highp vec3 xlv_VERTEXLIGHT;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec4 buffer = texture (_LightBuffer, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5);
#ifdef HDR_LIGHT_PREPASS_ON
    highp vec3 light = buffer.rgb;
#else
    highp vec3 light = -log2 (max (buffer.rgb, vec3 (1.0 / 65536.0)));
#endif
#ifdef LIGHTMAP_ON
    light += texture (orvel_Lightmap, xlv_TEXCOORD1).rgb;
#else
    light += xlv_VERTEXLIGHT;
#endif
    _glesFragData = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "LIGHTMAP_ON" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Bind "texcoord1" TexCoord1
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define LIGHTMAP_ON 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
#ifdef LIGHTMAP_ON
in vec4 _glesMultiTexCoord1;
uniform highp vec4 orvel_LightmapST;
out highp vec2 xlv_TEXCOORD1;
#else
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#endif
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
out highp vec2 xlv_TEXCOORD0;
out highp vec4 xlv_SCREEN;
out highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    highp vec3 light = vec3 (0.0);
#ifdef LIGHTMAP_ON
    xlv_TEXCOORD1 = _glesMultiTexCoord1.xy * orvel_LightmapST.xy + orvel_LightmapST.zw;
#else
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#endif
    xlv_VERTEXLIGHT = light;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _LightBuffer;
uniform lowp vec4 _Color;
#ifdef LIGHTMAP_ON
uniform sampler2D orvel_Lightmap;
in highp vec2 xlv_TEXCOORD1;
#endif
in highp vec2 xlv_TEXCOORD0;
in highp vec4 xlv_SCREEN;
in highp vec3 xlv_VERTEXLIGHT;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec4 buffer = texture (_LightBuffer, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5);
#ifdef HDR_LIGHT_PREPASS_ON
    highp vec3 light = buffer.rgb;
#else
    highp vec3 light = -log2 (max (buffer.rgb, vec3 (1.0 / 65536.0)));
#endif
#ifdef LIGHTMAP_ON
    light += texture (orvel_Lightmap, xlv_TEXCOORD1).rgb;
#else
    light += xlv_VERTEXLIGHT;
#endif
    _glesFragData = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "HDR_LIGHT_PREPASS_ON" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define HDR_LIGHT_PREPASS_ON 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
#ifdef LIGHTMAP_ON
in vec4 _glesMultiTexCoord1;
uniform highp vec4 orvel_LightmapST;
out highp vec2 xlv_TEXCOORD1;
#else
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#endif
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
out highp vec2 xlv_TEXCOORD0;
out highp vec4 xlv_SCREEN;
out highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    highp vec3 light = vec3 (0.0);
#ifdef LIGHTMAP_ON
    xlv_TEXCOORD1 = _glesMultiTexCoord1.xy * orvel_LightmapST.xy + orvel_LightmapST.zw;
#else
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#endif
    xlv_VERTEXLIGHT = light;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _LightBuffer;
uniform lowp vec4 _Color;
#ifdef LIGHTMAP_ON
uniform sampler2D orvel_Lightmap;
in highp vec2 xlv_TEXCOORD1;
#endif
in highp vec2 xlv_TEXCOORD0;
in highp vec4 xlv_SCREEN;
in highp vec3 xlv_VERTEXLIGHT;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec4 buffer = texture (_LightBuffer, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5);
#ifdef HDR_LIGHT_PREPASS_ON
    highp vec3 light = buffer.rgb;
#else
    highp vec3 light = -log2 (max (buffer.rgb, vec3 (1.0 / 65536.0)));
#endif
#ifdef LIGHTMAP_ON
    light += texture (orvel_Lightmap, xlv_TEXCOORD1).rgb;
#else
    light += xlv_VERTEXLIGHT;
#endif
    _glesFragData = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "LIGHTMAP_ON" "HDR_LIGHT_PREPASS_ON" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Bind "texcoord1" TexCoord1
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#define LIGHTMAP_ON 1
#define HDR_LIGHT_PREPASS_ON 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
#ifdef LIGHTMAP_ON
in vec4 _glesMultiTexCoord1;
uniform highp vec4 orvel_LightmapST;
out highp vec2 xlv_TEXCOORD1;
#else
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
uniform highp vec4 orvel_SHBr;
uniform highp vec4 orvel_SHBg;
uniform highp vec4 orvel_SHBb;
uniform highp vec4 orvel_SHC;
#endif
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
out highp vec2 xlv_TEXCOORD0;
out highp vec4 xlv_SCREEN;
out highp vec3 xlv_VERTEXLIGHT;
void main ()
{
    highp vec3 light = vec3 (0.0);
#ifdef LIGHTMAP_ON
    xlv_TEXCOORD1 = _glesMultiTexCoord1.xy * orvel_LightmapST.xy + orvel_LightmapST.zw;
#else
    highp vec3 n = mat3 (_Object2World[0].xyz, _Object2World[1].xyz, _Object2World[2].xyz) * _glesNormal;
    n *= inversesqrt (max (dot (n, n), 1e-12));
    highp vec4 n1 = vec4 (n, 1.0);
    light = vec3 (dot (orvel_SHAr, n1), dot (orvel_SHAg, n1), dot (orvel_SHAb, n1));
    highp vec4 nn = n.xyzz * n.yzzx;
    light += vec3 (dot (orvel_SHBr, nn), dot (orvel_SHBg, nn), dot (orvel_SHBb, nn));
    light += orvel_SHC.rgb * (n.x * n.x - n.y * n.y);
#endif
    xlv_VERTEXLIGHT = light;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _LightBuffer;
uniform lowp vec4 _Color;
#ifdef LIGHTMAP_ON
uniform sampler2D orvel_Lightmap;
in highp vec2 xlv_TEXCOORD1;
#endif
in highp vec2 xlv_TEXCOORD0;
in highp vec4 xlv_SCREEN;
in highp vec3 xlv_VERTEXLIGHT;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec4 buffer = texture (_LightBuffer, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5);
#ifdef HDR_LIGHT_PREPASS_ON
    highp vec3 light = buffer.rgb;
#else
    highp vec3 light = -log2 (max (buffer.rgb, vec3 (1.0 / 65536.0)));
#endif
#ifdef LIGHTMAP_ON
    light += texture (orvel_Lightmap, xlv_TEXCOORD1).rgb;
#else
    light += xlv_VERTEXLIGHT;
#endif
    _glesFragData = vec4 (t.rgb * light, t.a);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 256
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_MainTex_ST]
                    Vector 144 [orvel_SHAr]
                    Vector 160 [orvel_SHAg]
                    Vector 176 [orvel_SHAb]
                    Vector 192 [orvel_SHBr]
                    Vector 208 [orvel_SHBg]
                    Vector 224 [orvel_SHBb]
                    Vector 240 [orvel_SHC]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
  float4 xlv_SCREEN;
  float3 xlv_VERTEXLIGHT;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _MainTex_ST;
  float4 orvel_SHAr;
  float4 orvel_SHAg;
  float4 orvel_SHAb;
  float4 orvel_SHBr;
  float4 orvel_SHBg;
  float4 orvel_SHBb;
  float4 orvel_SHC;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float3 n = float3x3 (_mtl_u._Object2World[0].xyz, _mtl_u._Object2World[1].xyz, _mtl_u._Object2World[2].xyz) * _mtl_i._glesNormal;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float4 n1 = float4 (n, 1.0);
  float3 light = float3 (dot (_mtl_u.orvel_SHAr, n1), dot (_mtl_u.orvel_SHAg, n1), dot (_mtl_u.orvel_SHAb, n1));
  float4 nn = n.xyzz * n.yzzx;
  light += float3 (dot (_mtl_u.orvel_SHBr, nn), dot (_mtl_u.orvel_SHBg, nn), dot (_mtl_u.orvel_SHBb, nn));
  light += _mtl_u.orvel_SHC.xyz * (n.x * n.x - n.y * n.y);
  _mtl_o.xlv_VERTEXLIGHT = light;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "LIGHTMAP_ON" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Bind "texcoord1" TexCoord1
                    ConstBuffer "$Globals" 160
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Object2World]
                    Vector 128 [_MainTex_ST]
                    Vector 144 [orvel_LightmapST]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
  float4 _glesMultiTexCoord1 [[attribute(3)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
  float4 xlv_SCREEN;
  float3 xlv_VERTEXLIGHT;
  float2 xlv_TEXCOORD1;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _MainTex_ST;
  float4 orvel_LightmapST;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float3 light = float3 (0.0);
  _mtl_o.xlv_TEXCOORD1 = _mtl_i._glesMultiTexCoord1.xy * _mtl_u.orvel_LightmapST.xy + _mtl_u.orvel_LightmapST.zw;
  _mtl_o.xlv_VERTEXLIGHT = light;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightBuffer] 2D 1
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "LIGHTMAP_ON" }
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightBuffer] 2D 1
                    SetTexture 2 [orvel_Lightmap] 2D 2
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "HDR_LIGHT_PREPASS_ON" }
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightBuffer] 2D 1
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "LIGHTMAP_ON" "HDR_LIGHT_PREPASS_ON" }
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightBuffer] 2D 1
                    SetTexture 2 [orvel_Lightmap] 2D 2
"!!GLES"
                }
                SubProgram "gles3 " {
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightBuffer] 2D 1
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "LIGHTMAP_ON" }
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightBuffer] 2D 1
                    SetTexture 2 [orvel_Lightmap] 2D 2
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "HDR_LIGHT_PREPASS_ON" }
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightBuffer] 2D 1
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "LIGHTMAP_ON" "HDR_LIGHT_PREPASS_ON" }
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightBuffer] 2D 1
                    SetTexture 2 [orvel_Lightmap] 2D 2
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 32
                    Vector 0 [_Color]
                    Vector 16 [_ProjectionParams]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightBuffer] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
  float4 xlv_SCREEN;
  float3 xlv_VERTEXLIGHT;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
  float4 _ProjectionParams;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<float> _LightBuffer [[texture(1)]], sampler _mtlsmp__LightBuffer [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * _mtl_u._Color;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 screen = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x);
  float4 buffer = _LightBuffer.sample (_mtlsmp__LightBuffer, screen / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5);
  float3 light = -log2 (max (buffer.xyz, float3 (1.0 / 65536.0)));
  light += _mtl_i.xlv_VERTEXLIGHT;
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * light, t.w));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "LIGHTMAP_ON" }
                    ConstBuffer "$Globals" 32
                    Vector 0 [_Color]
                    Vector 16 [_ProjectionParams]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightBuffer] 2D 1
                    SetTexture 2 [orvel_Lightmap] 2D 2
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
  float4 xlv_SCREEN;
  float3 xlv_VERTEXLIGHT;
  float2 xlv_TEXCOORD1;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
  float4 _ProjectionParams;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<float> _LightBuffer [[texture(1)]], sampler _mtlsmp__LightBuffer [[sampler(1)]], texture2d<half> orvel_Lightmap [[texture(2)]], sampler _mtlsmp_orvel_Lightmap [[sampler(2)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * _mtl_u._Color;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 screen = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x);
  float4 buffer = _LightBuffer.sample (_mtlsmp__LightBuffer, screen / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5);
  float3 light = -log2 (max (buffer.xyz, float3 (1.0 / 65536.0)));
  light += float3 (orvel_Lightmap.sample (_mtlsmp_orvel_Lightmap, _mtl_i.xlv_TEXCOORD1).xyz);
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * light, t.w));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "HDR_LIGHT_PREPASS_ON" }
                    ConstBuffer "$Globals" 32
                    Vector 0 [_Color]
                    Vector 16 [_ProjectionParams]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightBuffer] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
  float4 xlv_SCREEN;
  float3 xlv_VERTEXLIGHT;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
  float4 _ProjectionParams;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<float> _LightBuffer [[texture(1)]], sampler _mtlsmp__LightBuffer [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * _mtl_u._Color;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 screen = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x);
  float4 buffer = _LightBuffer.sample (_mtlsmp__LightBuffer, screen / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5);
  float3 light = buffer.xyz;
  light += _mtl_i.xlv_VERTEXLIGHT;
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * light, t.w));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "LIGHTMAP_ON" "HDR_LIGHT_PREPASS_ON" }
                    ConstBuffer "$Globals" 32
                    Vector 0 [_Color]
                    Vector 16 [_ProjectionParams]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_LightBuffer] 2D 1
                    SetTexture 2 [orvel_Lightmap] 2D 2
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
  float4 xlv_SCREEN;
  float3 xlv_VERTEXLIGHT;
  float2 xlv_TEXCOORD1;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
  float4 _ProjectionParams;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<float> _LightBuffer [[texture(1)]], sampler _mtlsmp__LightBuffer [[sampler(1)]], texture2d<half> orvel_Lightmap [[texture(2)]], sampler _mtlsmp_orvel_Lightmap [[sampler(2)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * _mtl_u._Color;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 screen = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x);
  float4 buffer = _LightBuffer.sample (_mtlsmp__LightBuffer, screen / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5);
  float3 light = buffer.xyz;
  light += float3 (orvel_Lightmap.sample (_mtlsmp_orvel_Lightmap, _mtl_i.xlv_TEXCOORD1).xyz);
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * light, t.w));
  return _mtl_o;
}
"
                }
            }
        }
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        LOD 100
        Pass {
            Name "BASE"
            Tags { "LightMode" = "Vertex" }
            Material { Diffuse [_Color] Ambient [_Color] }
            Lighting On
            SetTexture [_MainTex] { combine texture * primary, texture * primary }
        }
    }
    Fallback Off
}
