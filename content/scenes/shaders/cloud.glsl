// A grey drawing, recoloured from the sky's shade to its light.
VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aUv;
    vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
    gl_Position = uViewProjection * vec4(world + vec3(uEye.x, 0.0, uEye.z), 1.0);
}
#else
uniform sampler2D _MainTex;
uniform vec4 _CloudLight, _CloudShade;
void main() {
    vec4 texel = texture(_MainTex, vUv);
    oColor = vec4(_CloudShade.rgb * (texel.a - texel.r) + _CloudLight.rgb * texel.r, texel.a) * _CloudLight.a;
}
#endif
