#version 440
// The canvas with the glow added (plus-lighter), quantised to 8 bits with a fixed grain: a wide, faint
// gradient then shows no steps of one colour level. The grain is the CPU drawing's (ditherGrain).

layout(location = 0) in vec3 glow;

layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 canvas;
};

void main()
{
    vec2 p = floor(gl_FragCoord.xy);
    float grain = fract(52.9829189 * fract(dot(p, vec2(0.06711056, 0.00583715))));
    vec3 c = min(canvas.rgb + glow, vec3(1.0));
    c = min(floor(c * 255.0 + grain), vec3(255.0)) / 255.0;
    fragColor = vec4(c, 1.0) * qt_Opacity;
}
