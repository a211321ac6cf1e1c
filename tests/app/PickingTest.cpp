// Picking, the selection and mouse manipulation in object mode: the view is
// driven headless with window coordinates, picking through the scene's
// selection mode in the OSMesa context.
#include "editor/CUndoHistory.h"
#include "editor/KelvanoIds.h"
#include "tests/app/ViewFixture.h"
#include "tests/support/SavedText.h"
#include "ui/properties/rules/CTextureWindowModel.h"

#include <cmath>
#include <functional>

namespace {

// A corner of the window where nothing is drawn.
constexpr int kEmptyX = 8, kEmptyY = 8;

class PickingTest : public ViewTest {
protected:
    // Each test starts with two panels 300 units apart on the x axis, drawn once, and a window
    // point known to pick each of them; a test stops at once if either panel cannot be found on
    // screen.
    void SetUp() override {
        ViewTest::SetUp();
        // The recording frame is attached before create(), so that the calls the view makes on its
        // frame, later read with callsOf, are all recorded.
        host.frame = &frame;
        create();
        left = addPanel("left", -150.0f);
        right = addPanel("right", 150.0f);
        // The scene is drawn before any probing, because picking goes through the scene's
        // selection mode in the rendering context.
        draw();
        leftAt = pointOn("left");
        rightAt = pointOn("right");
        ASSERT_GE(leftAt.first, 0) << "the left panel is on screen";
        ASSERT_GE(rightAt.first, 0) << "the right panel is on screen";
    }
    // Each panel is 120 by 120 by 10 and is centred on the middle row. It also gets an event of
    // its own name that lists it, and that event's objects are then added to the scene.
    pnPanel* addPanel(const std::string& name, float x) {
        auto* panel = new pnPanel;
        panel->setName(name.c_str());
        panel->setMaterial("Color18");
        panel->setDimension(120, 120, 10);
        panel->setPosition(x, 0, 0);
        EXPECT_TRUE(scene().addObject(panel));
        auto* event = new pnEvent;
        event->setName(name.c_str());
        event->addObjectName(name.c_str());
        EXPECT_TRUE(scene().addEvent(event));
        scene().addObjectsToScene(event);
        return panel;
    }
    // A window point that picks the object: found along the middle row.
    std::pair<int, int> pointOn(const std::string& name) {
        const int y = kDefaultSceneHeight / 2;
        // Scans the middle row in 5-pixel steps with a 4 by 4 pick box. The first hit is at or
        // near the panel's near edge.
        for (int x = 0; x < kDefaultSceneWidth; x += 5) {
            pnObject* chart = nullptr;
            pnObject* hit = scene().pickObject(sceneChannel, x, y, 4, 4, &chart);
            // The 10-pixel shift moves the point past that edge into the panel, so a press there
            // lands on the object rather than on its border. For example, a first hit at x = 120
            // gives the point (130, middle row).
            if (hit && hit->getName() == name) return {x + 10, y};
        }
        return {-1, -1};
    }
    // Press only: callers that need the release send OnLButtonUp themselves, since some tests
    // inspect the view between the two.
    void click(std::pair<int, int> at, int mods = 0) { view->OnLButtonDown(at.first, at.second, mods); }
    // Press, one move by (dx, dy) in window pixels, release.
    void drag(std::pair<int, int> from, int dx, int dy, int mods = 0) {
        // The single move goes straight to the end point, so each drag tests one motion step with
        // no intermediate positions.
        view->OnLButtonDown(from.first, from.second, mods);
        view->OnMouseMove(from.first + dx, from.second + dy, mods);
        view->OnLButtonUp(from.first + dx, from.second + dy, mods);
    }
    // The number of entries in the document's undo history, compared before and after an action to
    // count the steps it recorded.
    int steps() const { return doc->GetUndoHistory().GetCount(); }
    void selectLeft() {
        click(leftAt);
        // A click followed by a release at the same point selects an object when nothing was
        // selected before.
        view->OnLButtonUp(leftAt.first, leftAt.second, 0);
        ASSERT_EQ(doc->m_pSelectedObject, left);
    }

    RecordingFrame frame;
    pnPanel* left = nullptr;
    pnPanel* right = nullptr;
    std::pair<int, int> leftAt, rightAt;
    // The corner where nothing is drawn, used to press without hitting any object.
    const std::pair<int, int> empty{kEmptyX, kEmptyY};
};

}  // namespace

TEST_F(PickingTest, EmptySpaceKeepsTheSelectionAndItsDragMovesIt) {
    selectLeft();
    const int before = steps();
    // Moving in X and Y with Z off makes the drag follow the screen plane.
    view->m_bAxisX = 1, view->m_bAxisY = 1, view->m_bAxisZ = 0;
    view->OnLButtonDown(kEmptyX, kEmptyY, 0);
    EXPECT_EQ(doc->m_pSelectedObject, left);
    EXPECT_EQ(view->m_bObjectHit, 0);
    EXPECT_EQ(view->m_bSelectionKept, 1);
    // Two moves within one press: only the sum (+50, 20 up) must show. The y delta is negated
    // because window y grows downward, so -150 + 50 = -100 and 0 + 20 = 20.
    view->OnMouseMove(kEmptyX + 30, kEmptyY - 12, 0);
    view->OnMouseMove(kEmptyX + 50, kEmptyY - 20, 0);
    view->OnLButtonUp(kEmptyX + 50, kEmptyY - 20, 0);
    EXPECT_FLOAT_EQ(left->getPosition()[0], -100.0f);
    EXPECT_FLOAT_EQ(left->getPosition()[1], 20.0f);
    EXPECT_FLOAT_EQ(right->getPosition()[0], 150.0f);
    EXPECT_EQ(steps(), before + 1) << "the whole drag is one step";
    // The Transformation bar's last position update carries two decimals per coordinate.
    EXPECT_EQ(frame.callsOf("SetTransformPosition").back(), "-100.00,20.00,0.00");
    EXPECT_EQ(host.captures, host.releases) << "each press captures, each release lets go";
    // One Undo reverses the whole drag. The object is looked up again by name because the step
    // restores an object of its own.
    ASSERT_EQ(view->OnEditUndo(), 1);
    pnObject* back = scene().findObject("left");
    EXPECT_FLOAT_EQ(back->getPosition()[0], -150.0f);
    EXPECT_FLOAT_EQ(back->getPosition()[1], 0.0f);
}

TEST_F(PickingTest, TheFirstClickOnAnObjectOnlySelectsIt) {
    selectLeft();
    // The texture window is opened on the left panel with its move tool on, to show that selecting
    // another object closes the window and drops the tool.
    CTextureWindowModel window(4);
    window.Open(*view, *left);
    window.SetTool(CTextureWindowModel::kMove, true);
    frame.calls.clear();
    const int before = steps();
    // A drag that starts on an unselected object only selects it: positions and the step count
    // stay as they were.
    drag(rightAt, 40, -25);
    EXPECT_EQ(doc->m_pSelectedObject, right);
    EXPECT_FLOAT_EQ(right->getPosition()[0], 150.0f);
    EXPECT_FLOAT_EQ(left->getPosition()[0], -150.0f);
    EXPECT_EQ(steps(), before);
    // The list first hears the old object deselected (",0"), then the new one selected (",1").
    EXPECT_EQ(frame.callsOf("SelectObjectListItem"), (std::vector<std::string>{"left,0", "right,1"}));
    EXPECT_EQ(frame.callsOf("SelectObjectChooserName"), std::vector<std::string>{"right"});
    EXPECT_EQ(frame.callsOf("ShowObjectPage"), std::vector<std::string>{"1,1"}) << "the panel page";
    EXPECT_FALSE(window.IsOpen()) << "the old panel's window";
    EXPECT_EQ(view->m_bTexMoveDrag, 0) << "its tool goes with it";

    // The second click on it drags it.
    drag(rightAt, 40, 0);
    // Now that the right panel is selected, the same press drags it: 150 + 40 = 190, recorded as
    // one step.
    EXPECT_FLOAT_EQ(right->getPosition()[0], 190.0f);
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(PickingTest, ADragThatNeverMovesRecordsNoStep) {
    selectLeft();
    const int before = steps();
    // The modified flag is cleared first, so the check below shows that a press, a zero-length
    // move and a release leave it untouched.
    view->m_bModified = 0;
    click(leftAt);
    view->OnMouseMove(leftAt.first, leftAt.second, 0);
    view->OnLButtonUp(leftAt.first, leftAt.second, 0);
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(view->m_bModified, 0);
    EXPECT_FLOAT_EQ(left->getPosition()[0], -150.0f);
}

// Mode 0 moves, 1 scales and 2 rotates, as the case names show. dyUp counts pixels upward and dx
// counts pixels right.
TEST_F(PickingTest, DragStepsByModeAndAxes) {
    struct Case {
        const char* what;
        int mode, ax, ay, az, dx, dyUp;
        sgVec3 position, scale;
        float angle;
        sgVec3 axis;
    };
    const sgVec3 start(-150, 0, 0), one(1, 1, 1), none(0, 0, 0);
    // Scale cases follow 1 + pixels/100 on each axis that is on. With X, Y and Z all on the two
    // deltas add up, e.g. 1 + (30 + 20)/100 = 1.5. A drag of -300 is held at 0.
    const Case cases[] = {
        {"move X", 0, 1, 0, 0, 30, 20, sgVec3(-120, 0, 0), one, 0, none},
        {"move Y", 0, 0, 1, 0, 30, 20, sgVec3(-150, 20, 0), one, 0, none},
        {"move Z", 0, 0, 0, 1, 30, 20, sgVec3(-150, 0, -50), one, 0, none},
        {"scale XYZ is uniform", 1, 1, 1, 1, 30, 20, start, sgVec3(1.5f, 1.5f, 1.5f), 0, none},
        {"scale never below 0", 1, 1, 1, 1, -300, 0, start, sgVec3(0, 0, 0), 0, none},
        {"scale X and Y", 1, 1, 1, 0, 30, -20, start, sgVec3(1.3f, 0.8f, 1), 0, none},
        {"scale Z", 1, 0, 0, 1, 30, 20, start, sgVec3(1, 1, 1.5f), 0, none},
        {"rotate 500 pixels turns 45", 2, 0, 1, 0, 500, 0, start, one, 45, sgVec3(0, 1, 0)},
        {"rotate 90 pixels about -Y", 2, 0, 1, 0, -90, 0, start, one, 90, sgVec3(0, -1, 0)},
        {"rotate down about X", 2, 1, 0, 0, 0, -30, start, one, 30, sgVec3(1, 0, 0)},
        {"rotate up about -X", 2, 1, 0, 0, 0, 30, start, one, 30, sgVec3(-1, 0, 0)},
        {"rotate Z", 2, 0, 0, 1, 40, 0, start, one, 40, sgVec3(0, 0, 1)},
    };
    selectLeft();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same transform, so no case depends on the ones before it.
        left->setPosition(start);
        left->setScale(1.0f);
        left->setRotAngle(0);
        left->setRotAxis(0, 0, 1);
        view->m_nTransformMode = c.mode;
        view->m_bAxisX = c.ax, view->m_bAxisY = c.ay, view->m_bAxisZ = c.az;
        // Every drag starts in empty space: with an object already selected, that still transforms
        // the selection.
        drag(empty, c.dx, -c.dyUp);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(left->getPosition()[k], c.position[k], 1e-4) << k;
            EXPECT_NEAR(left->getScale()[k], c.scale[k], 1e-5) << k;
        }
        EXPECT_NEAR(left->getRotAngle(), c.angle, 1e-3);
        // The axis is checked only for rotations, since a zero angle leaves it without meaning.
        if (c.angle != 0) {
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(left->getRotAxis()[k], c.axis[k], 1e-4) << k;
        }
    }
    // The angle in whole degrees, as the bar shows it.
    EXPECT_EQ(frame.callsOf("SetTransformRotation").back(), "40,0.000,0.000,1.000");
}

TEST_F(PickingTest, ShiftClickOnTheOnlyMemberEmptiesTheListAndKeepsTheObjectSelected) {
    // A Shift+click with nothing listed yet puts the object into the list of objects selected
    // together and also makes it the selected object.
    click(leftAt, KV_MOD_SHIFT);
    EXPECT_EQ(view->m_bShiftClick, 1);
    ASSERT_EQ(doc->m_selectedObjects.size(), 1u);
    EXPECT_EQ(doc->m_pSelectedObject, left);
    // No drag follows a Shift+click.
    view->OnMouseMove(leftAt.first + 30, leftAt.second, KV_MOD_SHIFT);
    view->OnLButtonUp(leftAt.first + 30, leftAt.second, KV_MOD_SHIFT);
    EXPECT_FLOAT_EQ(left->getPosition()[0], -150.0f);

    // A second Shift+click on the only member removes it: the list is empty, but the object stays
    // selected.
    click(leftAt, KV_MOD_SHIFT);
    view->OnLButtonUp(leftAt.first, leftAt.second, KV_MOD_SHIFT);
    EXPECT_TRUE(doc->m_selectedObjects.empty());
    EXPECT_EQ(doc->m_pSelectedObject, left);
}

TEST_F(PickingTest, MembersDragTogetherAsOneStepAndAClickElsewhereEndsTheList) {
    click(leftAt, KV_MOD_SHIFT);
    click(rightAt, KV_MOD_SHIFT);
    ASSERT_EQ(doc->m_selectedObjects.size(), 2u);
    CCmdUI ui;
    // Undo is disabled while several objects are selected together.
    view->OnUpdateCommand(kv::ID_EDIT_UNDO, ui);
    EXPECT_FALSE(ui.enabled) << "no Undo while objects are selected together";
    const int before = steps();
    // Dragging a member moves both members by the same 25 pixels, and the step count goes up by
    // one only.
    drag(leftAt, 25, 0);
    EXPECT_EQ(view->m_bMultiDrag, 1);
    EXPECT_FLOAT_EQ(left->getPosition()[0], -125.0f);
    EXPECT_FLOAT_EQ(right->getPosition()[0], 175.0f);
    EXPECT_EQ(steps(), before + 1) << "one drag, one step over both";
    // Empty space: the member added last stays selected, alone.
    click(empty);
    view->OnLButtonUp(kEmptyX, kEmptyY, 0);
    // A click in empty space ends the group, leaving the member added last, right, as the selected
    // object.
    EXPECT_TRUE(doc->m_selectedObjects.empty());
    EXPECT_EQ(view->m_bMultiDrag, 0);
    EXPECT_EQ(doc->m_pSelectedObject, right);
    // Undo puts both back, Redo moves both again.
    ASSERT_EQ(view->OnEditUndo(), 1);
    // Undo and Redo each act on both objects at once, since the drag was recorded as a single
    // step.
    EXPECT_FLOAT_EQ(scene().findObject("left")->getPosition()[0], -150.0f);
    EXPECT_FLOAT_EQ(scene().findObject("right")->getPosition()[0], 150.0f);
    ASSERT_EQ(view->OnEditRedo(), 1);
    EXPECT_FLOAT_EQ(scene().findObject("left")->getPosition()[0], -125.0f);
    EXPECT_FLOAT_EQ(scene().findObject("right")->getPosition()[0], 175.0f);
}

// The toolkit may drop the motions that come while a redraw runs: the release
// point is the drag's last step. A lost capture ends the drag where its last
// motion put it. Each drag is one step.
TEST_F(PickingTest, AGroupDragEndsAtTheReleasePointOrTheLastMotionBeforeALostCapture) {
    view->m_bAxisX = 1, view->m_bAxisY = 1, view->m_bAxisZ = 0;
    // Select All puts both panels into the group.
    view->OnCommand(kv::ID_EDIT_SELECT_ALL);
    const int before = steps();
    view->OnLButtonDown(leftAt.first, leftAt.second, 0);
    view->OnMouseMove(leftAt.first + 30, leftAt.second, 0);
    // The release lies beyond the last motion, and the group ends up at the release point: -150 +
    // 100 = -50, y = 10, and 150 + 100 = 250.
    view->OnLButtonUp(leftAt.first + 100, leftAt.second - 10, 0);
    EXPECT_FLOAT_EQ(left->getPosition()[0], -50.0f);
    EXPECT_FLOAT_EQ(left->getPosition()[1], 10.0f);
    EXPECT_FLOAT_EQ(right->getPosition()[0], 250.0f);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(view->m_bDragging, 0);

    // The panels have moved, so the scene is redrawn and the pick point found again.
    draw();
    const std::pair<int, int> at = pointOn("right");
    ASSERT_GE(at.first, 0);
    view->OnLButtonDown(at.first, at.second, 0);
    view->OnMouseMove(at.first - 40, at.second, 0);
    // After the capture is lost, the move that follows is ignored: the group stays at its -40
    // offset (-90 and 210), and the drag is still recorded as a step.
    view->OnCaptureLost();
    view->OnMouseMove(at.first - 90, at.second, 0);
    EXPECT_FLOAT_EQ(left->getPosition()[0], -90.0f);
    EXPECT_FLOAT_EQ(right->getPosition()[0], 210.0f);
    EXPECT_EQ(steps(), before + 2);
    EXPECT_EQ(view->m_bDragging, 0);
    view->OnCommand(kv::ID_EDIT_SELECT_ALL);  // no Undo while it lasts
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_FLOAT_EQ(scene().findObject("left")->getPosition()[0], -50.0f);
    EXPECT_FLOAT_EQ(scene().findObject("right")->getPosition()[0], 250.0f);
}

// Select All, a drag of the group, Undo and Redo on a scene as Open lists it:
// each object comes back under its own name, so the Object List and the
// chooser keep their entries (the chooser its order), and the list hears of
// the selection once per step, however many objects the step holds.
TEST_F(PickingTest, AGroupMoveUndoneAndRedoneKeepsTheListsAsOpenFilledThem) {
    // A third panel is added and the scene is saved and reopened, so that the objects come from
    // Open, and the names Open gave the chooser are kept for comparison.
    addPanel("middle", 0.0f);
    const std::string path = folder() + "/three.apn";
    host.dialogPaths = {path};
    ASSERT_EQ(view->OnFileSaveAs(), 1);
    host.dialogPaths = {path};
    ASSERT_EQ(view->OnFileOpen(), 1);
    const std::vector<std::string> opened = frame.chooserNames;
    ASSERT_EQ(opened.size(), 3u);
    draw();
    const std::pair<int, int> at = pointOn("middle");
    ASSERT_GE(at.first, 0);
    // The saved text before and after the group drag gives the exact scene that Undo and Redo must
    // each restore.
    const std::string before = savedText(scene());
    view->OnCommand(kv::ID_EDIT_SELECT_ALL);
    drag(at, 20, 10);
    // Select All is turned off again, which ends the group; Undo is not available while the group
    // lasts.
    view->OnCommand(kv::ID_EDIT_SELECT_ALL);
    const std::string after = savedText(scene());
    ASSERT_NE(after, before);
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "Redo" : "Undo");
        const std::string was = doc->m_pSelectedObject->getName();
        frame.calls.clear();
        ASSERT_EQ(redo ? view->OnEditRedo() : view->OnEditUndo(), 1);
        EXPECT_EQ(savedText(scene()), redo ? after : before);
        EXPECT_EQ(frame.chooserNames, opened);
        EXPECT_TRUE(frame.callsOf("RemoveObjectListItem").empty());
        EXPECT_TRUE(frame.callsOf("AddObjectListItem").empty());
        const std::string now = doc->m_pSelectedObject->getName();
        // Whatever the step holds, the list is told once of the old selection and once of the new
        // one.
        EXPECT_EQ(frame.callsOf("SelectObjectListItem"), (std::vector<std::string>{was + ",0", now + ",1"}));
    }
}

TEST_F(PickingTest, EachNudgeIsOneUndoableStep) {
    selectLeft();
    view->m_bAxisX = 1, view->m_bAxisY = 1;
    const int before = steps();
    // An arrow key moves the selection 10 units and Ctrl+arrow moves it 1 unit: -150 to -140, then
    // y from 0 to 1. Each key press is its own step.
    EXPECT_TRUE(view->OnKeyDown(KV_KEY_RIGHT, 0));
    EXPECT_TRUE(view->OnKeyDown(KV_KEY_UP, KV_MOD_CTRL));
    EXPECT_FLOAT_EQ(left->getPosition()[0], -140.0f);
    EXPECT_FLOAT_EQ(left->getPosition()[1], 1.0f);
    EXPECT_EQ(steps(), before + 2);
    // The steps are undone in reverse order: first the Ctrl+Up, then the Right.
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_FLOAT_EQ(scene().findObject("left")->getPosition()[1], 0.0f);
    EXPECT_FLOAT_EQ(scene().findObject("left")->getPosition()[0], -140.0f);
    ASSERT_EQ(view->OnEditUndo(), 1);
    EXPECT_FLOAT_EQ(scene().findObject("left")->getPosition()[0], -150.0f);
    ASSERT_EQ(view->OnEditRedo(), 1) << "the press left a complete step";
    EXPECT_FLOAT_EQ(scene().findObject("left")->getPosition()[0], -140.0f);
}

TEST_F(PickingTest, PlacementFollowsThePointerAndTheClickRecordsTheCreation) {
    selectLeft();
    const int before = steps();
    // As an Add leaves it: placing the object it made.
    view->m_bPlacing = view->m_bPlacingFirstMove = 1;
    // The placing state is set by hand, as an Add would leave it, naming the left panel as the
    // object being placed.
    view->m_strPlacingName = left->getName();
    view->m_bAxisX = view->m_bAxisY = 1;
    // The S key is swallowed and the mode stays at 0, so no key can switch the transform mode
    // while placing.
    EXPECT_TRUE(view->OnKeyDown('S', 0)) << "keys are swallowed while placing";
    EXPECT_EQ(view->m_nTransformMode, 0);
    // On the first move, the object is shifted by the pointer's offset from the window centre: 40
    // right and 10 up give -150 + 40 = -110 and y = 10.
    view->OnMouseMove(kDefaultSceneWidth / 2 + 40, kDefaultSceneHeight / 2 - 10, 0);
    EXPECT_FLOAT_EQ(left->getPosition()[0], -110.0f);
    EXPECT_FLOAT_EQ(left->getPosition()[1], 10.0f);
    // The click that puts the object down records a single creation step rather than a move.
    click(empty);
    view->OnLButtonUp(kEmptyX, kEmptyY, 0);
    EXPECT_EQ(view->m_bPlacing, 0);
    ASSERT_EQ(steps(), before + 1);
    EXPECT_EQ(doc->GetUndoHistory().Current()->m_nKind, UNDO_CREATE);
}

TEST_F(PickingTest, ATextureScaleTermDraggedToZeroOrBelowBecomesOneHundredth) {
    selectLeft();
    left->setMode(1);  // coordinates from the two planes, which the scale terms belong to
    left->setTexScale(1.0f, 2.0f);
    view->m_bTexScaleDrag = 1;
    // A 1000-pixel horizontal drag takes the first scale term to zero or below, and it is set to
    // 0.01 instead. The second term, 2, is left untouched.
    drag(empty, 1000, 0);
    float a = 0, b = 0;
    left->getTexScale(&a, &b);
    EXPECT_FLOAT_EQ(a, 0.01f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_EQ(frame.textureValues, std::make_pair(a, b));
}

// Whatever empties the list of objects selected together ends Select All and
// the drag of several objects with it: afterwards a drag moves the selected
// object alone, as one undoable step, and Select All shows no check.
TEST_F(PickingTest, OnceTheListEmptiesADragMovesTheSelectionAlone) {
    struct Case {
        const char* what;
        // Each case holds one way of emptying the list.
        std::function<void()> empty;
    };
    const Case cases[] = {
        {"one name picked in the Object List",
         [&] {
             // The multiple selection is cleared before the name is chosen, as picking one name in
             // the Object List would do.
             view->ClearMultiSelection(0);
             view->OnObjectChosen("left");
         }},
        {"animation mode and back",
         [&] {
             view->OnToggleMode();
             view->OnToggleMode();
         }},
        {"a paste",
         [&] {
             ASSERT_EQ(view->OnEditCopy(), 1);
             ASSERT_EQ(view->OnEditPaste(), 1);
             // The object that the paste leaves selected is deleted again.
             view->OnCommand(kv::ID_EDIT_DELETE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selectLeft();
        view->OnCommand(kv::ID_EDIT_SELECT_ALL);
        ASSERT_EQ(doc->m_selectedObjects.size(), 2u);
        c.empty();
        CCmdUI selectAll;
        view->OnUpdateCommand(kv::ID_EDIT_SELECT_ALL, selectAll);
        EXPECT_EQ(selectAll.checked, 0);
        EXPECT_TRUE(doc->m_selectedObjects.empty());
        selectLeft();
        // The start positions are read fresh on each pass, because earlier cases have already
        // moved the panels.
        const float leftX = left->getPosition()[0], rightX = right->getPosition()[0];
        const int before = steps();
        drag(leftAt, 20, 0);
        EXPECT_FLOAT_EQ(left->getPosition()[0], leftX + 20.0f);
        EXPECT_FLOAT_EQ(right->getPosition()[0], rightX);
        EXPECT_EQ(steps(), before + 1);
        ASSERT_EQ(view->OnEditUndo(), 1);
        // The step puts back an object of its own.
        left = static_cast<pnPanel*>(scene().findObject("left"));
        ASSERT_NE(left, nullptr);
        EXPECT_FLOAT_EQ(left->getPosition()[0], leftX);
    }
}

// The object chooser picking an object outside the list ends the list, as a
// click on that object would: Undo comes back and the Transformation bar's
// edits reach the chosen object alone.
TEST_F(PickingTest, ChoosingAnObjectOutsideTheListEndsIt) {
    selectLeft();
    // The drag leaves an undo step, so the Undo check at the end has something to enable.
    drag(leftAt, 10, 0);
    click(leftAt, KV_MOD_SHIFT);
    view->OnLButtonUp(leftAt.first, leftAt.second, KV_MOD_SHIFT);
    ASSERT_EQ(doc->m_selectedObjects.size(), 1u);
    frame.calls.clear();
    view->OnObjectChosen("right");
    EXPECT_EQ(doc->m_pSelectedObject, right);
    EXPECT_TRUE(doc->m_selectedObjects.empty());
    // The list is told to select index -1, which clears its selection.
    EXPECT_EQ(frame.callsOf("SelectObjectListIndex"), std::vector<std::string>{"-1,0"});
    CCmdUI undo;
    view->OnUpdateCommand(kv::ID_EDIT_UNDO, undo);
    EXPECT_TRUE(undo.enabled);
}

// While a new object follows the pointer it moves alone: Select All waits.
TEST_F(PickingTest, SelectAllWaitsUntilTheNewObjectIsPutDown) {
    selectLeft();
    view->m_bPlacing = view->m_bPlacingFirstMove = 1;
    view->m_strPlacingName = "left";
    CCmdUI selectAll;
    // While an object is being placed, Select All is disabled and the command is ignored.
    view->OnUpdateCommand(kv::ID_EDIT_SELECT_ALL, selectAll);
    EXPECT_FALSE(selectAll.enabled);
    view->OnCommand(kv::ID_EDIT_SELECT_ALL);
    EXPECT_EQ(view->m_bSelectAll, 0);
    EXPECT_TRUE(doc->m_selectedObjects.empty());
    // Only the object being placed follows the pointer: 30 pixels right of the centre gives -150 +
    // 30 = -120, and the right panel stays at 150.
    view->OnMouseMove(kDefaultSceneWidth / 2 + 30, kDefaultSceneHeight / 2, 0);
    EXPECT_FLOAT_EQ(left->getPosition()[0], -120.0f);
    EXPECT_FLOAT_EQ(right->getPosition()[0], 150.0f);
}
