// Clears the target, or a rectangle of it, by drawing a quad on the far plane: pass n writes the colour with
// bit 0 of n, the depth with bit 1 and stencil 0 with bit 2. The colour comes with the quad's vertices.
Shader "Hidden/ClearShader" {
    SubShader {
        Tags { "Queue" = "Overlay" "IgnoreProjector" = "True" }
        Pass {
            // Pass 0: nothing
            ZTest Always Cull Off ZWrite Off
            ColorMask 0
            Blend Off Lighting Off
            Fog { Mode Off }
            BindChannels { Bind "vertex", vertex Bind "color", color }
            SetTexture [_Dummy] { combine primary }
        }
        Pass {
            // Pass 1: colour
            ZTest Always Cull Off ZWrite Off
            ColorMask RGBA
            Blend Off Lighting Off
            Fog { Mode Off }
            BindChannels { Bind "vertex", vertex Bind "color", color }
            SetTexture [_Dummy] { combine primary }
        }
        Pass {
            // Pass 2: depth
            ZTest Always Cull Off ZWrite On
            ColorMask 0
            Blend Off Lighting Off
            Fog { Mode Off }
            BindChannels { Bind "vertex", vertex Bind "color", color }
            SetTexture [_Dummy] { combine primary }
        }
        Pass {
            // Pass 3: colour, depth
            ZTest Always Cull Off ZWrite On
            ColorMask RGBA
            Blend Off Lighting Off
            Fog { Mode Off }
            BindChannels { Bind "vertex", vertex Bind "color", color }
            SetTexture [_Dummy] { combine primary }
        }
        Pass {
            // Pass 4: stencil
            ZTest Always Cull Off ZWrite Off
            ColorMask 0
            Blend Off Lighting Off
            Fog { Mode Off }
            Stencil { Ref 0 Comp Always Pass Replace }
            BindChannels { Bind "vertex", vertex Bind "color", color }
            SetTexture [_Dummy] { combine primary }
        }
        Pass {
            // Pass 5: colour, stencil
            ZTest Always Cull Off ZWrite Off
            ColorMask RGBA
            Blend Off Lighting Off
            Fog { Mode Off }
            Stencil { Ref 0 Comp Always Pass Replace }
            BindChannels { Bind "vertex", vertex Bind "color", color }
            SetTexture [_Dummy] { combine primary }
        }
        Pass {
            // Pass 6: depth, stencil
            ZTest Always Cull Off ZWrite On
            ColorMask 0
            Blend Off Lighting Off
            Fog { Mode Off }
            Stencil { Ref 0 Comp Always Pass Replace }
            BindChannels { Bind "vertex", vertex Bind "color", color }
            SetTexture [_Dummy] { combine primary }
        }
        Pass {
            // Pass 7: colour, depth, stencil
            ZTest Always Cull Off ZWrite On
            ColorMask RGBA
            Blend Off Lighting Off
            Fog { Mode Off }
            Stencil { Ref 0 Comp Always Pass Replace }
            BindChannels { Bind "vertex", vertex Bind "color", color }
            SetTexture [_Dummy] { combine primary }
        }
    }
    Fallback Off
}
