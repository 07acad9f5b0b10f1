// Clears a rectangle of the target to a colour, depth and stencil value, whatever the current state.
Shader "Hidden/ClearShader" {
    Properties {
        [HideInInspector] _ClearColor ("Clear colour", Color) = (0, 0, 0, 0)
        _ClearDepth ("Clear depth", Range (0, 1)) = 1
    }
    SubShader {
        Tags { "Queue" = "Overlay" "IgnoreProjector" = "True" }
        /* One pass per combination of cleared buffers; /* comments nest */ only this one is used. */
        Pass {
            Name "ClearAll"
            ZTest Always Cull Off ZWrite On
            Blend Off
            ColorMask RGBA
            Stencil { Ref 0 Comp Always Pass Replace }
            Offset 0, 0
            BindChannels { Bind "vertex", vertex Bind "color", color }
            SetTexture [_Dummy] { ConstantColor [_ClearColor] combine constant }
        }
        Pass {
            Name "ClearColorOnly"
            ZTest Always
            ZWrite Off
            ColorMask RGBA
            SetTexture [_Dummy] { ConstantColor (0, 0, 0, 0) combine constant, constant }
        }
    }
    Fallback Off
}
