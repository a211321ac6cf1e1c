// The movie exports of the view: the AVI movie with the scene's sound track
// (recording kind 203) and the Flash movie (kind 207), and their recording
// ticks and endings.
#include "editor/AboutLinks.h"
#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoDoc.h"
#include "editor/CKelvanoView.h"
#include "editor/KelvanoIds.h"
#include "editor/ViewMovieHost.h"
#include "export/CAviWriter.h"
#include "export/SwfExport.h"
#include "platform/PathParts.h"
#include "scene/pnScene.h"
#include "sg/SceneGraphRoots.h"
#include "sg/sgImage.h"
#include "sg/sgRuntime.h"

#include <GL/gl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#ifndef GL_BGRA
// Defined here only when the GL header lacks it, for the Flash tick's read of the back buffer in
// blue, green, red, alpha byte order.
#define GL_BGRA 0x80E1
#endif

namespace {

// The Flash base name: the chosen path without its ".swf".
std::string swfBaseOf(const std::string& path) {
    // The extension is compared in lower case and cut with its dot: "out/Clip.SWF" gives
    // "out/Clip", while "out/clip.mov" is kept whole and later gets ".swf" after it.
    const std::string ext = pathExtensionLower(path);
    return ext == "swf" ? path.substr(0, path.size() - 4) : path;
}

}  // namespace

// Made on first use and bound to the view's host; the AVI writer and the Flash export both take
// it, and the AVI export reads its canceled and messages fields.
ViewMovieHost& CKelvanoView::MovieHost() {
    if (!m_pMovieHost) m_pMovieHost = std::make_unique<ViewMovieHost>(m_pHost);
    return *m_pMovieHost;
}

// Made on first use; MovieHost() runs first, so the writer always gets a live movie host.
CAviWriter& CKelvanoView::GetAviWriter() {
    if (!m_aviWriter) m_aviWriter = std::make_unique<CAviWriter>(&MovieHost());
    return *m_aviWriter;
}

void CKelvanoView::ClearSoundList() { m_soundList.clear(); }

// Swapping with an empty vector gives back the list's memory, where ClearSoundList keeps its
// capacity.
void CKelvanoView::FreeSoundList() { std::vector<AviSound>().swap(m_soundList); }

int CKelvanoView::BuildSoundList() {
    m_soundList.clear();
    if (!m_pScene) return 0;
    // -1 means the whole scene, up to its last event frame, never below 0.
    const int end = m_nRecordEndFrame == -1 ? std::max(0, m_pScene->getLastEventFrame()) : m_nRecordEndFrame;
    std::vector<std::string> folders;
    // The program's Sounds folder is passed along with the scene's path for finding sound files.
    if (CKelvanoAppState* app = GetAppState()) folders.push_back(pathJoin(app->GetProgramDir(), "Sounds"));
    m_soundList = SceneSoundList(*m_pScene, 0, end, m_strPathName, folders);
    return int(m_soundList.size());
}

void CKelvanoView::OnExportAvi() {
    if (!m_pHost || !m_pScene || !m_pDocument) return;
    // The record size comes from the document's scene size even when the checks below then stop
    // the export.
    m_nRecordWidth = m_pDocument->m_nSceneWidth;
    m_nRecordHeight = m_pDocument->m_nSceneHeight;
    if (!m_bAnimationMode || m_bPlaying || m_bBusy) return;
    const FileDialogRequest request = ExportFileRequest("Save To AVI", ".avi", "avi (*.avi) |*.avi|");
    CKelvanoAppState* app = GetAppState();
    std::string path;
    if (!m_pHost->FileDialog(request, path) || path.empty()) return;

    // Busy blocks a second export until the failure path below or the recording's end.
    m_bBusy = 1;
    SwitchPresetOff();
    if (app) app->SetExportFolder(pathFolder(path));
    m_strAviPath = m_strRecordPath = path;
    m_bRecordFailed = 0;
    m_strRecordFailure.clear();
    m_nRecordCutFrame = -1;
    m_bRecordCanceled = 0;
    if (m_bHighlightSelected) SuspendHighlights();

    // The temporary movie sits beside the final one, so the end is a rename.
    CAviWriter& writer = GetAviWriter();
    m_pMovieHost->Forget();
    std::string why;
    // On failure the name is empty and why holds the reason, which is preferred over the writer's
    // own failure text.
    const std::string temp = CAviWriter::makeTemporaryMovieName(path, &why);
    bool started = !temp.empty() && writer.open(temp, -1, -1);
    // Recording always starts at frame 0, on the time line as well as in the view.
    SetCurrentFrame(0);
    if (CFrameRelays* frame = Frame()) frame->SetTimeLineFrame(0);
    UseOutputLevel();
    if (started) {
        // The first frame also asks for the compressor.
        m_pAviWriter = &writer;
        started = DrawForCapture(m_nAntiAlias) && CaptureFrameToBitmap();
        SwapCapturedFrame();
    }
    if (!started) {
        // No movie: nothing is recorded and no file stays behind.
        const bool quiet = m_pMovieHost->canceled || m_pMovieHost->messages > 0;
        m_pAviWriter = nullptr;
        writer.close();
        if (why.empty()) why = writer.failure();
        writer.deleteTemporaryFiles();
        writer.reset();
        m_bBusy = 0;
        // Assigning an empty vector releases the capture buffer's memory.
        m_pCaptureBuffer = std::vector<uint8_t>();
        m_strAviPath.clear();
        m_strRecordPath.clear();
        if (m_bHighlightSelected) RestoreHighlights();
        RestoreDisplayLevel();
        Redraw();
        if (!quiet) ReportWriteFailure(path, why);
        return;
    }
    m_nProgressPos = 0;
    // The bar runs from 0 to the last event frame, clamped at 0.
    m_pHost->ShowProgress("Creating AVI File", 0, std::max(0, m_pScene->getLastEventFrame()),
                          CViewHost::ProgressPlace::BottomMiddle);
    StartPlayback(kRecordAviTimer);
}

// Playback stops, m_bRecordDone is set and the timer dies; both ticks check the flag to write
// their file.
void CKelvanoView::EndRecordingNow() {
    SetPlaying(0);
    m_bRecordDone = 1;
    if (m_pHost && m_nTimerId) m_pHost->KillTimer(m_nTimerId);
    if (m_pRoots) m_pRoots->pauseReached = 0;
}

void CKelvanoView::OnAviRecordTick() {
    // The frame number before the step, used in the progress text and as the cut point.
    const int written = m_nCurrentFrame;
    StepFrame(false);
    if (!CaptureFrameToBitmap()) {
        // The writer takes no more frames: the movie ends with those it has,
        // and the end says so once the file is written.
        m_nRecordCutFrame = written;
        EndRecordingNow();
    }
    if (m_bShowRecordedFrame) SwapCapturedFrame();
    if (!m_bRecordDone) {
        // For example "Creating clip.avi: frame 12", with the base name of the path.
        char text[512];
        std::snprintf(text, sizeof text, "Creating %s: frame %d", pathBaseName(m_strAviPath).c_str(), written);
        ShowRecordProgress(text);
        return;
    }
    // Cleared before the finish so that no further captures reach the writer.
    m_pAviWriter = nullptr;
    ClearSoundList();
    // The sound list is built only now, over frames 0 to the record end.
    BuildSoundList();
    CAviWriter& writer = GetAviWriter();
    // Closes the movie, merges the sounds (a failed merge keeps the movie
    // without sound), writes the final file and deletes the temporary ones.
    if (!writer.finish(m_strAviPath, m_soundList)) {
        m_bRecordFailed = 1;
        m_strRecordFailure = writer.failure();
    }
    writer.reset();
    FreeSoundList();
    m_strAviPath.clear();
    m_pCaptureBuffer = std::vector<uint8_t>();
    FinishRecording();
}

// Flash export starts here; frames come from OnSwfRecordTick one per timer tick.
void CKelvanoView::OnExportFlash() {
    if (!m_bAnimationMode || !m_pHost || m_bPlaying || m_bBusy) return;
    if (!m_pScene || !m_pDocument) return;
    FileDialogRequest request = ExportFileRequest("Save As", ".swf", "Flash Movie Files (*.swf)|*.swf|");
    CKelvanoAppState* app = GetAppState();
    ExportDialogOptions options;
    options.kind = ExportDialogOptions::Flash;
    // Defaults shown in the dialog: 12 frames a second, quality 60, no bitmap frames, no loop; the
    // dialog may change them.
    options.frameRate = 12;
    options.quality = 60;
    options.bitmap = 0;
    options.loop = 0;
    request.options = &options;
    std::string path;
    if (!m_pHost->FileDialog(request, path) || path.empty()) return;

    m_bSwfLoop = options.loop ? 1 : 0;
    SwitchPresetOff();
    if (m_bHighlightSelected) SuspendHighlights();
    m_bBusy = 1;
    // Bitmap frames turn into the open call's 0, else 1.
    m_bSwfBitmapFrames = options.bitmap ? 1 : 0;
    // The file keeps the rate as a whole number of frames a second in a byte.
    m_nSwfFrameRate = std::clamp(options.frameRate, 1, 255);
    m_nSwfQuality = std::clamp(options.quality, 0, 100);
    if (app) app->SetExportFolder(pathFolder(path));
    m_strSwfBase = swfBaseOf(path);
    m_strSwfPath = m_strRecordPath = m_strSwfBase + ".swf";
    m_bRecordFailed = 0;
    m_strRecordFailure.clear();
    m_bRecordCanceled = 0;

    // Alpha is only asked for; the tick uses it when m_bAlphaBits is also set.
    m_bRecordAlpha = 1;
    m_nRecordWidth = m_pDocument->m_nSceneWidth;
    m_nRecordHeight = m_pDocument->m_nSceneHeight;
    UseOutputLevel();
    m_bRecordDone = 0;
    m_nProgressPos = 0;
    // With no export object the first tick opens a new one.
    m_pSwfExport.reset();
    m_pHost->ShowProgress("Creating SWF Flash Files", 0, std::max(0, m_pScene->getLastEventFrame()),
                          CViewHost::ProgressPlace::BottomMiddle);
    m_pHost->SetCursor(ViewCursor::Wait);
    StartPlayback(kRecordSwfTimer);
}

void CKelvanoView::OnSwfRecordTick() {
    const int written = m_nCurrentFrame;
    const bool alpha = m_bRecordAlpha && m_bAlphaBits;
    // Alpha output is on only while this frame is drawn.
    if (alpha) sgSetAlphaOutput(1);
    StepFrame(false);
    if (alpha) sgSetAlphaOutput(0);

    const int W = m_nRecordWidth, H = m_nRecordHeight;
    // Four bytes a pixel; a count of 0 leaves the frame empty and fails the tick without ENOMEM
    // text.
    const size_t bytes = sgImageByteCount(W, H, 4);
    std::vector<uint8_t> frame;
    bool added = false;
    if (bytes) {
        try {
            m_pCaptureBuffer.resize(bytes);
            frame.resize(bytes);
        } catch (const std::bad_alloc&) {
            frame.clear();
        }
    }
    if (!frame.empty() && (!m_pHost || m_pHost->MakeCurrent())) {
        GLint pack = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
        // Alignment 1 packs rows at exactly W*4 bytes so the flip below can copy whole rows; the
        // old value is restored after the read.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, W, H, GL_BGRA, GL_UNSIGNED_BYTE, m_pCaptureBuffer.data());
        glPixelStorei(GL_PACK_ALIGNMENT, pack);
        // The movie's first row is the picture's top row.
        const size_t row = size_t(W) * 4;
        // GL reads bottom row first: with H=480, frame row 0 is buffer row 479.
        for (int y = 0; y < H; ++y)
            std::memcpy(frame.data() + size_t(y) * row, m_pCaptureBuffer.data() + size_t(H - 1 - y) * row, row);
        // Opened on frame 0, or when no export object is left, for m_nLastFrame+1 frames; a
        // nonzero return is a failure whose text is kept.
        if (written == 0 || !m_pSwfExport) {
            m_pSwfExport = std::make_unique<SwfExport>(&MovieHost());
            if (m_pSwfExport->open(m_strSwfPath, m_nLastFrame + 1, W, H, m_bSwfBitmapFrames ? 0 : 1, m_nSwfQuality,
                                   m_nSwfFrameRate, 32) != 0) {
                m_strRecordFailure = m_pSwfExport->failure();
                m_pSwfExport.reset();
            }
        }
        // A frame counts only if addFrame returns 0 and the export reports no failure.
        added = m_pSwfExport && m_pSwfExport->addFrame(written, frame.data()) == 0 && !m_pSwfExport->failed();
    }
    if (m_bShowRecordedFrame) SwapCapturedFrame();
    if (!added) {
        // A frame that cannot be made spoils the movie: end now, naming the file.
        m_bRecordFailed = 1;
        // The export's own text wins; ENOMEM only when the buffer could not be allocated and no
        // text is set.
        if (m_pSwfExport)
            m_strRecordFailure = m_pSwfExport->failure();
        else if (bytes && frame.empty() && m_strRecordFailure.empty())
            m_strRecordFailure = std::strerror(ENOMEM);
        EndRecordingNow();
    }
    // Shown on the failed tick as well, before the end.
    ShowRecordProgress("Creating " + m_strSwfPath);
    if (!m_bRecordDone) return;
    // A missing export or a failed close marks the movie failed, keeping any earlier failure text.
    if (!m_pSwfExport || m_pSwfExport->close() != 0) {
        m_bRecordFailed = 1;
        if (m_pSwfExport && m_strRecordFailure.empty()) m_strRecordFailure = m_pSwfExport->failure();
    }
    m_pSwfExport.reset();
    m_pCaptureBuffer = std::vector<uint8_t>();
    m_strSwfBase.clear();
    m_strSwfPath.clear();
    FinishRecording();
}
