// The sea is a level disc of few triangles, since those are what a software renderer pays for most. Its colours
// come per vertex; only the ripples are worked out per pixel.
VARYING vec4 vPlace;   // world x and z, distance, share of the sun's path
VARYING vec4 vColor;   // the calm colour and how much it hides of what lies below
VARYING vec3 vLight;   // what a slope that mirrors the sky adds

#ifdef VERTEX
uniform vec4 _SeaNear, _SeaFar, _SeaLight;
void main() {
    vec2 offset = aPosition.xz * max(uEye.y, 3.0);
    vec3 world = vec3(uEye.x + offset.x, 0.0, uEye.z + offset.y);
    float reach = distance(world, uEye);
    float steepness = abs(uEye.y) / reach;
    float grazing = pow(1.0 - steepness, 5.5);
    float haze = 1.0 - exp(-reach * _FogDensity * 1.1);

    float bearing = max(dot(normalize(offset + 1e-4), normalize(_SunDirection.xz)), 0.0);
    float path = pow(bearing, 36.0) * _SunColor.a * smoothstep(0.55, 0.12, steepness);
    vec3 color = mix(_SeaNear.rgb, _SeaFar.rgb, grazing);
    color = mix(color, _SunColor.rgb, path * grazing * 0.34);

    vPlace = vec4(world.xz, reach, path);
    vColor = vec4(mix(color, _Horizon.rgb, haze), mix(0.5, 1.0, smoothstep(70.0, 420.0, reach)));
    vLight = (_SeaLight.rgb - color) * (1.0 - haze);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
#else
void main() {
    float x = vPlace.x, z = vPlace.y;
    // How many world units a pixel spans in depth: ripples finer than that are faded out.
    float blur = vPlace.z * vPlace.z / (870.0 * clamp(uEye.y, 1.0, 4.0 + uEye.y * 0.35));

    vec3 swell = wave(x * vec3(0.011, -0.017, 0.031) + z * vec3(0.017, 0.034, 0.052) + uTime * vec3(0.05, 0.07, 0.09));
    vec3 chop = wave(x * vec3(0.071, -0.093, 0.047) + z * vec3(0.173, 0.141, 0.297) + swell.yzx * 0.42 + uTime * vec3(0.17, 0.21, -0.13));
    vec3 ripple = wave(x * vec3(0.29, -0.43, -0.17) + z * vec3(0.61, 0.53, 1.03) + chop.zxy * 0.24 + swell * 0.5 + uTime * vec3(0.36, -0.29, 0.51));

    float wide = dot(swell, vec3(0.29)) * clamp(1.2 - blur * 0.05, 0.0, 1.0);
    float middle = dot(chop, vec3(0.29)) * clamp(1.15 - blur * 0.42, 0.0, 1.0);
    float fine = dot(ripple, vec3(0.29)) * clamp(1.1 - blur * 1.5, 0.0, 1.0);
    float height = middle * 0.62 + fine * 0.42 + wide * 0.2;

    float edge = 1.0 / (0.02 + blur * 0.3);
    float facet = clamp((height - 0.1) * edge + 0.5, 0.0, 1.0);
    float trough = clamp((-height - 0.2) * edge + 0.5, 0.0, 1.0);
    float crest = clamp((fine * 0.7 + middle * 0.5 - 0.6 + vPlace.w * 0.36) * 22.0, 0.0, 1.0);

    vec3 color = vColor.rgb * (1.0 - trough * 0.045) + vLight * (height * 0.2 + wide * 0.1 + facet * 0.11);
    color = mix(color, _SunColor.rgb * 0.45 + _Horizon.rgb * 0.6, crest * min(0.25 + blur * 2.0 + vPlace.w * 0.45, 0.95));
    // Over empty water, which was cleared to _Deep, this blends to exactly `color`.
    oColor = vec4(color - _Deep.rgb * (1.0 - vColor.a), vColor.a);
}
#endif
