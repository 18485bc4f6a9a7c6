// A picture of the far scenery. Its lower part is the reflection, which sways.
VARYING vec3 vUvAndDrop;

#ifdef VERTEX
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUvAndDrop = vec3(aUv, aBoneAndGlow.y);
    gl_Position = uViewProjection * world;
}
#else
uniform sampler2D _MainTex;
void main() {
    float drop = vUvAndDrop.z;
    float amount = clamp(drop * 22.0 - 0.62, 0.0, 1.0);
    vec3 ripple = wave(sqrt(abs(drop)) * vec3(96.0, 57.0, 41.0) + vUvAndDrop.x * vec3(3.0, -7.0, 12.0) +
                       uTime * vec3(-0.45, 0.3, -0.22));
    oColor = texture(_MainTex, vUvAndDrop.xy + vec2((ripple.x + ripple.y) * 0.004 * amount, 0.0)) *
             (1.0 - amount * (0.25 + 0.14 * (ripple.y + ripple.z)));
}
#endif
