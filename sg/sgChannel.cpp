/*
 * Keeps one lazily created camera object and draws each frame through it. sgDrawFrame paces the
 * frame against the clock and converts the scene once at frame 0. drawFrame then clears the
 * buffers or paints the background texture, loads the projection and look-at, places the lights
 * and draws the opaque and transparent passes. loadProjection reads perspective_ and useFrustum_,
 * which setFrustum, setPerspective and setOrtho switch, and it serves both drawFrame and pick. The
 * background picture is cached against its resolved path and file stamp, pacing and the converted
 * flag live in file-scope globals that sgInitGLState resets, and sgPushDrawState must precede
 * sgPopDrawState.
 */
#include "sg/sgChannel.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/PathResolver.h"
#include "sg/sgAccumTarget.h"
#include "sg/sgClock.h"
#include "sg/sgDCS.h"
#include "sg/sgDisplayListTable.h"
#include "sg/sgImage.h"
#include "sg/sgLightSource.h"
#include "sg/sgNode.h"
#include "sg/sgRuntime.h"
#include "sg/sgTextureFileTable.h"

namespace {
// The only channel: sgGetChannel creates it, sgFreeChannel deletes it, and sgDrawFrame and
// sgFindChannel read it without creating it.
sgChannel* g_channel = nullptr;
// Set by the first frame-0 draw after sgInitGLState, so the scene's GL conversion and light pass
// run once until the next reset.
int g_converted = 0;
int g_noPacing = 0;
// Pacing period in milliseconds, kept together with g_rate by sgSetFrameRate: the default 20 fps
// goes with 50 ms.
double g_periodMs = 50.0;
float g_rate = 20.0f;
// Time of the last paced slot. In the waiting cases it advances by the slot length rather than
// jumping to now, so the schedule stays on its grid instead of drifting with sleep overshoot.
double g_lastMs = 0.0;
bool g_paced = false;  // a frame was paced since the last reset
// INT_MIN so that the first frame after a reset is paced, whatever its number.
int g_lastFrame = INT_MIN;
// What sgPushDrawState switched on.
bool g_pushedCull = false;
bool g_pushedNormalize = false;

// Capacity in GLuints of the selection buffer used by pick; hit records that would run past it are
// ignored.
constexpr int kSelectWords = 4096;

// Frame pacing: waits so that frames follow each other one period apart. A
// frame that came late waits for the next multiple of the period; after a long
// idle gap (a stop, a dialog) pacing restarts without waiting.
void pace() {
    sgClock& clock = sgGetClock();
    double now = clock.nowMs();
    double period = g_periodMs;
    // The first call after a reset only records the time and does not wait.
    if (!g_paced) {
        g_paced = true;
        g_lastMs = now;
        return;
    }
    double diff = now - g_lastMs;
    // Gap past which the frame counts as idle: four periods, but at least one second. A 50 ms
    // period gives 1000 ms; a 400 ms period gives 1600 ms.
    double bound = 4 * period > 1000.0 ? 4 * period : 1000.0;
    // A negative gap (the clock went back), an idle gap or an exact hit resynchronises to now
    // without sleeping.
    if (diff < 0 || diff > bound || diff == period) {
        g_lastMs = now;
    } else if (diff < period) {
        clock.sleepMs(period - diff);
        g_lastMs += period;
    } else {
        // Late frame: the target doubles from two periods until it exceeds the gap. With a 50 ms
        // period, a 130 ms gap gives slots 100 then 200, so it sleeps 70 ms and g_lastMs moves 200
        // ms.
        double slot = period * 2;
        while (diff >= slot) slot *= 2;
        clock.sleepMs(slot - diff);
        g_lastMs += slot;
    }
}

// Exact component comparison with no tolerance.
bool sameVec(const sgVec3& a, const sgVec3& b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }
}  // namespace

// The aspect starts from the default frustum rectangle, 400 by 300, so about 1.333.
sgChannel::sgChannel() { updateAspect(); }

sgChannel::~sgChannel() { freeBackground(); }

// The constructor is private and copying is deleted, so this is how a channel comes to exist.
sgChannel* sgChannel::sgGetChannel() {
    if (!g_channel) g_channel = new sgChannel;
    return g_channel;
}

void sgChannel::sgFreeChannel() {
    delete g_channel;
    g_channel = nullptr;
}

sgChannel* sgChannel::sgFindChannel() { return g_channel; }

// Made on first request; the unique_ptr destroys it with the channel.
sgAccumTarget& sgChannel::getAccumTarget() {
    if (!accum_) accum_ = std::make_unique<sgAccumTarget>();
    return *accum_;
}

// Deletes the texture in whatever context is current and clears the cache record, so the next
// setBackgroundImage reads its file again.
void sgChannel::freeBackground() {
    if (bgTexture_) glDeleteTextures(1, &bgTexture_);
    bgTexture_ = 0;
    hasBgRecord_ = false;
    bgPath_.clear();
    bgStamp_ = FileStamp();
    bgResult_ = 0;
}

// Width over height of the frustum rectangle, not of the viewport. A zero height leaves the
// previous aspect.
void sgChannel::updateAspect() {
    float h = frTop_ - frBottom_;
    if (h != 0) aspect_ = (frRight_ - frLeft_) / h;
}

// The stored size lays out the background quad and its pixel projection in drawFrame; x and y go
// only to GL.
void sgChannel::setViewport(int x, int y, int width, int height) {
    vpWidth_ = static_cast<float>(width);
    vpHeight_ = static_cast<float>(height);
    glViewport(x, y, width, height);
}

// Reads GL's current viewport, not the stored size, so it reflects glViewport calls made
// elsewhere.
void sgChannel::getViewport(int viewport[4]) const {
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    for (int i = 0; i < 4; ++i) viewport[i] = vp[i];
}

// An out-of-range horizontal angle keeps the stored one. A missing vertical angle is
// 2·atan(tan(hfov/2)/aspect): hfov 90 with aspect 400/300 gives 2·atan(0.75), about 73.7 degrees.
void sgChannel::setFOV(float horizontal, float vertical) {
    updateAspect();
    if (horizontal > 0 && horizontal < 180) hfov_ = horizontal;
    if (vertical > 0 && vertical < 180) {
        vfov_ = vertical;
    } else if (hfov_ != 0 && aspect_ != 0) {
        double h = hfov_ * SG_PI / 180.0;
        vfov_ = static_cast<float>(2.0 * std::atan(std::tan(h / 2) / aspect_) * 180.0 / SG_PI);
    }
}

void sgChannel::getFOV(float* horizontal, float* vertical) const {
    if (horizontal) *horizontal = hfov_;
    if (vertical) *vertical = vfov_;
}

// No method here clears useFrustum_, so after this call loadProjection takes glFrustum even after
// a later setPerspective.
void sgChannel::setFrustum(float left, float right, float bottom, float top, float nearZ, float farZ) {
    frLeft_ = left, frRight_ = right, frBottom_ = bottom, frTop_ = top;
    near_ = nearZ, far_ = farZ;
    perspective_ = 1;
    useFrustum_ = 1;
}

// Recomputes the aspect from the frustum rectangle for gluPerspective, which is used while
// useFrustum_ is 0.
void sgChannel::setPerspective(float fovy, float nearZ, float farZ) {
    vfov_ = fovy;
    near_ = nearZ, far_ = farZ;
    updateAspect();
    perspective_ = 1;
}

// Near and far are shared with the perspective modes; the box is stored as floats.
void sgChannel::setOrtho(double left, double right, double bottom, double top, double nearZ, double farZ) {
    orLeft_ = static_cast<float>(left), orRight_ = static_cast<float>(right);
    orBottom_ = static_cast<float>(bottom), orTop_ = static_cast<float>(top);
    near_ = static_cast<float>(nearZ), far_ = static_cast<float>(farZ);
    perspective_ = 0;
}

void sgChannel::setNearFar(float nearZ, float farZ) { near_ = nearZ, far_ = farZ; }

void sgChannel::setLookAt(float ex, float ey, float ez, float cx, float cy, float cz, float ux, float uy, float uz) {
    eye_.set(ex, ey, ez);
    center_.set(cx, cy, cz);
    up_.set(ux, uy, uz);
}

// Applied at once and kept, so drawFrame can restore it after its white alpha clear.
void sgChannel::setClearColor(float r, float g, float b, float a) {
    clear_.set(r, g, b, a);
    glClearColor(r, g, b, a);
}

void sgChannel::getFrustum(float* left, float* right, float* bottom, float* top) const {
    if (left) *left = frLeft_;
    if (right) *right = frRight_;
    if (bottom) *bottom = frBottom_;
    if (top) *top = frTop_;
}

void sgChannel::getOrtho(float* left, float* right, float* bottom, float* top) const {
    if (left) *left = orLeft_;
    if (right) *right = orRight_;
    if (bottom) *bottom = orBottom_;
    if (top) *top = orTop_;
}

// Every non-empty name sets the stored clear alpha to 0. When no picture is drawn, that sends
// drawFrame with alpha output into its coverage pass.
int sgChannel::setBackgroundImage(const std::string& file) {
    if (file.empty()) return 0;
    const std::string path = sgResolveTexturePath(file);
    const FileStamp stamp = fileStampOf(path);
    bgFile_ = file;
    clear_[3] = 0;
    // Every camera and view-width change applies the background again: the
    // picture already read is kept while its file stays as it was (and its
    // texture still lives in the current context).
    if (hasBgRecord_ && path == bgPath_ && stamp == bgStamp_ && (bgTexture_ == 0 || glIsTexture(bgTexture_)))
        return bgResult_;
    // On any cache miss, including a texture lost with its context, the old texture is dropped and
    // the file is read anew. A failed read is cached too, with texture 0, so it is not retried
    // until the path or stamp changes.
    freeBackground();
    hasBgRecord_ = true;
    bgPath_ = path;
    bgStamp_ = stamp;
    bgResult_ = loadBackground(file, path);
    return bgResult_;
}

// Clears only the path and stamp, so the next setBackgroundImage misses the cache; freeBackground
// there deletes the old texture.
void sgChannel::forgetBackgroundFile() {
    bgPath_.clear();
    bgStamp_ = FileStamp();
}

// The reader is chosen by the extension in all-lower or all-upper case only, so "Jpg" is refused.
// RGB and BMP keep s and t at 1; TGA, JPEG and PNG also return the s and t used as the quad's far
// texture coordinates. Returns 0 for a refused extension, otherwise 1 even when the image is
// unusable.
int sgChannel::loadBackground(const std::string& file, const std::string& path) {
    std::string ext;
    if (!sgGetExtension(file, ext)) return 0;
    sgImagePtr image;
    int components = 3;
    float s = 1.0f, t = 1.0f;
    sgImageFailure why = sgImageFailure::none;
    if (ext == "rgb" || ext == "RGB") {
        image = sgReadImage(SG_FMT_RGB, path, &components, &why);
    } else if (ext == "bmp" || ext == "BMP") {
        image = sgReadImage(SG_FMT_DIB, path, &components, &why);
    } else if (ext == "tga" || ext == "TGA") {
        image = sgReadTextureImage(SG_FMT_TGA, path, &components, &s, &t, &why);
    } else if (ext == "jpg" || ext == "JPG") {
        image = sgReadTextureImage(SG_FMT_JPEG, path, &components, &s, &t, &why);
    } else if (ext == "png" || ext == "PNG") {
        image = sgReadTextureImage(SG_FMT_PNG, path, &components, &s, &t, &why);
    } else if (ext == "4dv" || ext == "4DV") {
        std::fprintf(stderr, "MERAK: Unsupported texture file type.\n");
        glDisable(GL_TEXTURE_2D);
        return 0;
    } else {
        std::fprintf(stderr, "SG: unsupported texture format: %s\n", ext.c_str());
        return 0;
    }
    // An image is accepted only with 3 or 4 components and at least sgImageByteCount bytes of
    // pixels. A reader that failed without giving a reason is reported as corrupt.
    size_t need = image ? sgImageByteCount(image->width, image->height, components) : 0;
    if (!image || (components != 3 && components != 4) || !need || image->pixels.size() < need) {
        if (why == sgImageFailure::none) why = sgImageFailure::corrupt;
        std::fprintf(stderr, "MERAK: Background file \"%s\" not loaded: %s.\n", path.c_str(),
                     sgImageFailureText(why));
        glDisable(GL_TEXTURE_2D);
        return 1;
    }
    bgS_ = s, bgT_ = t;
    // The texture is created only after validation, so bgTexture_ stays 0 on every failure path,
    // and drawFrame then clears instead.
    glGenTextures(1, &bgTexture_);
    glBindTexture(GL_TEXTURE_2D, bgTexture_);
    // Alignment 1 suits tightly packed rows: a 101-pixel RGB row is 303 bytes, not a multiple of
    // 4. The caller's alignment is restored afterwards.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool rgba = components > 3;
    gluBuild2DMipmaps(GL_TEXTURE_2D, rgba ? GL_RGBA8 : GL_RGB8, image->width, image->height, rgba ? GL_RGBA : GL_RGB,
                      GL_UNSIGNED_BYTE, image->pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return 1;
}

// A perspective_ other than 1 means orthographic. The result multiplies the current matrix, so
// callers first load the identity (drawFrame) or the pick matrix (pick).
void sgChannel::loadProjection() const {
    if (perspective_ != 1)
        glOrtho(orLeft_, orRight_, orBottom_, orTop_, near_, far_);
    else if (useFrustum_)
        glFrustum(frLeft_, frRight_, frBottom_, frTop_, near_, far_);
    else
        gluPerspective(vfov_, aspect_, near_, far_);
}

void sgChannel::loadLookAt() const {
    // An eye on its centre (the state before a viewpoint is set) has no view
    // direction: look down -z from the origin instead of collapsing the scene.
    sgVec3 dir = center_ - eye_;
    // Also skipped when up is parallel to the view direction (zero cross product); the model-view
    // then stays the identity that drawFrame and pick loaded.
    if (sameVec(eye_, center_) || sgLength(sgCross(dir, up_)) == 0) return;
    gluLookAt(eye_[0], eye_[1], eye_[2], center_[0], center_[1], center_[2], up_[0], up_[1], up_[2]);
}

// Draws one quad over the viewport in the pixel projection set by drawFrame. Lighting and texture
// generation are off for it; afterwards lighting and modulate mode come back, and GL_TEXTURE_2D
// stays enabled.
void sgChannel::drawBackground() const {
    glDisable(GL_LIGHTING);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glEnable(GL_TEXTURE_2D);
    const GLenum gens[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
    for (GLenum g : gens)
        if (glIsEnabled(g)) glDisable(g);
    // A picture's transparent parts show the current colour (decal): white,
    // whatever colour the last drawing (a selection outline) left.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, bgTexture_);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(0, 0, 0);
    glTexCoord2f(bgS_, 0);
    glVertex3f(vpWidth_, 0, 0);
    glTexCoord2f(bgS_, bgT_);
    glVertex3f(vpWidth_, vpHeight_, 0);
    glTexCoord2f(0, bgT_);
    glVertex3f(0, vpHeight_, 0);
    glEnd();
    glEnable(GL_LIGHTING);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// The background goes in with depth writes off before the scene's projection is loaded, so the
// scene always lands in front of it.
void sgChannel::drawFrame(int frame) {
    sgSetCurrentFrame(frame);
    const int alphaOut = sgGetAlphaOutput();
    // A background whose image could not be read falls back to the clear
    // colour, and so does one whose mode draws no picture: clearing the depth
    // alone left the last frame's pixels behind the scene.
    const bool background = bgOn_ && bgMode_ != 1 && bgMode_ != 2 && bgTexture_ != 0;
    // Depth and stencil share one buffer. Clearing the two together lets the
    // software rasteriser fill it; clearing the depth alone makes it read and
    // write back every pixel to keep a stencil that no frame keeps anyway.
    if (!background) {
        // The previous frame can leave alpha writes masked (see below); they are reopened so the
        // clear reaches all four channels.
        glColorMask(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Pixel-space projection matching the quad's corners, with the quad at z 0 inside the -1
        // to far_ range.
        glOrtho(0, vpWidth_, 0, vpHeight_, -1, far_);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDepthMask(0);
        drawBackground();
        glDepthMask(1);
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    loadProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    loadLookAt();
    sgPlaceLights(scene_);
    // Reset before every draw of the scene, as pick also does.
    sgDCS::resetMirrorParity();

    // With alpha output, alpha is prepared before the passes. Over a background it is filled with
    // 1; with a transparent clear colour, only the transparent geometry's coverage is written into
    // alpha, with depth writes off.
    if (alphaOut) {
        if (background) {
            glColorMask(0, 0, 0, 1);
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glClearColor(clear_[0], clear_[1], clear_[2], clear_[3]);  // keep the user's colour
        } else if (clear_[3] < 1) {
            // Coverage of the transparent geometry into alpha only.
            glEnable(GL_BLEND);
            glDepthMask(0);
            glColorMask(0, 0, 0, 1);
            scene_->draw(SG_PASS_TRANSPARENT);
        }
    }
    // Opaque pass setup. Alpha writes are closed when a background or an opaque clear colour owns
    // the alpha, so geometry leaves it as prepared.
    glDisable(GL_BLEND);
    glDepthMask(1);
    glEnable(GL_CULL_FACE);
    if (alphaOut) glColorMask(1, 1, 1, 1);
    if (background || clear_[3] == 1) glColorMask(1, 1, 1, 0);

    scene_->draw(SG_PASS_OPAQUE);

    // Transparent pass: blended over the opaque result, depth-tested but not written. With alpha
    // output its alpha is not written again, keeping the coverage pass's values.
    glEnable(GL_BLEND);
    glDepthMask(0);
    if (alphaOut) glColorMask(1, 1, 1, 0);
    scene_->draw(SG_PASS_TRANSPARENT);
    glDepthMask(1);
    glDisable(GL_BLEND);
    // Ends with blending off and depth writes on. The colour mask is fully open only with alpha
    // output; otherwise it may stay closed for alpha.
    if (alphaOut) glColorMask(1, 1, 1, 1);
}

// Draws the scene in selection mode through a pick matrix around the rectangle. The nearest hit's
// top name is looked up in the display-list table, which is cleared just before the pick pass.
sgGeoSet* sgChannel::pick(int x, int y, int width, int height) {
    if (!scene_ || width <= 0 || height <= 0) return nullptr;
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    GLuint buffer[kSelectWords];
    glSelectBuffer(kSelectWords, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Window y runs down from the top and GL's runs up: y 10 in a 300-pixel viewport becomes 290.
    gluPickMatrix(x, vp[3] - y, width, height, vp);
    loadProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    loadLookAt();

    sgDisplayListTable& table = sgGetDisplayListTable();
    table.clear();
    int previousMode = sgGetRenderMode();
    sgSetRenderMode(GL_SELECT);
    sgDCS::resetMirrorParity();
    scene_->draw(SG_PASS_PICK);
    // The earlier render mode comes back afterwards, except that GL_SELECT itself becomes
    // GL_RENDER.
    sgSetRenderMode(previousMode == GL_SELECT ? GL_RENDER : previousMode);

    glMatrixMode(GL_PROJECTION);
    // Only the projection matrix is restored; the model-view stays as loaded here.
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Leaving selection mode returns the hit count; zero or a negative count on buffer overflow
    // returns null.
    GLint hits = glRenderMode(GL_RENDER);
    if (hits < 1) return nullptr;

    // Records: name count, minimum depth, maximum depth, names. The top name of
    // the nearest record wins; among equal depths the earliest.
    size_t at = 0;
    double best = 0;
    GLuint bestName = 0;
    bool found = false;
    // Each record takes 3 + count words; the walk stops at the first record that would run past
    // the buffer.
    for (GLint h = 0; h < hits && at + 3 <= static_cast<size_t>(kSelectWords); ++h) {
        GLuint count = buffer[at];
        if (at + 3 + count > static_cast<size_t>(kSelectWords)) break;
        // The midpoint of the stored minimum and maximum depth, used only for comparison. The
        // strict less-than keeps the earliest record among equal depths, and records with no names
        // are skipped.
        double depth = (buffer[at + 1] / 2147483648.0 + buffer[at + 2] / 2147483648.0) * 0.5;
        if (count > 0 && (!found || depth < best)) {
            best = depth;
            // The record's last word is the top of the name stack.
            bestName = buffer[at + 2 + count];
            found = true;
        }
        at += 3 + count;
    }
    if (!found) return nullptr;
    // Null when the name is not in the table.
    return table.find(static_cast<int>(bestName));
}

int sgDrawFrame(int renderMode, int frame) {
    sgSetRenderMode(renderMode);
    // The anti-aliasing passes of one frame share its number: pace once.
    if (!g_noPacing && frame != g_lastFrame) pace();
    g_lastFrame = frame;
    sgChannel* ch = g_channel;
    // Without a channel or scene it has still paced, and it still returns 1.
    if (!ch || !ch->getScene()) return 1;
    // Conversion and the light pass run only on the first frame-0 draw after sgInitGLState; later
    // frames reuse their result.
    if (frame == 0 && !g_converted) {
        g_converted = 1;
        ch->getScene()->convertGL();
        sgLightPass(ch->getScene());
    }
    ch->drawFrame(frame);
    return 1;
}

// The period truncates to whole milliseconds, so the returned rate can differ from the one asked:
// 30 fps gives 33 ms and a rate of about 30.3. NaN and values under 1 become 1, which is 1000 ms.
float sgSetFrameRate(float fps) {
    if (!(fps >= 1.0f)) fps = 1.0f;  // also NaN
    if (fps > 1000.0f) fps = 1000.0f;
    int period = static_cast<int>(1000.0f / fps);
    g_periodMs = period;
    g_rate = 1000.0f / static_cast<float>(period);
    return g_rate;
}

float sgGetFrameRate() { return g_rate; }
void sgSetNoPacing(int flag) { g_noPacing = flag; }
int sgGetNoPacing() { return g_noPacing; }
int sgGetConverted() { return g_converted; }

// Besides the GL defaults, it resets light numbering, the converted flag and pacing. The next
// frame 0 then converts again, and the next frame does not wait.
void sgInitGLState() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_LIGHTING);
    // All eight lights start disabled; sgLightPass enables the ones the scene wants.
    for (int i = 0; i < 8; ++i) glDisable(GL_LIGHT0 + i);
    glAlphaFunc(GL_GREATER, 0.02f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    sgResetLights();
    g_converted = 0;
    // A new context, or a new scene: the background picture is read again.
    if (g_channel) g_channel->forgetBackgroundFile();
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_DITHER);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_NORMALIZE);
    glLineWidth(1.5f);
    g_paced = false;
    g_lastFrame = INT_MIN;
}

// Records which capabilities it had to switch on, so sgPopDrawState disables only those. A second
// push before a pop overwrites the record.
void sgPushDrawState() {
    glMatrixMode(GL_MODELVIEW);
    g_pushedCull = !glIsEnabled(GL_CULL_FACE);
    if (g_pushedCull) glEnable(GL_CULL_FACE);
    g_pushedNormalize = !glIsEnabled(GL_NORMALIZE);
    if (g_pushedNormalize) glEnable(GL_NORMALIZE);
}

void sgPopDrawState() {
    if (g_pushedCull) glDisable(GL_CULL_FACE);
    if (g_pushedNormalize) glDisable(GL_NORMALIZE);
    g_pushedCull = g_pushedNormalize = false;
}
