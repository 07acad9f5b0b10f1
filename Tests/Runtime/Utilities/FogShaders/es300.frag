#version 300 es
precision mediump float;
in lowp vec4 v_color;
out lowp vec4 _glesFragColor;
void main ()
{
    _glesFragColor = v_color;
}
