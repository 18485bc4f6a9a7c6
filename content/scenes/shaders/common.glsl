// Put in front of every 3D shader. Names that start with _ come from the material, else the sky, else the globals.
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform float uTime;
// 1 while an object is drawn upside down, as its own reflection.
uniform float uMirrored;
// 1 while drawing into a backdrop, which is later laid over the sea.
uniform float uBaking;

uniform vec4 _Zenith, _Horizon, _Deep, _SunDirection, _SunColor;
uniform float _FogDensity;

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec2 aBoneAndGlow;
#define VARYING out
#else
#define VARYING in
out vec4 oColor;
#endif

// Close to sin(2 pi x), for a fraction of the cost.
vec3 wave(vec3 x) {
    x = fract(x) * 2.0 - 1.0;
    return 4.0 * x * (abs(x) - 1.0);
}
