#version 440
// The aurora mesh: positions in item coordinates, the glow's premultiplied colour per vertex.

layout(location = 0) in vec4 position;
layout(location = 1) in vec3 color;

layout(location = 0) out vec3 glow;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 canvas;
};

out gl_PerVertex { vec4 gl_Position; };

void main()
{
    glow = color;
    gl_Position = qt_Matrix * position;
}
