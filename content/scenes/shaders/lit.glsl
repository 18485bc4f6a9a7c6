// Meshes. All light is worked out per vertex.
VARYING vec4 vColor;
#ifdef TEXTURED
VARYING vec2 vUv;
VARYING vec3 vAdded;
#endif

#ifdef VERTEX
uniform vec4 _Color, _LightDirection, _LightColor, _Ambient, _Bounce, _SkyColor, _GroundColor, _MainTex_Offset;
uniform float _Gloss, _Murk, _SkyIntensity, _GroundIntensity;
#ifdef SKINNED
uniform mat4 uBones[16];
#endif

void main() {
#ifdef SKINNED
    int bone = int(aBoneAndGlow.x);
    mat4 model = uBones[bone] + (uBones[min(bone + 1, 15)] - uBones[bone]) * fract(aBoneAndGlow.x);
#else
    mat4 model = uModel;
#endif
    vec3 world = (model * vec4(aPosition, 1.0)).xyz;
    vec3 normal = normalize(mat3(model) * aNormal);
    vec3 toEye = normalize(uEye - world);
    vec3 toLight = normalize(_LightDirection.xyz);

    vec3 ambient = mix(_Bounce.rgb * _GroundColor.rgb * _GroundIntensity * 2.0, _Ambient.rgb * _SkyColor.rgb * _SkyIntensity,
                       normal.y * 0.5 + 0.5);
    vec3 light = ambient + _LightColor.rgb * max(dot(normal, toLight) * 0.9 + 0.1, 0.0);
    vec4 color = aColor * _Color;
    color.rgb *= mix(light, vec3(1.0), aBoneAndGlow.y);
    vec3 added = _SunColor.rgb * _Gloss * pow(max(dot(normal, normalize(toLight + toEye)), 0.0), 14.0);

    float haze = 1.0 - exp(-distance(uEye, world) * _FogDensity);
    color.rgb *= 1.0 - haze;
    added = mix(added, _Horizon.rgb, haze);

    if (uMirrored > 0.5) {
        world.y = -max(world.y, 0.0);
        world.x += (1.0 - uBaking) * 0.09 * min(-world.y, 1.5) * sin(uTime * 2.3 + world.y * 4.0);
    }
    if (uBaking > 0.5) {
        color.a *= mix(1.0, 0.5 * clamp(1.0 + world.y * 8.5 / distance(uEye, world), 0.0, 1.0), uMirrored);
    } else {
        // Whatever lies under the surface sinks into the colour of the deep. A stage has no deep.
        float sunk = (1.0 - exp(min(world.y, 0.0) * _Murk)) * _Deep.a;
        color.rgb *= 1.0 - sunk;
        added = mix(added, _Deep.rgb, sunk);
    }

#ifdef TEXTURED
    vUv = aUv + _MainTex_Offset.xy;
    vAdded = added * color.a;
    vColor = vec4(color.rgb * color.a, color.a);
#else
    vColor = vec4((color.rgb + added) * color.a, color.a);
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
#else
#ifdef TEXTURED
uniform sampler2D _MainTex;
void main() {
    vec4 texel = texture(_MainTex, vUv);
    oColor = texel * vColor + vec4(vAdded * texel.a, 0.0);
}
#else
void main() { oColor = vColor; }
#endif
#endif
