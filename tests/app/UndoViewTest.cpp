// Undo and Redo through the view: the document's bracket around each edit,
// and every kind of step applied back to a live scene.
#include "editor/CEditScope.h"
#include "editor/CKelvanoAppState.h"
#include "editor/CUndoHistory.h"
#include "scene/pnBackground.h"
#include "scene/pnCounter.h"
#include "scene/pnMaterial.h"
#include "scene/pnViewpoint.h"
#include "tests/app/ViewFixture.h"

namespace {

// Each test body runs after ViewTest::SetUp and create(), so scene(), view, doc and host are ready
// before it starts.
class UndoViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        create();
    }
    // A panel with the event that shows it, hung into the graph.
    pnPanel* addPanel(const std::string& name, const std::string& parent = "") {
        // The panel and its event share one name, and the event lists that name as the object it
        // shows. The parent name is set after addEvent but before addObjectsToScene, so the
        // event's link is in place when it is put into the scene.
        auto* panel = new pnPanel;
        panel->setName(name.c_str());
        panel->setDimension(40, 40, 4);
        EXPECT_TRUE(scene().addObject(panel));
        auto* event = new pnEvent;
        event->setName(name.c_str());
        event->addObjectName(name.c_str());
        EXPECT_TRUE(scene().addEvent(event));
        if (!parent.empty()) event->setParent(parent.c_str());
        scene().addObjectsToScene(event);
        return panel;
    }
    // Reads the x component of the named object's position. findObject's result is used unchecked,
    // so the name must already be in the scene.
    float x(const std::string& name) { return scene().findObject(name.c_str())->getPosition()[0]; }
    void moveX(const std::string& name, float to) {
        // This uses the same bracket the view puts around an edit. RecordUndoBefore must run
        // before the position changes so the step holds the old value, and RecordUndoAfter then
        // takes the new one.
        pnObject* o = scene().findObject(name.c_str());
        doc->RecordUndoBefore(o, UNDO_CHANGE);
        o->setPositionX(to);
        doc->RecordUndoAfter(o);
    }
};

}  // namespace

// Twelve moves go to x = 10, 20, …, 120, but the history holds eleven steps. Only the last eleven
// moves can be taken back, so Undo stops at 10, the first move's target.
TEST_F(UndoViewTest, TwelveChangesGiveElevenUndosAndUndoingTwoThenChangingDropsBoth) {
    addPanel("box");
    // This is cleared first so the check below shows that the moves themselves set the modified
    // flag.
    view->m_bModified = 0;
    for (int i = 1; i <= 12; ++i) moveX("box", 10.0f * i);
    EXPECT_EQ(view->m_bModified, 1);
    EXPECT_EQ(doc->GetUndoHistory().GetCount(), 11);
    // Each Undo returns x to the previous move's target. For example, the first pass takes 120
    // back to 110, and the last takes 20 back to 10.
    for (int i = 11; i >= 1; --i) {
        ASSERT_EQ(view->OnEditUndo(), 1) << i;
        EXPECT_FLOAT_EQ(x("box"), 10.0f * i);
    }
    EXPECT_EQ(view->OnEditUndo(), 0) << "the twelfth undo is refused";
    EXPECT_FLOAT_EQ(x("box"), 10.0f);
    ASSERT_EQ(view->OnEditRedo(), 1);
    EXPECT_FLOAT_EQ(x("box"), 20.0f);

    // Undo two of three, then change: both undone steps go.
    view->OnEditRedo();
    view->OnEditRedo();
    view->OnEditUndo();
    view->OnEditUndo();
    const int standing = doc->GetUndoHistory().GetCurrentIndex() + 1;
    moveX("box", -5);
    EXPECT_EQ(doc->GetUndoHistory().GetCount(), standing + 1);
    EXPECT_FALSE(doc->CanRedo());
    EXPECT_EQ(view->OnEditRedo(), 0);
    // Undoing the -5 move puts back 20, the position it started from.
    view->OnEditUndo();
    EXPECT_FLOAT_EQ(x("box"), 20.0f);
    // The restored object is the selection.
    EXPECT_EQ(doc->m_pSelectedObject, scene().findObject("box"));
}

TEST_F(UndoViewTest, AWheelRunIsOneStepAndARunBackToItsStartIsNone) {
    addPanel("box");
    addPanel("other");
    moveX("box", 5);
    // The count is taken after the single move to 5, so the run below must add exactly one step to
    // it.
    const int before = doc->GetUndoHistory().GetCount();
    // Inside a run, successive changes to the same object merge into one step. Its before state is
    // the value at the start of the run (5), and its after state is the last value (8).
    doc->BeginStepRun();
    for (float to : {6.0f, 7.0f, 8.0f}) moveX("box", to);
    doc->EndStepRun();
    EXPECT_EQ(doc->GetUndoHistory().GetCount(), before + 1);
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_FLOAT_EQ(x("box"), 5.0f) << "one Undo takes back the whole run";
    ASSERT_EQ(view->OnEditRedo(), 1);

    // Another object's change inside a run is a step of its own; a run that
    // comes back to where it began leaves nothing to undo.
    doc->BeginStepRun();
    moveX("box", 9);
    moveX("other", 3);
    doc->EndStepRun();
    EXPECT_EQ(doc->GetUndoHistory().GetCount(), before + 3);
    // other goes 3 to 4 to 3, ending where the run began, so the count stays at before + 3.
    doc->BeginStepRun();
    moveX("other", 4);
    moveX("other", 3);
    doc->EndStepRun();
    EXPECT_EQ(doc->GetUndoHistory().GetCount(), before + 3);
    // The last recorded step is other's move to 3, so Undo puts other back at 0 and leaves box at
    // 9.
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_FLOAT_EQ(x("other"), 0.0f);
    EXPECT_FLOAT_EQ(x("box"), 9.0f);
}

TEST_F(UndoViewTest, ARenameUndoesAndRedoes) {
    pnPanel* panel = addPanel("old");
    // The object and its event are renamed together inside one bracket, so the step's before state
    // carries the old name for both.
    doc->RecordUndoBefore(panel, UNDO_CHANGE);
    panel->setName("new");
    scene().findEvent("old")->setName("new");
    doc->RecordUndoAfter(panel);

    // Undo must replace the renamed object rather than add a second one. Both the object and the
    // event answer to "old" again, and exactly one object remains.
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_EQ(scene().findObject("new"), nullptr);
    ASSERT_NE(scene().findObject("old"), nullptr);
    EXPECT_NE(scene().findEvent("old"), nullptr);
    EXPECT_EQ(scene().findEvent("new"), nullptr);
    EXPECT_EQ(scene().getNumObjects(), 1);

    ASSERT_EQ(view->OnEditRedo(), 1);
    EXPECT_EQ(scene().findObject("old"), nullptr);
    ASSERT_NE(scene().findObject("new"), nullptr);
    EXPECT_EQ(scene().getNumObjects(), 1);
}

TEST_F(UndoViewTest, EventParentAndChildNamesSurviveRecreation) {
    // This builds a three-level chain, parent to middle to child, so the undone object has links
    // both upward and downward.
    addPanel("parent");
    addPanel("middle", "parent");
    addPanel("child", "middle");
    moveX("middle", 33);
    // Undoing middle's move rebuilds it. The checks confirm that its parent name, its child list
    // and the parent's own child list all come back intact.
    ASSERT_EQ(view->OnEditUndo(), 1);
    pnEvent* middle = scene().findEvent("middle");
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->getParent(), "parent");
    ASSERT_EQ(middle->getNumChildNames(), 1);
    EXPECT_STREQ(middle->getChildName(0), "child");
    EXPECT_EQ(scene().findEvent("child")->getParent(), "middle");
    const pnEvent* parent = scene().findEvent("parent");
    ASSERT_EQ(parent->getNumChildNames(), 1);
    EXPECT_STREQ(parent->getChildName(0), "middle");
    // The child's node hangs under the restored event again.
    ASSERT_NE(middle->getNode(), nullptr);
    EXPECT_NE(scene().findEvent("child")->getNode(), nullptr);
    // Drawing a full frame after the rebuild shows the restored graph still renders at the default
    // scene width.
    Frame f = draw();
    EXPECT_EQ(f.width, kDefaultSceneWidth);
}

TEST_F(UndoViewTest, CreationAndDeletionStepsRemoveAndRecreateTheObject) {
    pnPanel* pasted = addPanel("pasted");
    // A creation step is recorded after the object already exists. Undo removes the object and its
    // event, and redo puts both back.
    doc->RecordUndoBefore(pasted, UNDO_CREATE);
    doc->RecordUndoAfter(pasted);
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_EQ(scene().findObject("pasted"), nullptr);
    EXPECT_EQ(scene().findEvent("pasted"), nullptr);
    ASSERT_EQ(view->OnEditRedo(), 1);
    ASSERT_NE(scene().findObject("pasted"), nullptr);
    EXPECT_NE(scene().findEvent("pasted"), nullptr);

    // A deletion: the view deletes after the before call; undo brings it back.
    addPanel("other");
    // The object is looked up by name again after the redo instead of reusing the earlier pointer.
    pnObject* victim = scene().findObject("pasted");
    // For a deletion, both record calls run while the object is still in the scene.
    // DeleteSelectedObject removes it afterwards.
    doc->RecordUndoBefore(victim, UNDO_DELETE);
    doc->RecordUndoAfter(victim);
    view->SelectObject(victim);
    view->DeleteSelectedObject(1);
    EXPECT_EQ(scene().findObject("pasted"), nullptr);
    EXPECT_EQ(doc->m_pSelectedObject, scene().findObject("other")) << "a neighbour becomes the selection";
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_NE(scene().findObject("pasted"), nullptr);
    ASSERT_EQ(view->OnEditRedo(), 1);
    EXPECT_EQ(scene().findObject("pasted"), nullptr);
}

TEST_F(UndoViewTest, ACounterStepNeverFreesTheLiveCounter) {
    auto* counter = new pnCounter;
    counter->setName("count");
    counter->setInitValue(5);
    ASSERT_TRUE(scene().addObject(counter));
    // The step must hold its own copies: neither the before nor the after copy may be the live
    // counter, or clearing the history would free it.
    doc->RecordUndoBefore(counter, UNDO_CHANGE);
    counter->setInitValue(9);
    doc->RecordUndoAfter(counter);
    const CUndoStep* step = doc->GetUndoHistory().Current();
    ASSERT_NE(step, nullptr);
    EXPECT_NE(step->m_pBefore->m_pObjectCopy.get(), counter);
    EXPECT_NE(step->m_pAfter->m_pObjectCopy.get(), counter);
    // Dropping the steps leaves the counter whole (the sanitizer watches).
    doc->ClearUndoHistory();
    // After the history is cleared, the counter in the scene still holds 9, the value set before
    // the clear.
    EXPECT_DOUBLE_EQ(static_cast<pnCounter*>(scene().findObject("count"))->getInitValue(), 9.0);

    doc->RecordUndoBefore(counter, UNDO_CHANGE);
    counter->setInitValue(1);
    doc->RecordUndoAfter(counter);
    ASSERT_EQ(view->OnEditUndo(), 1);
    // The counter is fetched again by name because Undo puts a restored object into the scene.
    auto* restored = static_cast<pnCounter*>(scene().findObject("count"));
    ASSERT_NE(restored, nullptr);
    EXPECT_DOUBLE_EQ(restored->getInitValue(), 9.0);
}

TEST_F(UndoViewTest, MaterialDeleteUndoReinsertsAtItsIndexAndRedoRemovesIt) {
    // Color5 sits at index 4. The step records that index so a later Undo can reinsert the
    // material at the same position.
    pnMaterial* m = scene().findMaterial("Color5");
    const int index = scene().indexOfMaterial(m);
    ASSERT_EQ(index, 4);
    const int count = scene().getNumMaterials();
    // As with objects, the step is recorded first and the material is deleted afterwards.
    doc->RecordUndoBeforeMaterial(m, index, UNDO_MATERIAL_DELETE);
    doc->RecordUndoAfterMaterial(m, index);
    ASSERT_TRUE(scene().deleteAMaterialFromScene(m));

    // Two full rounds show the step can be undone and redone repeatedly. Each Undo puts the same
    // material pointer back at index 4.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(view->OnEditUndo(), 1);
        EXPECT_EQ(scene().getNumMaterials(), count);
        EXPECT_EQ(scene().getMaterial(index), m) << "the step's own material goes back";
        ASSERT_EQ(view->OnEditRedo(), 1);
        EXPECT_EQ(scene().getNumMaterials(), count - 1);
        EXPECT_EQ(scene().findMaterial("Color5"), nullptr);
    }
    // Added, undone, redone: appended again, then freed with the scene.
    auto* added = new pnMaterial;
    added->setName("Added");
    ASSERT_TRUE(scene().addAMaterialToScene(added));
    // An index of -1 is passed for an added material. Redo appends it, so it ends up as the last
    // material.
    doc->RecordUndoBeforeMaterial(added, -1, UNDO_MATERIAL_ADD);
    doc->RecordUndoAfterMaterial(added, -1);
    view->OnEditUndo();
    EXPECT_EQ(scene().findMaterial("Added"), nullptr);
    view->OnEditRedo();
    EXPECT_EQ(scene().getMaterial(scene().getNumMaterials() - 1), added);

    // A change puts the old values back into the same record.
    pnMaterial* c1 = scene().findMaterial("Color1");
    // Color1 is at index 0, and its diffuse red is 0.9 before the change.
    doc->RecordUndoBeforeMaterial(c1, 0, UNDO_MATERIAL_CHANGE);
    c1->setDiffuse(0, 0, 0);
    doc->RecordUndoAfterMaterial(c1, 0);
    // Undo writes the old values into the same material object rather than swapping in a new one,
    // so c1 stays at index 0 and reads 0.9 again.
    view->OnEditUndo();
    EXPECT_EQ(scene().getMaterial(0), c1);
    EXPECT_FLOAT_EQ(c1->getDiffuse()[0], 0.9f);
}

TEST_F(UndoViewTest, BackgroundAndViewpointSteps) {
    auto* background = static_cast<pnBackground*>(scene().getBackground());
    // Two steps are recorded here, the background first and then the viewpoint.
    doc->RecordUndoBeforeBackground(background);
    background->setColor(sgVec4(1, 0, 0, 0));
    doc->RecordUndoAfterBackground(background);
    pnViewpoint* camera = scene().getViewpoint();
    doc->RecordUndoBeforeViewpoint(camera);
    camera->setPosition(0, 0, 100);
    doc->RecordUndoAfterViewpoint(camera);

    // Undo runs newest first. The first Undo puts the camera's z back to its value before the
    // change, and the second restores the empty-scene background colour at pixel (5, 5).
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_FLOAT_EQ(scene().getViewpoint()->getPosition()[2], 906.0f);
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_TRUE(near(draw().at(5, 5), kNewSceneBackground, 1));
    // Redo replays in recording order: red background first, then the camera at z = 100.
    view->OnEditRedo();
    EXPECT_TRUE(near(draw().at(5, 5), RGBA{255, 0, 0, 0}, 1));
    view->OnEditRedo();
    EXPECT_FLOAT_EQ(scene().getViewpoint()->getPosition()[2], 100.0f);
}

TEST_F(UndoViewTest, AnEventParentStepHoldsTheLinksAndNothingIsRecordedWithoutAView) {
    addPanel("oldParent");
    addPanel("newParent");
    addPanel("moved", "oldParent");
    pnEvent* moved = scene().findEvent("moved");
    // The event-parent step stores the event's name and its parent name before and after the
    // change, not a copy of the event.
    doc->RecordUndoBeforeEventParent(moved);
    moved->setParent("newParent");
    doc->RecordUndoAfterEventParent(moved);
    const CUndoStep* step = doc->GetUndoHistory().Current();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->m_nKind, UNDO_EVENT_PARENT);
    EXPECT_EQ(step->m_pBefore->m_strParent, "oldParent");
    EXPECT_EQ(step->m_pAfter->m_strParent, "newParent");
    EXPECT_EQ(step->m_pBefore->m_strEvent, "moved");
    // A null object records nothing, so the count stays at 1.
    doc->RecordUndoBefore(nullptr, UNDO_CHANGE);
    EXPECT_EQ(doc->GetUndoHistory().GetCount(), 1);
    // Opening another scene (or New) clears the history.
    host.answers = {KV_IDNO};
    ASSERT_EQ(view->OnFileNew(), 1);
    EXPECT_EQ(doc->GetUndoHistory().GetCount(), 0);
    // Once the view is gone, the document records nothing, even for a valid object that was never
    // in the scene.
    view.reset();
    pnPanel loose;
    doc->RecordUndoBefore(&loose, UNDO_CHANGE);
    EXPECT_EQ(doc->GetUndoHistory().GetCount(), 0);
}

// The one edit scope: a step around the change, one redraw once it is made,
// and a scene marked modified; without a document the change is still drawn
// and kept, but nothing is recorded.
TEST_F(UndoViewTest, AnEditScopeIsOneStepDrawnAndMarkedModified) {
    pnPanel* box = addPanel("box");
    view->SetModified(false);
    // The redraw counter is read as a baseline so only the redraws caused by the scope are
    // counted.
    const int redraws = host.redraws;
    {
        CEditScope edit(*view, box);
        box->setPositionX(30.0f);
        EXPECT_EQ(host.redraws, redraws) << "nothing is drawn before the change is made";
    }
    // Leaving the scope adds exactly one redraw, marks the scene modified and leaves one step in
    // the history.
    EXPECT_EQ(host.redraws, redraws + 1);
    EXPECT_EQ(view->m_bModified, 1);
    EXPECT_EQ(doc->GetUndoHistory().GetCount(), 1);
    auto* background = static_cast<pnBackground*>(scene().getBackground());
    {
        // A scope around the background works the same way and adds a second step after the box
        // step.
        CEditScope edit(*view, background);
        background->setColor(sgVec4(1, 0, 0, 0));
    }
    // Undo runs newest first: the background colour goes back, then the box returns to x = 0. Redo
    // reapplies the box move to 30.
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_TRUE(near(draw().at(5, 5), kNewSceneBackground, 1));
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_FLOAT_EQ(x("box"), 0.0f);
    ASSERT_EQ(view->OnEditRedo(), 1);
    EXPECT_FLOAT_EQ(x("box"), 30.0f);

    // A second view without a document becomes the current one: it records
    // nothing, and the document goes on recording through its own view.
    box = static_cast<pnPanel*>(scene().findObject("box"));  // the undo put back a copy
    // A view built with a null document becomes CurrentView, while the document keeps reporting
    // its own view.
    CKelvanoView lone(nullptr, &host);
    ASSERT_EQ(CurrentView(), &lone);
    EXPECT_EQ(doc->GetView(), view.get());
    {
        // The change made through the lone view is kept and marks that view modified. No step is
        // recorded, so the undone background step can still be redone.
        CEditScope edit(lone, box);
        box->setPositionX(50.0f);
    }
    EXPECT_EQ(lone.m_bModified, 1);
    EXPECT_TRUE(doc->CanRedo()) << "no step was recorded: the background step can still be redone";
    // Recording through the document's own bracket drops the pending redo. Undoing that step lands
    // on 50, the value set through the lone view.
    moveX("box", 70.0f);
    EXPECT_FALSE(doc->CanRedo());
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_FLOAT_EQ(x("box"), 50.0f);
}

// A change, a rename-free move and a Cut of objects whose events are named
// otherwise (one a child event) each undo to the very file that was opened.
TEST_F(UndoViewTest, UndoPutsTheObjectBackInPlaceWithTheEventThatShowsIt) {
    const std::string dir = folder();
    const std::string opened = dir + "/order.apn";
    write(opened,
          "scene {\n name \"order\"\n width 580\n height 392\n version 250\n}\n"
          "panel {\n name \"first\"\n position ( -150 0 0 )\n kind \"3D\"\n dimension ( 40 40 4 )\n}\n"
          "panel {\n name \"middle\"\n position ( 0 0 0 )\n kind \"3D\"\n dimension ( 40 40 4 )\n}\n"
          "panel {\n name \"last\"\n position ( 150 0 0 )\n kind \"3D\"\n dimension ( 40 40 4 )\n}\n"
          "event {\n name \"firstShown\"\n objectName \"first\"\n}\n"
          "event {\n name \"middleShown\"\n objectName \"middle\"\n parent \"firstShown\"\n}\n"
          "event {\n name \"lastShown\"\n objectName \"last\"\n}\n");
    view->m_strPendingOpen = opened;
    ASSERT_EQ(view->OnFileOpen(), 1);
    // The scene is saved and the file read back as text, so a whole scene state can be compared
    // byte for byte.
    const auto saved = [&](const char* name) {
        const std::string path = dir + "/" + name;
        EXPECT_EQ(scene().save(path.c_str(), 0), 1);
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string original = saved("original.apn");
    // The opened file keeps middleShown as a child of firstShown, written as a tab-separated
    // parent line.
    ASSERT_NE(original.find("parent\t\"firstShown\""), std::string::npos) << original;

    // For each object, the file after Undo must match the opened one exactly, which also checks
    // the order of objects and events, and still hold three events. Redo must reproduce the moved
    // file.
    for (const char* name : {"first", "middle", "last"}) {
        SCOPED_TRACE(name);
        pnObject* object = scene().findObject(name);
        doc->RecordUndoBefore(object, UNDO_CHANGE);
        object->setPositionX(object->getPosition()[0] + 50);
        doc->RecordUndoAfter(object);
        const std::string moved = saved("moved.apn");
        EXPECT_NE(moved, original);
        ASSERT_EQ(view->OnEditUndo(), 1);
        EXPECT_EQ(saved("undone.apn"), original);
        EXPECT_EQ(scene().getNumEvents(), 3);
        ASSERT_EQ(view->OnEditRedo(), 1);
        EXPECT_EQ(saved("redone.apn"), moved);
        // The final Undo leaves the scene as opened for the next pass, with the restored object
        // selected.
        ASSERT_EQ(view->OnEditUndo(), 1);
        EXPECT_EQ(doc->m_pSelectedObject, scene().findObject(name));
    }
    // Cut takes the event along; Undo brings both back where they stood.
    view->SelectObject(scene().findObject("first"));
    // Cut removes the first object together with firstShown, and middleShown is left with an empty
    // parent.
    ASSERT_EQ(view->OnEditCut(), 1);
    EXPECT_EQ(scene().findEvent("firstShown"), nullptr);
    EXPECT_EQ(scene().findEvent("middleShown")->getParent(), "");
    // Undo must restore the exact file, including the parent link, and give firstShown a node
    // again.
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_EQ(saved("uncut.apn"), original);
    EXPECT_NE(scene().findEvent("firstShown")->getNode(), nullptr);
    // The centre pixel no longer matches the empty-scene background, so the restored objects are
    // drawn again.
    EXPECT_FALSE(near(draw().at(kDefaultSceneWidth / 2, kDefaultSceneHeight / 2), kNewSceneBackground, 1));
}
