// The view's export commands: six still images of the frame on screen and the
// animated GIF, which hands over to the recording timer.
#include "editor/AboutLinks.h"
#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoDoc.h"
#include "editor/CKelvanoView.h"
#include "editor/KelvanoIds.h"
#include "assets/writePNG.h"
#include "export/CGifEncoder.h"
#include "export/FrameCapture.h"
#include "scene/pnBackground.h"
#include "scene/pnObject.h"
#include "scene/pnScene.h"
#include "sg/SceneGraphRoots.h"
#include "sg/sgImage.h"
#include "sg/sgRuntime.h"

#include <GL/gl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>

namespace {

// One row per still-export command: the menu id it answers, and the save dialog's title, default
// extension and filter text.
struct StillCommand {
    int id;
    const char* title;
    const char* extension;
    const char* filter;
};
// findStill searches this table in order, so an id not listed here makes OnExportStill return at
// once, before any dialog.
const StillCommand kStills[] = {
    {kv::ID_EXPORT_BMP, "Save To BMP", ".bmp", "BMP Image File (*.bmp) |*.bmp|"},
    {kv::ID_EXPORT_JPEG, "Save To JPG", ".jpg", "JPG Image File (*.jpg) |*.jpg|"},
    {kv::ID_EXPORT_TARGA, "Save To TGA", ".tga", "TGA Image File (*.tga) |*.tga|"},
    {kv::ID_EXPORT_PNG, "Save To PNG", ".png", "PNG Image File (*.png) |*.png|"},
    {kv::ID_EXPORT_GIF, "Save To GIF", ".gif", "GIF Image File (*.gif) |*.gif|"},
    {kv::ID_EXPORT_RGB, "Save To RGB", ".rgb", "RGB Image File (*.rgb) |*.rgb|"},
};

// Returns a pointer into the static table, which lives as long as the program, or null when the id
// is not a still export.
const StillCommand* findStill(int id) {
    for (const StillCommand& c : kStills)
        if (c.id == id) return &c;
    return nullptr;
}

// GL rounds a colour component to the nearest byte; the transparent colour
// must match the pixels read back.
uint8_t colorByte(float c) { return static_cast<uint8_t>(std::clamp(std::floor(c * 255.0f + 0.5f), 0.0f, 255.0f)); }

// Keeps only the parent directory, e.g. "/home/a/shot.png" gives "/home/a"; a bare file name gives
// an empty string.
std::string folderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

// A null scene gives null, and so does a background that is not a pnBackground, through
// dynamic_cast; callers must check.
pnBackground* backgroundOf(pnScene* scene) {
    return scene ? dynamic_cast<pnBackground*>(scene->getBackground()) : nullptr;
}

// Clears the background's texture for a capture and puts it back after.
class BackgroundTextureOff {
public:
    // Does nothing when not wanted, when there is no pnBackground, or when its texture is already
    // off, and then the destructor does nothing either. applyViewpoint runs after the change so
    // that the next draw uses it.
    BackgroundTextureOff(pnScene* scene, bool wanted) : m_scene(scene) {
        pnBackground* bg = backgroundOf(scene);
        if (!wanted || !bg || !bg->getUseTexture()) return;
        bg->setUseTexture(0);
        scene->applyViewpoint();
        m_bOff = true;
    }
    // Puts back only what the constructor turned off, and reapplies the viewpoint so the scene
    // draws with its texture again.
    ~BackgroundTextureOff() {
        if (!m_bOff) return;
        backgroundOf(m_scene)->setUseTexture(1);
        m_scene->applyViewpoint();
    }
    // Copying is deleted, since two copies would each switch the texture back on.
    BackgroundTextureOff(const BackgroundTextureOff&) = delete;
    BackgroundTextureOff& operator=(const BackgroundTextureOff&) = delete;

private:
    pnScene* m_scene;
    bool m_bOff = false;
};

// Image buffers that may be refused instead of ending the program.
bool allocate(std::vector<uint8_t>& buffer, int width, int height, int bytesPerPixel, std::string& why) {
    // A byte count of zero fails the call without setting why, so the caller's message then
    // carries no reason.
    const size_t bytes = sgImageByteCount(width, height, bytesPerPixel);
    if (!bytes) return false;
    try {
        // assign sizes and zero-fills the buffer; a refused allocation is caught and reported as
        // the ENOMEM text instead of propagating.
        buffer.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        why = std::strerror(ENOMEM);
        return false;
    }
    return true;
}

}  // namespace

// Made on first use and kept by the view, so OnExportGifAnimation and the recording timer share
// one encoder.
CGifEncoder& CKelvanoView::GetGifEncoder() {
    if (!m_gifEncoder) m_gifEncoder = std::make_unique<CGifEncoder>();
    return *m_gifEncoder;
}

// Saves each highlighted object with its highlight value, then sets it to 0. A second call before
// RestoreHighlights adds nothing, since the objects then read 0.
void CKelvanoView::SuspendHighlights() {
    if (!m_pScene) return;
    for (int i = 0; i < m_pScene->getNumObjects(); ++i) {
        pnObject* object = m_pScene->getObject(i);
        if (object && object->getHighlight()) {
            m_suspendedHighlights.emplace_back(object, object->getHighlight());
            object->setHighlight(0);
        }
    }
}

// Each saved value is put back only if its object is still found in the scene by pointer; the list
// is then emptied.
void CKelvanoView::RestoreHighlights() {
    if (m_pScene) {
        for (auto& [object, state] : m_suspendedHighlights) {
            // An object deleted meanwhile is no longer in the scene.
            for (int i = 0; i < m_pScene->getNumObjects(); ++i)
                if (m_pScene->getObject(i) == object) object->setHighlight(state);
        }
    }
    m_suspendedHighlights.clear();
}

// Returns false without drawing when there is no scene, host or current context. The level picks
// the anti-alias passes; in animation mode the roots are given the current frame first. glFinish
// waits until the back buffer is complete for the read that follows.
bool CKelvanoView::DrawForCapture(int level) {
    if (!m_pScene || !m_pHost || !m_pHost->MakeCurrent()) return false;
    UseCaptureViewport();
    if (m_bAnimationMode) {
        if (m_pRoots) m_pRoots->currentFrame = m_nCurrentFrame;
        m_pScene->drawFrame(AntiAliasPasses(level), m_nCurrentFrame);
    } else {
        m_pScene->drawInitial(AntiAliasPasses(level));
    }
    glFinish();
    return true;
}

// Returns 1 and fills the buffer with width*height bytes, 255 where an object drew and 0
// elsewhere. It returns 0 without touching the buffer when the buffer is null, a side is not
// positive, there is no scene, host or current context, or the context has no stencil bits.
int CKelvanoView::RenderAlphaMask(uint8_t* buffer, int width, int height) {
    if (!buffer || width <= 0 || height <= 0 || !m_pScene || !m_pHost || !m_pHost->MakeCurrent()) return 0;
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (stencilBits <= 0) return 0;
    // The mask is read at the scene's size, as the picture is.
    UseCaptureViewport();
    // The caller may hold highlights suspended already: those stay off.
    auto outer = std::move(m_suspendedHighlights);
    m_suspendedHighlights.clear();
    SuspendHighlights();
    int ok = 1;
    {
        // The background texture stays off for the stencil draw and comes back when this block
        // ends, before the colour redraw below.
        BackgroundTextureOff textureOff(m_pScene.get(), true);
        // Every fragment an object draws marks the stencil buffer, whatever
        // its texture, light or colour, so the mask is the exact silhouette.
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
        // GL_ALWAYS with GL_REPLACE on depth pass writes 1 for every fragment drawn; zero passes
        // draw the scene once.
        glStencilFunc(GL_ALWAYS, 1, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glStencilMask(0xff);
        if (m_bAnimationMode) {
            if (m_pRoots) m_pRoots->currentFrame = m_nCurrentFrame;
            m_pScene->drawFrame(0, m_nCurrentFrame);
        } else {
            m_pScene->drawInitial(0);
        }
        glDisable(GL_STENCIL_TEST);
        GLint pack = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
        // Alignment 1 packs the one-byte rows tightly, e.g. width 301 gives 301 bytes a row rather
        // than 304; the caller's alignment is restored next.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, buffer);
        glPixelStorei(GL_PACK_ALIGNMENT, pack);
        // A GL error marks the result failed, but the buffer is still turned into 0 and 255 below.
        if (glGetError() != GL_NO_ERROR) ok = 0;
        const size_t n = size_t(width) * size_t(height);
        // Any nonzero stencil value becomes 255, so each pixel is fully opaque or fully
        // transparent.
        for (size_t i = 0; i < n; ++i) buffer[i] = buffer[i] ? 255 : 0;
    }
    RestoreHighlights();
    m_suspendedHighlights = std::move(outer);
    // The colour picture is drawn again for the read that follows.
    DrawForCapture(m_nOutputQuality);
    return ok;
}

// OnExportStill calls this with two arguments, so lead takes the default from the declaration.
void CKelvanoView::ReportWriteFailure(const std::string& path, const std::string& why, const std::string& lead) {
    ReportFileFailure(path, "could not be written.", why, lead);
}

// Returns 1 when the file is written and 0 otherwise, with why filled where the writer gives a
// reason. W and H are the document's scene size, which is also the size the capture viewport
// reads.
int CKelvanoView::WriteStill(int id, const std::string& path, std::string& why) {
    const int W = m_pDocument->m_nSceneWidth, H = m_pDocument->m_nSceneHeight;
    const int level = m_nOutputQuality;
    switch (id) {
    case kv::ID_EXPORT_BMP: return DrawForCapture(level) && saveToBMP(path, W, H, &why);
    case kv::ID_EXPORT_RGB: return DrawForCapture(level) && saveToRGB(path, W, H, &why);
    case kv::ID_EXPORT_JPEG:
        return DrawForCapture(level) &&
               saveToJPG(path, W, H, m_pDocument->m_nJpegQuality, m_pDocument->m_bJpegProgressive, &why);
    case kv::ID_EXPORT_TARGA:
    case kv::ID_EXPORT_PNG: {
        const bool png = id == kv::ID_EXPORT_PNG;
        // Without alpha, TGA is written by saveToTGA from the back buffer, while PNG is read into
        // a 3-byte-per-pixel buffer first.
        if (!m_pDocument->m_bSaveAlpha) {
            if (!DrawForCapture(level)) return 0;
            if (!png) return saveToTGA(path, W, H, 0, 0, &why);
            std::vector<uint8_t> rgb;
            if (!allocate(rgb, W, H, 3, why)) return 0;
            readBackBuffer(rgb.data(), W, H, 24);
            return writePNG(path, rgb.data(), W, H, 24, 0, 1.0, &why);
        }
        // With alpha bits the coverage comes from the colour draw itself; without them the stencil
        // silhouette from RenderAlphaMask becomes the alpha.
        if (m_bAlphaBits) {
            // The scene graph writes coverage into the alpha channel.
            sgSetAlphaOutput(1);
            const bool drawn = DrawForCapture(level);
            // Reset right after the draw, whether it succeeded or not, so later draws do not write
            // coverage.
            sgSetAlphaOutput(0);
            if (!drawn) return 0;
            if (!png) return saveToTGA(path, W, H, 1, 0, &why);
            std::vector<uint8_t> rgba;
            if (!allocate(rgba, W, H, 4, why)) return 0;
            readBackBuffer(rgba.data(), W, H, 32);
            return writePNG(path, rgba.data(), W, H, 32, 0, 1.0, &why);
        }
        std::vector<uint8_t> mask;
        // RenderAlphaMask ends by redrawing the colour picture, so the reads below get the colours
        // and not the stencil pass.
        if (!allocate(mask, W, H, 1, why) || !RenderAlphaMask(mask.data(), W, H)) return 0;
        if (!png) return saveToTGAWithAlpha(path, W, H, 1, mask.data(), 0, &why);
        std::vector<uint8_t> rgb;
        if (!allocate(rgb, W, H, 3, why)) return 0;
        readBackBuffer(rgb.data(), W, H, 24);
        return writePNGWithAlpha(path, rgb.data(), mask.data(), W, H, 0, 1.0, &why);
    }
    case kv::ID_EXPORT_GIF: {
        // When transparent, the texture stays off for this whole case, so the background is one
        // flat colour to match; the guard restores it at any return.
        const bool transparent = m_pDocument->m_bGifTransparent != 0;
        BackgroundTextureOff textureOff(m_pScene.get(), transparent);
        if (!DrawForCapture(level)) return 0;
        CGifEncoder gif;
        if (gif.open(path, W, H) == 1) {
            if (transparent) {
                if (pnBackground* bg = backgroundOf(m_pScene.get())) {
                    const sgVec4 c = bg->getColor();
                    // colorByte rounds as GL does, e.g. 0.5 gives 0.5*255+0.5 = 128, floored to
                    // 128.
                    gif.setTransparentBytes(colorByte(c[0]), colorByte(c[1]), colorByte(c[2]));
                }
                gif.m_bTransparent = 1;
            }
            // Anything but kFileFinished falls through to the encoder's failure text, as does a
            // failed open.
            if (gif.addFrameFromBackBuffer(-1) == CGifEncoder::kFileFinished) return 1;
        }
        why = gif.failure();
        return 0;
    }
    // Unknown ids write nothing and return 0 with why empty.
    default: return 0;
    }
}

// Refused while playing or busy.
void CKelvanoView::OnExportStill(int id) {
    const StillCommand* command = findStill(id);
    if (!command || !m_pHost || m_bPlaying || m_bBusy) return;
    // A preset view is switched off before the frame is taken.
    SwitchPresetOff();
    if (!m_pScene || !m_pDocument) return;

    FileDialogRequest request;
    request.save = true;
    request.overwritePrompt = true;
    request.title = command->title;
    request.defaultExtension = command->extension;
    request.filter = command->filter;
    CKelvanoAppState* app = GetAppState();
    if (app) request.initialDir = app->GetExportFolder();
    // Options come from the document; only JPEG, TGA/PNG and GIF pass them to the dialog, while
    // BMP and RGB get a plain dialog.
    ExportDialogOptions options;
    if (id == kv::ID_EXPORT_JPEG) {
        options.kind = ExportDialogOptions::Jpeg;
        options.quality = m_pDocument->m_nJpegQuality;
        options.progressive = m_pDocument->m_bJpegProgressive;
        request.options = &options;
    } else if (id == kv::ID_EXPORT_TARGA || id == kv::ID_EXPORT_PNG) {
        options.kind = ExportDialogOptions::AlphaImage;
        options.group = id == kv::ID_EXPORT_TARGA ? "TGA Option" : "PNG Option";
        options.check = m_pDocument->m_bSaveAlpha;
        request.options = &options;
    } else if (id == kv::ID_EXPORT_GIF) {
        options.kind = ExportDialogOptions::Gif;
        options.group = "GIF Option";
        options.check = m_pDocument->m_bGifTransparent;
        request.options = &options;
    }
    std::string path;
    // Cancel or an empty path only redraws: no setting or folder changes.
    if (!m_pHost->FileDialog(request, path) || path.empty()) {
        Redraw();
        return;
    }
    m_pHost->SetCursor(ViewCursor::Wait);
    // The folder is remembered before the write, so it is kept even when the write fails.
    if (app) app->SetExportFolder(folderOf(path));
    if (id == kv::ID_EXPORT_JPEG) {
        // Quality is clamped, e.g. 150 is stored as 100.
        m_pDocument->m_nJpegQuality = std::clamp(options.quality, 0, 100);
        m_pDocument->m_bJpegProgressive = options.progressive ? 1 : 0;
    } else if (id == kv::ID_EXPORT_TARGA || id == kv::ID_EXPORT_PNG) {
        m_pDocument->m_bSaveAlpha = options.check ? 1 : 0;
    } else if (id == kv::ID_EXPORT_GIF) {
        m_pDocument->m_bGifTransparent = options.check ? 1 : 0;
    }
    // The frame is always drawn afresh at the output level without the
    // highlights: the back buffer holds nothing else worth reading.
    SuspendHighlights();
    std::string why;
    // Highlights are off only around the write, restored before the cursor and the redraw.
    const int written = WriteStill(id, path, why);
    RestoreHighlights();
    m_pHost->SetCursor(CurrentCursor());
    // The next paint draws the display level again.
    Redraw();
    // The failure message comes after the redraw, so the view is repainted beneath it.
    if (!written) ReportWriteFailure(path, why);
}

// Builds the same save request OnExportStill builds inline, without options.
FileDialogRequest CKelvanoView::ExportFileRequest(const char* title, const char* extension, const char* filter) const {
    FileDialogRequest request;
    request.save = true;
    request.overwritePrompt = true;
    request.title = title;
    request.defaultExtension = extension;
    request.filter = filter;
    if (CKelvanoAppState* app = GetAppState()) request.initialDir = app->GetExportFolder();
    return request;
}

// Only indices 0 to 5 are checked; the active preset's own camera command, ID_CAMERA_FRONT plus
// its index, is sent through OnCommand.
void CKelvanoView::SwitchPresetOff() {
    if (m_nActivePreset >= 0 && m_nActivePreset < 6 && m_bPresetOn[m_nActivePreset])
        OnCommand(kv::ID_CAMERA_FRONT + m_nActivePreset);
}

// After the dialog, sets up the shared encoder and the record fields, then starts the record
// timer. When the file cannot be opened, FinishRecording runs at once instead.
void CKelvanoView::OnExportGifAnimation() {
    if (!m_bAnimationMode || !m_pHost || m_bPlaying || m_bBusy) return;
    // Reset before the other returns, so a refused or cancelled export still leaves it 0.
    m_nGifTransparency = 0;
    if (!m_pScene || !m_pDocument) return;
    FileDialogRequest request =
        ExportFileRequest("Save To GIF Animation", ".gif", "GIF Animation File (*.gif) |*.gif|");
    CKelvanoAppState* app = GetAppState();
    ExportDialogOptions options;
    options.kind = ExportDialogOptions::GifAnimation;
    options.group = "GIF Option";
    options.check = 0;  // starts unchecked whatever the document holds
    request.options = &options;
    std::string path;
    // Cancel returns before m_bBusy is set, so nothing else changes.
    if (!m_pHost->FileDialog(request, path) || path.empty()) return;

    // Busy is set first, so both export commands refuse while this recording runs.
    m_bBusy = 1;
    SwitchPresetOff();
    if (app) app->SetExportFolder(folderOf(path));
    m_bRecordAlpha = options.check ? 1 : 0;
    m_pDocument->m_bGifTransparent = m_bRecordAlpha;
    // The file's fields are 16 bits wide.
    m_nGifLoopCount = std::clamp(options.loopCount, 0, 65535);
    m_nGifDelay = std::clamp(options.delay, 0, 65535);
    pnBackground* background = backgroundOf(m_pScene.get());
    // 1 when the background is textured, 0 when it is a plain colour.
    if (m_bRecordAlpha && background) m_nGifTransparency = background->getUseTexture() ? 1 : 0;
    // Highlights are suspended only when Highlight Selected is on.
    if (m_bHighlightSelected) SuspendHighlights();

    m_nRecordWidth = m_pDocument->m_nSceneWidth;
    m_nRecordHeight = m_pDocument->m_nSceneHeight;
    CGifEncoder& gif = GetGifEncoder();
    // Earlier encoder state and the last run's failure text are cleared before the open, so an old
    // failure is never reported.
    gif.reset();
    m_bRecordFailed = 0;
    m_strRecordFailure.clear();
    m_bRecordCanceled = 0;
    m_strGifPath = m_strRecordPath = path;
    // A failed open does not return here: the settings below are still applied, and the failure is
    // handled after them.
    if (gif.open(path, m_nRecordWidth, m_nRecordHeight) != 1) {
        m_bRecordFailed = 1;
        m_strRecordFailure = gif.failure();
    }
    gif.setAnimation(m_nGifDelay, m_nGifLoopCount);
    gif.m_bTransparent = m_bRecordAlpha;
    UseOutputLevel();
    if (m_bRecordAlpha && background) {
        const sgVec4 c = background->getColor();
        gif.setTransparentBytes(colorByte(c[0]), colorByte(c[1]), colorByte(c[2]));
    }
    m_nProgressPos = 0;
    if (m_bRecordFailed) {
        // Nothing can be written: end at once, naming the file.
        FinishRecording();
        return;
    }
    // The bar runs from frame 0 to the scene's last event frame, never below 0.
    m_pHost->ShowProgress("Creating GIF Animation File", 0, std::max(0, m_pScene->getLastEventFrame()),
                          CViewHost::ProgressPlace::BottomRight);
    StartPlayback(kRecordGifTimer);
}
