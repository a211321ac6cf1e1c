// The frame's relays and the effect dialogs as the program wires them, with
// the windows' models in place of the windows: for headless tests of what
// follows the view.
#pragma once

#include "charts/pnChart.h"
#include "editor/CEffectDialogs.h"
#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoDoc.h"
#include "editor/CKelvanoView.h"
#include "scene/pnEffect.h"
#include "scene/pnObject.h"
#include "tests/app/RecordingHost.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/VecCheck.h"
#include "ui/animation/CEffectDialogModels.h"
#include "ui/animation/CEffectListModel.h"
#include "ui/animation/CEventTreeModel.h"
#include "ui/animation/CGrowShrinkModel.h"
#include "ui/animation/CTimeLineModel.h"
#include "ui/animation/CViewTimeLineHost.h"
#include "ui/properties/rules/CCameraPageLogic.h"
#include "ui/properties/rules/CLightPageLogic.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The effect dialogs as the program's dialog set holds them, without windows:
// each dialog is its model.
class ModelEffectDialogs : public CEffectDialogs {
public:
    explicit ModelEffectDialogs(CKelvanoView* view) : m_pView(view) {}
    // Destroy runs first, so any open dialog of the same mode is cancelled or closed before its
    // model is replaced. Mode 1 makes a new creating model and returns true; mode 2 makes an
    // editor, loads effectName into it and returns true whatever Load reports; any other mode
    // makes nothing and returns false.
    bool Open(int mode, const std::string& effectName) override {
        Destroy(mode);
        if (mode == 1) creating = std::make_unique<CCreateEffectModel>(m_pView);
        if (mode != 2) return mode == 1;
        editor = std::make_unique<CEffectEditorModel>(m_pView, 0);
        editor->Load(effectName);
        return true;
    }
    // Mode 1 is open only while a creating model exists and reports itself open; mode 2 likewise
    // with the editor; every other mode is closed.
    bool IsOpen(int mode) const override {
        return mode == 1 ? creating && creating->IsOpen() : mode == 2 && editor && editor->IsOpen();
    }
    // With no windows there is nothing to focus.
    void Focus(int) override {}
    // Cancel and Close run only on an open model; the models stay allocated, which is why the
    // other members test IsOpen rather than the pointers.
    void Destroy(int mode) override {
        if (mode == 1 && IsOpen(1)) creating->Cancel();
        if (mode == 2 && IsOpen(2)) editor->Close();
    }
    // An open editor in mode 2 takes the move; otherwise, in mode 1 with the creating model open,
    // the move goes straight to its preview effect, and nothing happens when there is no preview.
    void SetMove(int mode, const sgVec3& v) override {
        if (mode == 2 && IsOpen(2)) editor->SetMove(v);
        else if (pnEffect* preview = mode == 1 && IsOpen(1) ? creating->Preview() : nullptr) preview->setTrans(v);
    }
    void SetScale(int mode, const sgVec3& v) override {
        if (mode == 2 && IsOpen(2)) editor->SetScale(v);
        else if (pnEffect* preview = mode == 1 && IsOpen(1) ? creating->Preview() : nullptr) preview->setScale(v);
    }
    // The editor gets both the angle and the axis; for the creating model's preview only
    // setRotAngle is called.
    void SetRotate(int mode, float angle, const sgVec3& axis) override {
        if (mode == 2 && IsOpen(2)) editor->SetRotate(angle, axis);
        else if (pnEffect* preview = mode == 1 && IsOpen(1) ? creating->Preview() : nullptr) preview->setRotAngle(angle);
    }
    // Looks only at the creating model, whatever mode is asked: empty when it is closed or has no
    // preview.
    std::string GetPreviewEffectName() override {
        const pnEffect* preview = IsOpen(1) ? creating->Preview() : nullptr;
        return preview ? preview->getName() : std::string();
    }
    // This and the next two act only on an open editor and do nothing otherwise.
    void RevertEffect() override {
        if (IsOpen(2)) editor->Revert();
    }
    void LoadEffect(const std::string& name) override {
        if (IsOpen(2)) editor->Load(name);
    }
    void TakeSavedRotation(float& angle, sgVec3& axis) override {
        if (IsOpen(2)) editor->TakeSavedRotation(angle, axis);
    }
    // The modal dialogs as the program's set runs them, what the user does in
    // them given by the test (nothing when unset).
    void RunModalEditor(const std::string& effectName, int mode) override {
        // A model of its own for each run, separate from `editor`, ending with the call; the
        // test's hook runs only if the effect loaded, and Close runs either way.
        CEffectEditorModel modal(m_pView, mode);
        if (modal.Load(effectName) && inModalEditor) inModalEditor(modal);
        modal.Close();
    }
    void RunGrowShrink() override {
        // The selected object is cast to a chart and loaded with the document's grow and shrink
        // lengths; when Load fails nothing is shown and the hook is not called. ShowIn comes
        // before the hook, so the hook sees the model already shown.
        CKelvanoDoc* doc = m_pView->GetDocument();
        CGrowShrinkModel model;
        if (!model.Load(pnKindCast<pnChart>(doc->m_pSelectedObject), doc->m_nGrowLength, doc->m_nShrinkLength)) return;
        model.ShowIn(m_pView);
        if (inGrowShrink) inGrowShrink(model);
    }
    // Set by the test to play the user's part; an empty function skips it.
    std::function<void(CEffectEditorModel&)> inModalEditor;
    std::function<void(CGrowShrinkModel&)> inGrowShrink;

    // Public so tests reach the models; each Open of the matching mode replaces the model.
    std::unique_ptr<CCreateEffectModel> creating;
    std::unique_ptr<CEffectEditorModel> editor;

private:
    // Not owned; it must outlive these dialogs.
    CKelvanoView* m_pView;
};

// Answers the sound file dialog with `sound` without showing anything; it is empty unless a test
// sets it.
struct TimeLineHost : CViewTimeLineHost {
    std::string ChooseSoundFile() override { return sound; }
    std::string sound;  // what the sound file dialog gives
};

// The frame's relays as the main frame wires them: the time line, the event
// tree and the light and camera pages are their models; the page shown is
// written down by its object.
class FollowingFrame : public RecordingFrame {
public:
    // timeLine keeps a reference to timeLineHost, which is declared before it and so constructed
    // first; reordering those two members would hand over a host not yet built.
    FollowingFrame() : timeLine(timeLineHost) {}
    void RebuildTimeLineRows() override { timeLine.RebuildRows(); }
    void UpdateTimeLineEventRow(const std::string& name) override { timeLine.UpdateEventRow(name); }
    void UpdateTimeLineEventRowAndSelect(const std::string& name, const std::string& effect) override {
        timeLine.UpdateEventRowAndSelect(name, effect);
    }
    void SelectTimeLineEvent(const std::string& name) override { timeLine.SelectEvent(name, 0); }
    void SetTimeLineFrame(int frame) override { timeLine.SetCurrentFrame(frame); }
    // The base records the call, then the model's playing flag follows it.
    void SetTimeLinePlaying(int on) override {
        RecordingFrame::SetTimeLinePlaying(on);
        if (on) timeLine.SetPlaying();
        else timeLine.ClearPlaying();
    }
    // Both the tree and the Effect List are refilled from the current scene.
    void RebuildEventTree() override {
        tree.Build(CurrentScene());
        effectList.Fill();
    }
    // Outside animation mode only the base records the call; the time line and tree are refreshed
    // only on entering animation.
    void UpdateBarsForMode(bool animation, const std::string& first) override {
        RecordingFrame::UpdateBarsForMode(animation, first);
        if (!animation) return;
        timeLine.RebuildRows();
        tree.Build(CurrentScene());
    }
    void ReloadCameraPage() override { camera.LoadViewpoint(); }
    // Always reports success.
    int RefreshLightPage(int keep) override {
        light.InitSceneLights(keep);
        return 1;
    }
    void ReloadLightPage() override { light.Reload(); }
    void ShowFrameInPages() override {
        camera.FollowFrame();
        light.FollowFrame();
    }
    // pageObject holds the shown object's name, or empty for no object; its start value "-" tells
    // that no page was shown yet.
    void ShowObjectPage(int page, pnObject* object, int flag) override {
        RecordingFrame::ShowObjectPage(page, object, flag);
        pageObject = object ? object->getName() : std::string();
    }
    void AddEffectListName(const std::string& name) override {
        RecordingFrame::AddEffectListName(name);
        effectList.Add(name);
    }
    void RemoveEffectListName(const std::string& name) override {
        RecordingFrame::RemoveEffectListName(name);
        effectList.Remove(name);
    }

    // The Object List bar as its sorted list box holds it: names, and the
    // names ticked.
    int AddObjectListItem(const std::string& name) override {
        // upper_bound keeps the list sorted, as the list box is, and places a duplicate after its
        // equals: "b" into ["a","c"] gives ["a","b","c"].
        RecordingFrame::AddObjectListItem(name);
        objectList.insert(std::upper_bound(objectList.begin(), objectList.end(), name), name);
        return 1;
    }
    // Returns 0 when the name is absent. Only the first match is removed, but the tick is dropped
    // for the name as a whole.
    int RemoveObjectListItem(const std::string& name) override {
        RecordingFrame::RemoveObjectListItem(name);
        const auto at = std::find(objectList.begin(), objectList.end(), name);
        if (at == objectList.end()) return 0;
        objectList.erase(at);
        ticked.erase(name);
        return 1;
    }
    // Returns 0 for a name not listed; ticking twice keeps one entry, since ticked is a set.
    int SelectObjectListItem(const std::string& name, int on) override {
        RecordingFrame::SelectObjectListItem(name, on);
        if (std::find(objectList.begin(), objectList.end(), name) == objectList.end()) return 0;
        if (on) ticked.insert(name);
        else ticked.erase(name);
        return 1;
    }
    // Index -1 means every item. With three names, -1 ticks all three, 0 to 2 tick one, and 3 or
    // -2 return 0 with nothing changed.
    int SelectObjectListIndex(int index, int on) override {
        RecordingFrame::SelectObjectListIndex(index, on);
        if (index < -1 || index >= static_cast<int>(objectList.size())) return 0;
        for (int i = 0; i < static_cast<int>(objectList.size()); ++i)
            if (index == -1 || index == i) {
                if (on) ticked.insert(objectList[static_cast<size_t>(i)]);
                else ticked.erase(objectList[static_cast<size_t>(i)]);
            }
        return 1;
    }
    // If oldName is absent the && stops early: 0 is returned and newName is not added. A renamed
    // item goes to its new sorted place unticked.
    int RenameObjectListItem(const std::string& oldName, const std::string& newName) override {
        RecordingFrame::RenameObjectListItem(oldName, newName);
        return RemoveObjectListItem(oldName) && AddObjectListItem(newName);
    }
    void ClearObjectList() override {
        RecordingFrame::ClearObjectList();
        objectList.clear();
        ticked.clear();
    }

    // The Camera and Light pages show what freshly made pages show at the
    // view's frame: the eye and the light's place in the preview.
    void expectPagesFresh() {
        // Reference pages built fresh and locked, compared within 0.01 to the frame's pages; the
        // light page needs its scene lights before Lock.
        CCameraPageLogic fresh;
        fresh.Lock(true);
        expectVec(camera.Eye(), fresh.Eye(), 0.01f, "the Camera page's eye");
        CLightPageLogic freshLight;
        freshLight.InitSceneLights(0);
        freshLight.Lock(true);
        float x = 0, y = 0, z = 0, fx = 0, fy = 0, fz = 0;
        // Light 0's place in each page's preview.
        light.Preview().GetLightPosition(0, x, y, z);
        freshLight.Preview().GetLightPosition(0, fx, fy, fz);
        expectVec(sgVec3(x, y, z), sgVec3(fx, fy, fz), 0.01f, "the Light page's preview");
    }

    TimeLineHost timeLineHost;
    CTimeLineModel timeLine;
    CEventTreeModel tree;
    CCameraPageLogic camera;
    CLightPageLogic light;
    // The Effect List as the frame fills it (its window's model).
    CEffectListModel effectList;
    std::string pageObject = "-";
    std::vector<std::string> objectList;
    std::set<std::string> ticked;
};

// The view on such a frame, with the effect dialogs as their models.
class FollowingViewTest : public ViewTest {
protected:
    // host.frame must point at this frame before create() builds the view, and the dialogs need
    // that view before they are handed to it.
    void SetUp() override {
        ViewTest::SetUp();
        host.frame = &frame;
        create();
        dialogs = std::make_unique<ModelEffectDialogs>(view.get());
        view->SetEffectDialogs(dialogs.get());
    }
    void TearDown() override {
        // The view lets go of the dialogs before they are destroyed, and the base teardown comes
        // last.
        view->SetEffectDialogs(nullptr);
        dialogs.reset();
        ViewTest::TearDown();
    }

    FollowingFrame frame;
    std::unique_ptr<ModelEffectDialogs> dialogs;
};
