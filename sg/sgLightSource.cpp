/*
 * Hands out GL light numbers to light nodes and keeps GL's enabled lights in step with the scene
 * graph. Each sgLightSource takes the next of eight numbers; after that it takes the lowest number
 * not used by a light reachable from the channel's scene. Its attributes are key-and-four-floats
 * records that are stored and also sent to GL. sgLightPass enables lights that are on and
 * reachable through enabled nodes and selected switch children, and sgPlaceLights re-sends
 * positions and directions under the current model-view. sgResetLights, called by sgInitGLState,
 * restarts the numbering and forgets the last pass.
 */
#include "sg/sgLightSource.h"

#include <GL/gl.h>

#include <vector>

#include "sg/sgChannel.h"

namespace {
constexpr int kLights = 8;
// Numbers handed out since the last reset; once it reaches 8, the constructor searches for a free
// number instead.
int g_lightCounter = 0;
// What the last light pass left enabled.
bool g_lastPass[kLights] = {};

// A -1 from sgFirstFreeLight makes a light invalid, and each GL call of a light checks this first.
bool validNumber(int n) { return n >= 0 && n < kLights; }

// Marks every light number anywhere below node, whatever the enabled flags and switch selections,
// so a hidden light's number still counts as taken.
void markReachable(sgNode* node, bool used[kLights]) {
    if (auto* light = dynamic_cast<sgLightSource*>(node)) {
        if (validNumber(light->getLightNumber())) used[light->getLightNumber()] = true;
    }
    for (int i = 0; i < node->getNumChildren(); ++i) markReachable(node->getChild(i), used);
}

// Unlike markReachable, it stops at disabled nodes and unselected switch children, and it does not
// look below a light.
void markWanted(sgNode* node, bool wanted[kLights]) {
    if (auto* light = dynamic_cast<sgLightSource*>(node)) {
        if (light->isOn() && validNumber(light->getLightNumber())) wanted[light->getLightNumber()] = true;
        return;
    }
    if (node->getNumChildren() == 0 || !node->getEnabled()) return;
    auto* sw = dynamic_cast<sgSwitch*>(node);
    for (int i = 0; i < node->getNumChildren(); ++i)
        if (!sw || sw->selects(i)) markWanted(node->getChild(i), wanted);
}
}  // namespace

void sgResetLights() {
    g_lightCounter = 0;
    for (bool& b : g_lastPass) b = false;
}

// Returns -1 when all eight numbers are taken. With no channel or scene, every number is free and
// 0 comes back.
int sgFirstFreeLight() {
    bool used[kLights] = {};
    sgChannel* ch = sgChannel::sgFindChannel();
    if (ch && ch->getScene()) markReachable(ch->getScene(), used);
    for (int i = 0; i < kLights; ++i)
        if (!used[i]) return i;
    return -1;
}

namespace {
void collectLights(sgNode* node, std::vector<sgLightSource*>& lights) {
    if (auto* light = dynamic_cast<sgLightSource*>(node)) {
        lights.push_back(light);
        return;
    }
    for (int i = 0; i < node->getNumChildren(); ++i) collectLights(node->getChild(i), lights);
}
}  // namespace

void sgPlaceLights(sgNode* node) {
    if (!node) return;
    // Every pass of every frame places the lights; the walk that finds them
    // is made again only after the graph's links changed.
    static sgNode* s_root = nullptr;
    static unsigned long s_changes = 0;
    static std::vector<sgLightSource*> s_lights;
    // The cached list is rebuilt when the root differs or sgNodeLinkChanges has moved since the
    // last walk. The walk takes every light, on or off, but nothing below a light.
    if (node != s_root || sgNodeLinkChanges() != s_changes) {
        s_lights.clear();
        collectLights(node, s_lights);
        s_root = node;
        s_changes = sgNodeLinkChanges();
    }
    for (sgLightSource* light : s_lights) light->place();
}

// Compares with the last pass, not with GL, so a number is touched only when its wanted state
// flips. Between flips, on and off switch GL directly.
void sgLightPass(sgNode* root) {
    bool wanted[kLights] = {};
    if (root) markWanted(root, wanted);
    for (int i = 0; i < kLights; ++i) {
        if (wanted[i] == g_lastPass[i]) continue;
        GLenum light = GL_LIGHT0 + i;
        bool enabled = glIsEnabled(light) == GL_TRUE;
        if (wanted[i] && !enabled) glEnable(light);
        if (!wanted[i] && enabled) glDisable(light);
        g_lastPass[i] = wanted[i];
    }
}

// Numbers 0 to 7 go out in creation order. Later lights reuse the lowest number unused in the
// current scene, or get -1, which turns all their GL calls into no-ops. The default colours are
// sent at once.
sgLightSource::sgLightSource() {
    if (g_lightCounter < kLights)
        number_ = g_lightCounter++;
    else
        number_ = sgFirstFreeLight();
    sendFirstValues();
    setColor(GL_AMBIENT, 0.2f, 0.2f, 0.2f);
    setColor(GL_DIFFUSE, 1, 1, 1);
    setColor(GL_SPECULAR, 1, 1, 1);
}

sgLightSource::~sgLightSource() { off(); }

void sgLightSource::sendFirstValues() const {
    // The number may have served a light of a scene drawn before in this
    // context (numbering starts again with each scene): what this light sends
    // only once told (spot, attenuation, position) starts as in a new
    // context, not as that light left it.
    if (!validNumber(number_)) return;
    const GLenum light = GL_LIGHT0 + number_;
    glLightf(light, GL_SPOT_EXPONENT, 0);
    glLightf(light, GL_SPOT_CUTOFF, 180);
    glLightf(light, GL_CONSTANT_ATTENUATION, 1);
    glLightf(light, GL_LINEAR_ATTENUATION, 0);
    glLightf(light, GL_QUADRATIC_ATTENUATION, 0);
    // GL's first position and direction are eye coordinates.
    GLint mode = GL_MODELVIEW;
    // Saves and restores the matrix mode and model-view, so the identity loaded here leaves the
    // caller's state as it was.
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float position[4] = {0, 0, 1, 0}, direction[4] = {0, 0, -1, 0};
    glLightfv(light, GL_POSITION, position);
    glLightfv(light, GL_SPOT_DIRECTION, direction);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(mode));
}

// The copy takes a fresh number and the default colours in GL, then the records. None of the
// copied values reach GL until a setter or place runs.
sgNode* sgLightSource::copy() {
    sgLightSource* l = new sgLightSource;
    l->attrs_ = attrs_;
    return l;
}

const sgLightSource::Record* sgLightSource::find(int key) const {
    for (const Record& r : attrs_)
        if (r.key == key) return &r;
    return nullptr;
}

// Updates a matching record in place or appends one, so each key has at most one record; always
// returns 1.
int sgLightSource::setAttr(int key, float a, float b, float c, float d) {
    for (Record& r : attrs_) {
        if (r.key == key) {
            r.v[0] = a, r.v[1] = b, r.v[2] = c, r.v[3] = d;
            return 1;
        }
    }
    attrs_.push_back(Record{key, {a, b, c, d}});
    return 1;
}

// A missing key fills zeros and returns 0.
int sgLightSource::getAttr(int key, float out[4]) const {
    const Record* r = find(key);
    for (int i = 0; i < 4; ++i) out[i] = r ? r->v[i] : 0.0f;
    return r ? 1 : 0;
}

void sgLightSource::send(int key, const float v[4]) const {
    if (!validNumber(number_)) return;
    glLightfv(GL_LIGHT0 + number_, static_cast<GLenum>(key), v);
}

void sgLightSource::sendColor(const Record& r) const {
    const float I = intensity_;
    float v[4] = {r.v[0] * I, r.v[1] * I, r.v[2] * I, r.v[3] * I};
    send(r.key, v);
}

// Alpha is always stored as 1; any other key returns 0 and changes nothing.
int sgLightSource::setColor(int which, float r, float g, float b) {
    if (which != GL_AMBIENT && which != GL_DIFFUSE && which != GL_SPECULAR) return 0;
    setAttr(which, r, g, b, 1.0f);
    sendColor(*find(which));
    return 1;
}

void sgLightSource::setPosition(float x, float y, float z, float w) {
    setAttr(GL_POSITION, x, y, z, w);
    send(GL_POSITION, find(GL_POSITION)->v);
}

// Re-sends only position and spot direction. GL transforms these by the model-view at the time of
// the call, so drawFrame calls this after loadLookAt.
void sgLightSource::place() const {
    for (int key : {GL_POSITION, GL_SPOT_DIRECTION})
        if (const Record* r = find(key)) send(key, r->v);
}

void sgLightSource::setSpotDirection(float x, float y, float z) {
    setAttr(GL_SPOT_DIRECTION, x, y, z, 0);
    send(GL_SPOT_DIRECTION, find(GL_SPOT_DIRECTION)->v);
}

void sgLightSource::setSpot(float exponent, float cutoff) {
    setAttr(GL_SPOT_EXPONENT, exponent, 0, 0, 0);
    setAttr(GL_SPOT_CUTOFF, cutoff, 0, 0, 0);
    send(GL_SPOT_EXPONENT, find(GL_SPOT_EXPONENT)->v);
    send(GL_SPOT_CUTOFF, find(GL_SPOT_CUTOFF)->v);
}

void sgLightSource::setAttenuation(float constant, float linear, float quadratic) {
    setAttr(GL_CONSTANT_ATTENUATION, constant, 0, 0, 0);
    setAttr(GL_LINEAR_ATTENUATION, linear, 0, 0, 0);
    setAttr(GL_QUADRATIC_ATTENUATION, quadratic, 0, 0, 0);
    send(GL_CONSTANT_ATTENUATION, find(GL_CONSTANT_ATTENUATION)->v);
    send(GL_LINEAR_ATTENUATION, find(GL_LINEAR_ATTENUATION)->v);
    send(GL_QUADRATIC_ATTENUATION, find(GL_QUADRATIC_ATTENUATION)->v);
}

// Mode and intensity are always stored, but colours are resent only for mode -1. With any other
// mode, the new intensity reaches GL at the next setColor.
void sgLightSource::setIntensity(int mode, float intensity) {
    intensityMode_ = mode;
    intensity_ = intensity;
    if (mode != -1) return;
    for (const Record& r : attrs_)
        if (r.key == GL_AMBIENT || r.key == GL_DIFFUSE || r.key == GL_SPECULAR) sendColor(r);
}

namespace {
void put(float* out, float v) {
    if (out) *out = v;
}
}  // namespace

void sgLightSource::getColor(int which, float* r, float* g, float* b) const {
    float v[4];
    getAttr(which, v);
    put(r, v[0]), put(g, v[1]), put(b, v[2]);
}

void sgLightSource::getPosition(float* x, float* y, float* z, float* w) const {
    float v[4];
    getAttr(GL_POSITION, v);
    put(x, v[0]), put(y, v[1]), put(z, v[2]), put(w, v[3]);
}

void sgLightSource::getSpotDirection(float* x, float* y, float* z) const {
    float v[4];
    getAttr(GL_SPOT_DIRECTION, v);
    put(x, v[0]), put(y, v[1]), put(z, v[2]);
}

void sgLightSource::getSpot(float* exponent, float* cutoff) const {
    float e[4], c[4];
    getAttr(GL_SPOT_EXPONENT, e);
    getAttr(GL_SPOT_CUTOFF, c);
    put(exponent, e[0]), put(cutoff, c[0]);
}

void sgLightSource::getAttenuation(float* constant, float* linear, float* quadratic) const {
    float c[4], l[4], q[4];
    getAttr(GL_CONSTANT_ATTENUATION, c);
    getAttr(GL_LINEAR_ATTENUATION, l);
    getAttr(GL_QUADRATIC_ATTENUATION, q);
    put(constant, c[0]), put(linear, l[0]), put(quadratic, q[0]);
}

// on_ is what markWanted reads. on and off also switch GL right away, ahead of the next
// sgLightPass.
void sgLightSource::on() {
    on_ = 1;
    if (validNumber(number_) && !glIsEnabled(GL_LIGHT0 + number_)) glEnable(GL_LIGHT0 + number_);
}

void sgLightSource::off() {
    on_ = 0;
    if (validNumber(number_) && glIsEnabled(GL_LIGHT0 + number_)) glDisable(GL_LIGHT0 + number_);
}
