// Draws one light into the light buffer from the camera's depth and the normals buffer. With p the pixel's world
// position (its depth turned back through _CameraClipToWorld), n the stored normal (rgb * 2 - 1) and
// c = _LightMatrix0 * p (the forward loop's light matrix):
//   DIRECTIONAL: l = -_LightDir.xyz, attenuation 1 (SHADOWS_SCREEN: the main light's shadows collected on screen,
//                tex(_ShadowMapTexture, the pixel's screen position).r);
//   POINT:       l towards _LightPos.xyz, attenuation = tex(_LightTextureB0, (c . c, 0.5)).a;
//   SPOT:        as a point light times (c.z > 0) * tex(_LightTexture0, c.xy / c.w + 0.5).a;
//   SHADOWS_CUBE (point) and SHADOWS_DEPTH (spot): attenuation *= min(1, max(lit, _LightShadowData.x) + fade), with
//                lit = the point light's cube map of distances (from _LightPositionRange) or the spot's map at
//                _World2Shadow * p, and fade = clamp(|p - orvel_ShadowFadeCenterAndType.xyz| * _LightShadowData.z
//                + _LightShadowData.w, 0, 1), as forward receivers have them;
//   light = _LightColor.rgb * max(0, n . l) * attenuation (_LightColor is twice the light's colour).
// Pass 0 (low dynamic range) multiplies exp2(-light) into a buffer cleared to white, so the buffer holds
// exp2(-sum of lights) and the final pass reads -log2 of it; pass 1 (high dynamic range) adds the light into a
// buffer cleared to black. The stencil test is the render loop's; culling and the depth test come from
// _CullMode and _ZTest of the material.
Shader "Hidden/Internal-PrePassLighting" {
    Properties {
        _LightTexture0 ("", any) = "" {}
        _LightTextureB0 ("", 2D) = "" {}
        _CullMode ("", Float) = 2
        _ZTest ("", Float) = 4
    }
    SubShader {
        Pass {
            ZWrite Off
            ZTest [_ZTest]
            Cull [_CullMode]
            Fog { Mode Off }
            Blend DstColor Zero
            Program "vp" {
                SubProgram "gles " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (textureCube (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (textureCube (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (textureCube (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifdef SHADOWS_SCREEN
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#ifdef SHADOWS_SCREEN
    attenuation = texture2D (_ShadowMapTexture, uv).r;
#endif
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define POINT 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (texture (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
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
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SPOT 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (texture (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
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
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (texture (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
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
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define DIRECTIONAL 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifdef SHADOWS_SCREEN
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#ifdef SHADOWS_SCREEN
    attenuation = texture (_ShadowMapTexture, uv).r;
#endif
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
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
                    Keywords { "POINT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] Cube 3
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_ShadowMapTexture] 2D 2
"!!GLES"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] Cube 3
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_ShadowMapTexture] 2D 2
"!!GLES3"
                }
                SubProgram "metal " {
                    Keywords { "POINT" }
                    ConstBuffer "$Globals" 192
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    Matrix 128 [_LightMatrix0]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
  float4x4 _LightMatrix0;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTextureB0 [[texture(2)]], sampler _mtlsmp__LightTextureB0 [[sampler(2)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 toLight = _mtl_u._LightPos.xyz - p;
  float3 l = toLight * rsqrt (max (dot (toLight, toLight), 1e-12));
  float4 c = _mtl_u._LightMatrix0 * float4 (p, 1.0);
  float attenuation = _LightTextureB0.sample (_mtlsmp__LightTextureB0, float2 (dot (c.xyz, c.xyz), 0.5)).w;
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    ConstBuffer "$Globals" 240
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    Matrix 128 [_LightMatrix0]
                    Vector 192 [_LightShadowData]
                    Vector 208 [orvel_ShadowFadeCenterAndType]
                    Vector 224 [_LightPositionRange]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] Cube 3
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
  float4x4 _LightMatrix0;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
  float4 _LightPositionRange;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTextureB0 [[texture(2)]], sampler _mtlsmp__LightTextureB0 [[sampler(2)]], texturecube<float> _ShadowMapTexture [[texture(3)]], sampler _mtlsmp__ShadowMapTexture [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 toLight = _mtl_u._LightPos.xyz - p;
  float3 l = toLight * rsqrt (max (dot (toLight, toLight), 1e-12));
  float4 c = _mtl_u._LightMatrix0 * float4 (p, 1.0);
  float attenuation = _LightTextureB0.sample (_mtlsmp__LightTextureB0, float2 (dot (c.xyz, c.xyz), 0.5)).w;
  float3 fromLight = p - _mtl_u._LightPositionRange.xyz;
  float stored = dot (_ShadowMapTexture.sample (_mtlsmp__ShadowMapTexture, fromLight),
    float4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  float lit = float (stored >= length (fromLight) * _mtl_u._LightPositionRange.w * 0.97);
  float fade = clamp (distance (p, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  attenuation *= min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade);
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" }
                    ConstBuffer "$Globals" 192
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    Matrix 128 [_LightMatrix0]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
  float4x4 _LightMatrix0;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTextureB0 [[texture(2)]], sampler _mtlsmp__LightTextureB0 [[sampler(2)]], texture2d<float> _LightTexture0 [[texture(3)]], sampler _mtlsmp__LightTexture0 [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 toLight = _mtl_u._LightPos.xyz - p;
  float3 l = toLight * rsqrt (max (dot (toLight, toLight), 1e-12));
  float4 c = _mtl_u._LightMatrix0 * float4 (p, 1.0);
  float attenuation = float (c.z > 0.0) * _LightTexture0.sample (_mtlsmp__LightTexture0, c.xy / c.w + 0.5).w
    * _LightTextureB0.sample (_mtlsmp__LightTextureB0, float2 (dot (c.xyz, c.xyz), 0.5)).w;
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    ConstBuffer "$Globals" 288
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    Matrix 128 [_LightMatrix0]
                    Matrix 192 [_World2Shadow]
                    Vector 256 [_LightShadowData]
                    Vector 272 [orvel_ShadowFadeCenterAndType]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"metal_fs
#include <metal_stdlib>
using namespace metal;
constexpr sampler _mtl_shadow_compare (address::clamp_to_edge, filter::nearest, compare_func::less_equal);
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
  float4x4 _LightMatrix0;
  float4x4 _World2Shadow;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTextureB0 [[texture(2)]], sampler _mtlsmp__LightTextureB0 [[sampler(2)]], texture2d<float> _LightTexture0 [[texture(3)]], sampler _mtlsmp__LightTexture0 [[sampler(3)]], depth2d<float> _ShadowMapTexture [[texture(4)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 toLight = _mtl_u._LightPos.xyz - p;
  float3 l = toLight * rsqrt (max (dot (toLight, toLight), 1e-12));
  float4 c = _mtl_u._LightMatrix0 * float4 (p, 1.0);
  float attenuation = float (c.z > 0.0) * _LightTexture0.sample (_mtlsmp__LightTexture0, c.xy / c.w + 0.5).w
    * _LightTextureB0.sample (_mtlsmp__LightTextureB0, float2 (dot (c.xyz, c.xyz), 0.5)).w;
  float4 shadowCoord = _mtl_u._World2Shadow * float4 (p, 1.0);
  float3 coord = shadowCoord.xyz / shadowCoord.w;
  float lit = _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy, coord.z);
  float fade = clamp (distance (p, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  attenuation *= min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade);
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    ConstBuffer "$Globals" 352
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    Matrix 128 [_LightMatrix0]
                    Matrix 192 [_World2Shadow]
                    Vector 256 [_LightShadowData]
                    Vector 272 [orvel_ShadowFadeCenterAndType]
                    Vector 288 [_ShadowOffsets0]
                    Vector 304 [_ShadowOffsets1]
                    Vector 320 [_ShadowOffsets2]
                    Vector 336 [_ShadowOffsets3]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"metal_fs
#include <metal_stdlib>
using namespace metal;
constexpr sampler _mtl_shadow_compare (address::clamp_to_edge, filter::linear, compare_func::less_equal);
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
  float4x4 _LightMatrix0;
  float4x4 _World2Shadow;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
  float4 _ShadowOffsets0;
  float4 _ShadowOffsets1;
  float4 _ShadowOffsets2;
  float4 _ShadowOffsets3;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTextureB0 [[texture(2)]], sampler _mtlsmp__LightTextureB0 [[sampler(2)]], texture2d<float> _LightTexture0 [[texture(3)]], sampler _mtlsmp__LightTexture0 [[sampler(3)]], depth2d<float> _ShadowMapTexture [[texture(4)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 toLight = _mtl_u._LightPos.xyz - p;
  float3 l = toLight * rsqrt (max (dot (toLight, toLight), 1e-12));
  float4 c = _mtl_u._LightMatrix0 * float4 (p, 1.0);
  float attenuation = float (c.z > 0.0) * _LightTexture0.sample (_mtlsmp__LightTexture0, c.xy / c.w + 0.5).w
    * _LightTextureB0.sample (_mtlsmp__LightTextureB0, float2 (dot (c.xyz, c.xyz), 0.5)).w;
  float4 shadowCoord = _mtl_u._World2Shadow * float4 (p, 1.0);
  float3 coord = shadowCoord.xyz / shadowCoord.w;
  float lit = 0.25 * (_ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets0.xy, coord.z)
    + _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets1.xy, coord.z)
    + _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets2.xy, coord.z)
    + _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets3.xy, coord.z));
  float fade = clamp (distance (p, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  attenuation *= min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade);
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" }
                    ConstBuffer "$Globals" 128
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 l = -_mtl_u._LightDir.xyz;
  float attenuation = 1.0;
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    ConstBuffer "$Globals" 128
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_ShadowMapTexture] 2D 2
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _ShadowMapTexture [[texture(2)]], sampler _mtlsmp__ShadowMapTexture [[sampler(2)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 l = -_mtl_u._LightDir.xyz;
  float attenuation = _ShadowMapTexture.sample (_mtlsmp__ShadowMapTexture, uv).x;
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (exp2 (-light), 1.0));
  return _mtl_o;
}
"
                }
            }
        }
        Pass {
            ZWrite Off
            ZTest [_ZTest]
            Cull [_CullMode]
            Fog { Mode Off }
            Blend One One
            Program "vp" {
                SubProgram "gles " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (textureCube (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (textureCube (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (textureCube (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifdef SHADOWS_SCREEN
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#ifdef SHADOWS_SCREEN
    attenuation = texture2D (_ShadowMapTexture, uv).r;
#endif
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define POINT 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (texture (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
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
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SPOT 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (texture (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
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
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (texture (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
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
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define DIRECTIONAL 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifdef SHADOWS_SCREEN
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#ifdef SHADOWS_SCREEN
    attenuation = texture (_ShadowMapTexture, uv).r;
#endif
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_SCREEN = position;
  _mtl_o.gl_Position = position;
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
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
                    Keywords { "POINT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] Cube 3
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_ShadowMapTexture] 2D 2
"!!GLES"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] Cube 3
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_ShadowMapTexture] 2D 2
"!!GLES3"
                }
                SubProgram "metal " {
                    Keywords { "POINT" }
                    ConstBuffer "$Globals" 192
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    Matrix 128 [_LightMatrix0]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
  float4x4 _LightMatrix0;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTextureB0 [[texture(2)]], sampler _mtlsmp__LightTextureB0 [[sampler(2)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 toLight = _mtl_u._LightPos.xyz - p;
  float3 l = toLight * rsqrt (max (dot (toLight, toLight), 1e-12));
  float4 c = _mtl_u._LightMatrix0 * float4 (p, 1.0);
  float attenuation = _LightTextureB0.sample (_mtlsmp__LightTextureB0, float2 (dot (c.xyz, c.xyz), 0.5)).w;
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    ConstBuffer "$Globals" 240
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    Matrix 128 [_LightMatrix0]
                    Vector 192 [_LightShadowData]
                    Vector 208 [orvel_ShadowFadeCenterAndType]
                    Vector 224 [_LightPositionRange]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] Cube 3
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
  float4x4 _LightMatrix0;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
  float4 _LightPositionRange;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTextureB0 [[texture(2)]], sampler _mtlsmp__LightTextureB0 [[sampler(2)]], texturecube<float> _ShadowMapTexture [[texture(3)]], sampler _mtlsmp__ShadowMapTexture [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 toLight = _mtl_u._LightPos.xyz - p;
  float3 l = toLight * rsqrt (max (dot (toLight, toLight), 1e-12));
  float4 c = _mtl_u._LightMatrix0 * float4 (p, 1.0);
  float attenuation = _LightTextureB0.sample (_mtlsmp__LightTextureB0, float2 (dot (c.xyz, c.xyz), 0.5)).w;
  float3 fromLight = p - _mtl_u._LightPositionRange.xyz;
  float stored = dot (_ShadowMapTexture.sample (_mtlsmp__ShadowMapTexture, fromLight),
    float4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  float lit = float (stored >= length (fromLight) * _mtl_u._LightPositionRange.w * 0.97);
  float fade = clamp (distance (p, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  attenuation *= min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade);
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" }
                    ConstBuffer "$Globals" 192
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    Matrix 128 [_LightMatrix0]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
  float4x4 _LightMatrix0;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTextureB0 [[texture(2)]], sampler _mtlsmp__LightTextureB0 [[sampler(2)]], texture2d<float> _LightTexture0 [[texture(3)]], sampler _mtlsmp__LightTexture0 [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 toLight = _mtl_u._LightPos.xyz - p;
  float3 l = toLight * rsqrt (max (dot (toLight, toLight), 1e-12));
  float4 c = _mtl_u._LightMatrix0 * float4 (p, 1.0);
  float attenuation = float (c.z > 0.0) * _LightTexture0.sample (_mtlsmp__LightTexture0, c.xy / c.w + 0.5).w
    * _LightTextureB0.sample (_mtlsmp__LightTextureB0, float2 (dot (c.xyz, c.xyz), 0.5)).w;
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    ConstBuffer "$Globals" 288
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    Matrix 128 [_LightMatrix0]
                    Matrix 192 [_World2Shadow]
                    Vector 256 [_LightShadowData]
                    Vector 272 [orvel_ShadowFadeCenterAndType]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"metal_fs
#include <metal_stdlib>
using namespace metal;
constexpr sampler _mtl_shadow_compare (address::clamp_to_edge, filter::nearest, compare_func::less_equal);
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
  float4x4 _LightMatrix0;
  float4x4 _World2Shadow;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTextureB0 [[texture(2)]], sampler _mtlsmp__LightTextureB0 [[sampler(2)]], texture2d<float> _LightTexture0 [[texture(3)]], sampler _mtlsmp__LightTexture0 [[sampler(3)]], depth2d<float> _ShadowMapTexture [[texture(4)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 toLight = _mtl_u._LightPos.xyz - p;
  float3 l = toLight * rsqrt (max (dot (toLight, toLight), 1e-12));
  float4 c = _mtl_u._LightMatrix0 * float4 (p, 1.0);
  float attenuation = float (c.z > 0.0) * _LightTexture0.sample (_mtlsmp__LightTexture0, c.xy / c.w + 0.5).w
    * _LightTextureB0.sample (_mtlsmp__LightTextureB0, float2 (dot (c.xyz, c.xyz), 0.5)).w;
  float4 shadowCoord = _mtl_u._World2Shadow * float4 (p, 1.0);
  float3 coord = shadowCoord.xyz / shadowCoord.w;
  float lit = _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy, coord.z);
  float fade = clamp (distance (p, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  attenuation *= min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade);
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    ConstBuffer "$Globals" 352
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    Matrix 128 [_LightMatrix0]
                    Matrix 192 [_World2Shadow]
                    Vector 256 [_LightShadowData]
                    Vector 272 [orvel_ShadowFadeCenterAndType]
                    Vector 288 [_ShadowOffsets0]
                    Vector 304 [_ShadowOffsets1]
                    Vector 320 [_ShadowOffsets2]
                    Vector 336 [_ShadowOffsets3]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"metal_fs
#include <metal_stdlib>
using namespace metal;
constexpr sampler _mtl_shadow_compare (address::clamp_to_edge, filter::linear, compare_func::less_equal);
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
  float4x4 _LightMatrix0;
  float4x4 _World2Shadow;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
  float4 _ShadowOffsets0;
  float4 _ShadowOffsets1;
  float4 _ShadowOffsets2;
  float4 _ShadowOffsets3;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTextureB0 [[texture(2)]], sampler _mtlsmp__LightTextureB0 [[sampler(2)]], texture2d<float> _LightTexture0 [[texture(3)]], sampler _mtlsmp__LightTexture0 [[sampler(3)]], depth2d<float> _ShadowMapTexture [[texture(4)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 toLight = _mtl_u._LightPos.xyz - p;
  float3 l = toLight * rsqrt (max (dot (toLight, toLight), 1e-12));
  float4 c = _mtl_u._LightMatrix0 * float4 (p, 1.0);
  float attenuation = float (c.z > 0.0) * _LightTexture0.sample (_mtlsmp__LightTexture0, c.xy / c.w + 0.5).w
    * _LightTextureB0.sample (_mtlsmp__LightTextureB0, float2 (dot (c.xyz, c.xyz), 0.5)).w;
  float4 shadowCoord = _mtl_u._World2Shadow * float4 (p, 1.0);
  float3 coord = shadowCoord.xyz / shadowCoord.w;
  float lit = 0.25 * (_ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets0.xy, coord.z)
    + _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets1.xy, coord.z)
    + _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets2.xy, coord.z)
    + _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy + _mtl_u._ShadowOffsets3.xy, coord.z));
  float fade = clamp (distance (p, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  attenuation *= min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade);
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" }
                    ConstBuffer "$Globals" 128
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 l = -_mtl_u._LightDir.xyz;
  float attenuation = 1.0;
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (light, 0.0));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    ConstBuffer "$Globals" 128
                    Matrix 0 [_CameraClipToWorld]
                    Vector 64 [_LightPos]
                    Vector 80 [_LightDir]
                    Vector 96 [_LightColor]
                    Vector 112 [_ProjectionParams]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_ShadowMapTexture] 2D 2
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
  float4 _ProjectionParams;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _ShadowMapTexture [[texture(2)]], sampler _mtlsmp__ShadowMapTexture [[sampler(2)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Flipped projections turn the screen position upside down: undone so the position meets its texel.
  float2 uv = float2 (_mtl_i.xlv_SCREEN.x, _mtl_i.xlv_SCREEN.y * _mtl_u._ProjectionParams.x) / _mtl_i.xlv_SCREEN.w * 0.5 + 0.5;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, uv).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, uv).xyz) * 2.0 - 1.0;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float3 l = -_mtl_u._LightDir.xyz;
  float attenuation = _ShadowMapTexture.sample (_mtlsmp__ShadowMapTexture, uv).x;
  float3 light = _mtl_u._LightColor.xyz * (max (0.0, dot (n, l)) * attenuation);
  _mtl_o._glesFragData_0 = half4 (float4 (light, 0.0));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
