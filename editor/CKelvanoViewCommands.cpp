// The view's menu commands, one row each: the numbers a command covers, what
// it does, and the rule that enables and checks its menu item and tool button.
// The frame hands every command and every update of a menu item here
// (CMainFrame::OnCommand and OnUpdateCommand).
#include "editor/CKelvanoDoc.h"
#include "editor/CKelvanoView.h"
#include "editor/KelvanoIds.h"
#include "scene/pnBackground.h"
#include "scene/pnObject.h"
#include "scene/pnScene.h"

namespace {

// Yields a background only when a scene exists and its background really is a pnBackground. Any
// other case gives nullptr, which the background rows below then skip.
pnBackground* backgroundOf(const pnScene* scene) {
    return scene ? dynamic_cast<pnBackground*>(scene->getBackground()) : nullptr;
}

}  // namespace

// Builds the command table once, on the first call, through a function-local static. Later calls
// return the same vector. FindCommand scans it in the order written, so where two rows' id ranges
// overlapped, the row listed earlier would take the id.
const std::vector<CKelvanoView::Command>& CKelvanoView::Commands() {
    // Built once; the rules and actions the rows share are named first.
    static const std::vector<Command> commands = [] {
        using namespace kv;
        using V = CKelvanoView;
        // Rules that several rows share. A row without a rule is always enabled.
        const Rule always = nullptr;
        // A scene that opens or starts new, or an export, would pull the scene
        // from under the playback or a recording.
        const Rule whenIdle = [](V& v, int, CCmdUI& ui) { ui.Enable(!v.m_bPlaying && !v.m_bBusy); };
        // Nothing to write until a scene exists; nothing while the frames move
        // under the writer.
        const Rule whenSceneIdle = [](V& v, int, CCmdUI& ui) {
            // Save rows also test m_pScene in their actions, because keys can reach an action
            // whatever this rule showed.
            ui.Enable(v.m_pScene != nullptr && !v.m_bPlaying && !v.m_bBusy);
        };
        // Printing, unlike writing, is allowed while busy; it only needs a scene and no playback.
        const Rule whenSceneStill = [](V& v, int, CCmdUI& ui) { ui.Enable(v.m_pScene != nullptr && !v.m_bPlaying); };
        // Movie exports need animation mode, since they write the time line rather than one frame.
        const Rule movieWhenIdle = [](V& v, int, CCmdUI& ui) {
            ui.Enable(v.m_bAnimationMode && !v.m_bPlaying && !v.m_bBusy);
        };
        // Cut, Copy and Delete need a single selected object and object mode. The document pointer
        // is tested first so m_pSelectedObject is never read through null.
        const Rule selectionInObjectMode = [](V& v, int, CCmdUI& ui) {
            ui.Enable(!v.m_bAnimationMode && v.m_pDocument && v.m_pDocument->m_pSelectedObject);
        };
        // One rule serves both the transform-mode rows and the axis rows. The id decides which
        // state it reads.
        const Rule transformTool = [](V& v, int id, CCmdUI& ui) {
            // While the animation plays the check mark stays as it was.
            ui.Enable(!v.m_bPlaying);
            if (v.m_bPlaying) return;
            // Relies on every axis id being above ID_MODE_ROTATE. For example, the id
            // ID_MODE_MOVE+1 is checked when m_nTransformMode is 1. Any axis id that is neither X
            // nor Y reads m_bAxisZ.
            const int on = id <= ID_MODE_ROTATE ? v.m_nTransformMode == id - ID_MODE_MOVE
                           : id == ID_AXIS_X    ? v.m_bAxisX
                           : id == ID_AXIS_Y    ? v.m_bAxisY
                                                : v.m_bAxisZ;
            ui.SetCheck(on);
        };
        const Rule objectMode = [](V& v, int id, CCmdUI& ui) {
            ui.Enable(!v.m_bPlaying);
            // Checks exactly one of the two mode items. With m_bAnimationMode 0, ID_MODE_OBJECT
            // gives false==false and is checked, while ID_MODE_ANIMATION gives true==false and is
            // not. The != 0 turns the flag into a bool before comparing.
            ui.SetCheck((id == ID_MODE_ANIMATION) == (v.m_bAnimationMode != 0));
        };
        const Rule addObject = [](V& v, int id, CCmdUI& ui) {
            // Object mode only; greyed while the program has no dialog for it.
            const auto creator = v.m_objectCreators.find(id);
            // Needs both an entry for this id in m_objectCreators and a non-empty value in it. An
            // id missing from the map stays disabled.
            ui.Enable(v.m_pScene && !v.m_bAnimationMode && !v.m_bPlaying && creator != v.m_objectCreators.end() &&
                      creator->second);
        };
        // Chart items keep their enabled state between updates in the view (UpdateChartItem), so
        // this rule only forwards the id.
        const Rule chartItem = [](V& v, int id, CCmdUI& ui) { v.UpdateChartItem(id, ui); };
        const Rule displayQuality = [](V& v, int id, CCmdUI& ui) {
            // The radio check matches the action below: the n-th display id sets and expects level
            // 4*n. For example, ID_DISPLAY_LOW+2 is checked at level 8.
            ui.SetCheck(v.DisplayLevel() == 4 * (id - ID_DISPLAY_LOW));
        };
        const Rule outputQuality = [](V& v, int id, CCmdUI& ui) {
            // The same scale as display: ID_OUTPUT_LOW+1 is checked when m_nOutputQuality is 4.
            ui.SetCheck(v.m_nOutputQuality == 4 * (id - ID_OUTPUT_LOW));
        };

        // One action covers every still format; OnExportStill tells them apart by the id it
        // receives.
        const Action exportStill = [](V& v, int id) { v.OnExportStill(id); };
        const Action addObjectAction = [](V& v, int id) { v.OnAddObject(id); };
        // Passes a zero-based mode: ID_MODE_MOVE gives 0, and the one after it gives 1.
        const Action setTransformMode = [](V& v, int id) { v.SetTransformMode(id - ID_MODE_MOVE); };
        // Passes a zero-based axis: ID_AXIS_X gives 0.
        const Action toggleAxis = [](V& v, int id) { v.ToggleAxis(id - ID_AXIS_X); };
        // Every id in the chart range other than the label and value ids opens the Data dialog.
        const Action chartDialog = [](V& v, int id) {
            v.OnChartDialog(id == ID_LABEL_PROPERTY   ? ChartDialog::Label
                            : id == ID_VALUE_PROPERTY ? ChartDialog::Value
                                                      : ChartDialog::Data);
        };

        // Rows with two ids cover every id from the first to the last, both included. Their
        // actions and rules work out the member from the offset.
        return std::vector<Command>{
            // File
            {ID_FILE_NEW, [](V& v, int) { v.OnFileNew(); }, whenIdle},
            {ID_FILE_OPEN, [](V& v, int) { v.OnFileOpen(); }, whenIdle},
            {ID_FILE_SAVE, [](V& v, int) { if (v.m_pScene) v.OnFileSave(); }, whenSceneIdle},
            {ID_FILE_SAVE_AS, [](V& v, int) { if (v.m_pScene) v.OnFileSaveAs(); }, whenSceneIdle},
            {ID_FILE_SAVE_BINARY, [](V& v, int) { if (v.m_pScene) v.OnSaveBinary(); }, whenSceneIdle},
            {ID_FILE_SAVE_BINARY_AS, [](V& v, int) { if (v.m_pScene) v.OnSaveBinaryAs(); }, whenSceneIdle},
            {ID_EXPORT_BMP, exportStill, whenIdle},
            {ID_EXPORT_JPEG, exportStill, whenIdle},
            {ID_EXPORT_TARGA, exportStill, whenIdle},
            {ID_EXPORT_PNG, exportStill, whenIdle},
            {ID_EXPORT_GIF, exportStill, whenIdle},
            {ID_EXPORT_RGB, exportStill, whenIdle},
            {ID_EXPORT_GIF_ANIMATION, [](V& v, int) { v.OnExportGifAnimation(); }, movieWhenIdle},
            {ID_EXPORT_AVI, [](V& v, int) { v.OnExportAvi(); }, movieWhenIdle},
            {ID_EXPORT_SWF, [](V& v, int) { v.OnExportFlash(); }, movieWhenIdle},
            {ID_FILE_PRINT, [](V& v, int) { v.OnFilePrint(false); }, whenSceneStill},
            {ID_FILE_PRINT_PREVIEW, [](V& v, int) { v.OnFilePrint(true); }, whenSceneStill},

            // Edit
            {ID_EDIT_UNDO, [](V& v, int) { v.OnEditUndo(); },
             [](V& v, int, CCmdUI& ui) {
                 // Undo is refused while several objects are selected together, while the document
                 // records, or while busy. The document test comes first so the later calls never
                 // run on null.
                 ui.Enable(v.m_pDocument && v.m_pDocument->m_selectedObjects.empty() && !v.m_pDocument->IsRecording() &&
                           !v.m_bBusy && v.m_pDocument->CanUndo());
             }},
            {ID_EDIT_REDO, [](V& v, int) { v.OnEditRedo(); },
             [](V& v, int, CCmdUI& ui) {
                 // Redo carries the same conditions as Undo, with CanRedo in place of CanUndo.
                 ui.Enable(v.m_pDocument && v.m_pDocument->m_selectedObjects.empty() && !v.m_pDocument->IsRecording() &&
                           !v.m_bBusy && v.m_pDocument->CanRedo());
             }},
            {ID_EDIT_CUT, [](V& v, int) { v.OnEditCut(); }, selectionInObjectMode},
            {ID_EDIT_COPY, [](V& v, int) { v.OnEditCopy(); }, selectionInObjectMode},
            {ID_EDIT_PASTE, [](V& v, int) { v.OnEditPaste(); },
             [](V& v, int, CCmdUI& ui) {
                 // Paste needs only a clipboard object and object mode, not a selection.
                 ui.Enable(!v.m_bAnimationMode && v.m_pDocument && v.m_pDocument->m_pClipboardObject);
             }},
            {ID_EDIT_DELETE, [](V& v, int) { v.OnEditDelete(); }, selectionInObjectMode},
            {ID_EDIT_DELETE_COLUMN, [](V& v, int) { v.OnDeleteColumn(); },
             [](V& v, int, CCmdUI& ui) {
                 // Delete Column needs a picked hit on the selected chart as well as the chart
                 // itself.
                 ui.Enable(!v.m_bAnimationMode && v.m_bObjectHit && v.SelectedChart());
             }},
            // A check item: it shows whether everything is selected.
            {ID_EDIT_SELECT_ALL, [](V& v, int) { v.OnSelectAll(); },
             [](V& v, int, CCmdUI& ui) {
                 // Disabled for an empty scene and while a placement is under way.
                 ui.Enable(v.m_pScene && v.m_pScene->getNumObjects() > 0 && !v.m_bAnimationMode && !v.m_bPlacing);
                 ui.SetCheck(v.m_bSelectAll != 0);
             }},
            {ID_EDIT_OPTIONS, [](V& v, int) { v.OnEditOptions(); },
             [](V& v, int, CCmdUI& ui) { ui.Enable(v.m_pScene != nullptr); }},

            // Mode
            {ID_MODE_OBJECT, [](V& v, int) { v.OnToggleMode(); }, objectMode},
            {ID_MODE_ANIMATION, [](V& v, int) { v.OnToggleMode(); }, objectMode},
            {ID_CAMERA_FRONT, ID_CAMERA_BOTTOM, [](V& v, int id) { v.OnCameraPreset(id - ID_CAMERA_FRONT); },
             [](V& v, int id, CCmdUI& ui) {
                 // Presets stay usable in either mode and are only blocked during playback.
                 ui.Enable(!v.m_bPlaying);
                 // Indexes the preset flags by offset: ID_CAMERA_FRONT reads m_bPresetOn[0].
                 ui.SetCheck(v.m_bPresetOn[id - ID_CAMERA_FRONT] != 0);
             }},
            {ID_MODE_MOVE, ID_MODE_ROTATE, setTransformMode, transformTool},
            {ID_AXIS_X, ID_AXIS_Z, toggleAxis, transformTool},

            // Objects
            {ID_ADD_TEXT, addObjectAction, addObject},
            {ID_ADD_PANEL, addObjectAction, addObject},
            {ID_ADD_MODEL, addObjectAction, addObject},
            {ID_ADD_GRAPH, addObjectAction, addObject},
            {ID_LABEL_PROPERTY, ID_GRAPH_DATA, chartDialog, chartItem},

            // Environment
            {ID_DISPLAY_LOW, ID_DISPLAY_HIGH, [](V& v, int id) { v.SetDisplayLevel(4 * (id - ID_DISPLAY_LOW)); },
             displayQuality},
            {ID_OUTPUT_LOW, ID_OUTPUT_HIGH,
             [](V& v, int id) {
                 // Without a document nothing changes, so the view's and the document's output
                 // quality never differ.
                 if (!v.m_pDocument) return;
                 v.m_nOutputQuality = 4 * (id - ID_OUTPUT_LOW);
                 // The document keeps its own copy of the level.
                 v.m_pDocument->m_nOutQuality = v.m_nOutputQuality;
             },
             outputQuality},
            {ID_HIGHLIGHT_SELECTED, [](V& v, int) { v.OnHighlightSelected(); },
             [](V& v, int, CCmdUI& ui) { ui.SetCheck(v.m_bHighlightSelected != 0); }},
            {ID_TIMELINE_OPTIONS, [](V& v, int) { v.OnTimelineOptions(); },
             [](V& v, int, CCmdUI& ui) { ui.Enable(v.m_pDocument != nullptr && v.m_pScene != nullptr); }},
            {ID_CREATE_EFFECT, [](V& v, int) { v.OnCreateEffect(); }, always},
            // Without the effect dialogs there is nothing Add Effect could open.
            {ID_ADD_EFFECT, [](V& v, int) { v.OnCreateEffect(); },
             [](V& v, int, CCmdUI& ui) {
                 // Shares its action with Create Effect but is enabled only when the effect
                 // dialogs exist and an object is selected.
                 ui.Enable(v.m_pEffectDialogs && v.m_pDocument && v.m_pDocument->m_pSelectedObject);
             }},
            {ID_ADD_GROW_SHRINK, [](V& v, int) { v.OnAddGrowShrink(); },
             [](V& v, int, CCmdUI& ui) { ui.Enable(v.m_pEffectDialogs && v.SelectedChart()); }},
            // A recording reads every frame at the size it started with.
            {ID_IMAGE_SIZE, [](V& v, int) { v.OnImageSize(); },
             [](V& v, int, CCmdUI& ui) { ui.Enable(!v.m_bBusy); }},
            {ID_BACKGROUND_COLOR, [](V& v, int) { v.OnBackgroundColor(); },
             [](V& v, int, CCmdUI& ui) {
                 ui.Enable(v.m_pScene != nullptr && !v.m_bPlaying);
                 // The check is set only when a background exists. Solid colour is checked when
                 // the background uses no texture.
                 if (const pnBackground* background = backgroundOf(v.m_pScene.get()))
                     ui.SetCheck(background->getUseTexture() == 0);
             }},
            {ID_BACKGROUND_TEXTURE, [](V& v, int) { v.OnBackgroundTexture(); },
             [](V& v, int, CCmdUI& ui) {
                 ui.Enable(v.m_pScene != nullptr && !v.m_bPlaying);
                 const pnBackground* background = backgroundOf(v.m_pScene.get());
                 // Checked for a texture in any mode except 2, the mode that
                 // ID_BACKGROUND_PER_FACE sets. So the two items do not show as checked together.
                 ui.SetCheck(background && background->getUseTexture() && background->getTexMode() != 2);
             }},
            {ID_BACKGROUND_PER_FACE,
             [](V& v, int) {
                 // With no scene or background, the command does nothing.
                 if (pnBackground* background = backgroundOf(v.m_pScene.get())) background->setTexMode(2);
             },
             always},

            // View tools without menu entries
            {ID_SCENE_TRANSFORM, [](V& v, int) { v.OnSceneTransform(); }, always},
            {ID_SAFETY_ZONE, [](V& v, int) { v.OnSafetyZone(); }, always},
            {ID_SCENE_ALIGN_FIRST, ID_SCENE_ALIGN_LAST, [](V& v, int id) { v.OnSceneAlign(id - ID_SCENE_ALIGN_FIRST); },
             [](V& v, int id, CCmdUI& ui) { ui.SetCheck(v.m_nSceneAlign == id - ID_SCENE_ALIGN_FIRST); }},

            // Help
            {ID_HELP_CONTENTS, [](V& v, int) { v.OnHelpContents(); }, always},
        };
    }();
    return commands;
}

// Scans the rows in order and returns the first whose inclusive range holds the id, or nullptr for
// an id no row covers.
const CKelvanoView::Command* CKelvanoView::FindCommand(int id) {
    for (const Command& command : Commands())
        if (id >= command.first && id <= command.last) return &command;
    return nullptr;
}

// A step is held while an object is being placed or dragged.
bool CKelvanoView::HoldsStep() const { return m_bPlacing || m_bDragging; }

// Lists the commands allowed during a held step: transform modes, axes, display and output
// quality, Copy, highlighting and Help. None of these adds, removes or moves objects.
bool CKelvanoView::RunsWhileHeld(int id) {
    using namespace kv;
    return (id >= ID_MODE_MOVE && id <= ID_MODE_ROTATE) || (id >= ID_AXIS_X && id <= ID_AXIS_Z) ||
           (id >= ID_DISPLAY_LOW && id <= ID_DISPLAY_HIGH) || (id >= ID_OUTPUT_LOW && id <= ID_OUTPUT_HIGH) ||
           id == ID_EDIT_COPY || id == ID_HIGHLIGHT_SELECTED || id == ID_HELP_CONTENTS;
}

// Returns false only for ids outside the table, so the frame knows the view did not take them.
bool CKelvanoView::OnCommand(int id) {
    const Command* command = FindCommand(id);
    if (!command) return false;
    // Taken, and refused: it waits for the held step (keys reach here
    // whatever the menu item shows).
    if (HoldsStep() && !RunsWhileHeld(id)) return true;
    // The action receives the id so that a ranged row can tell its members apart.
    command->action(*this, id);
    return true;
}

// Runs the row's rule first and then the held-step test. The test can only disable, so it
// overrides whatever the rule enabled.
bool CKelvanoView::OnUpdateCommand(int id, CCmdUI& ui) {
    const Command* command = FindCommand(id);
    // The frame gets false for ids the view does not own.
    if (!command) return false;
    if (command->rule) command->rule(*this, id, ui);
    // Disables the item while a step is held, for any command outside RunsWhileHeld. OnCommand
    // refuses the same ids.
    if (HoldsStep() && !RunsWhileHeld(id)) ui.Enable(false);
    return true;
}
