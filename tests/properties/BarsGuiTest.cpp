// The Edit Box, the Transformation, Obect List and View Width bars and the two
// scene dialogs as real wx windows under a private X server, working on a
// headless view (OSMesa) with a recording host. Run through
// tests/e2e/run_in_xvfb.py.
#include "tests/app/ViewFixture.h"
#include "tests/support/SavedText.h"
#include "tests/support/WxTestRun.h"
#include "scene/pnCounter.h"
#include "scene/pnLight.h"
#include "scene/pnSceneLoader.h"
#include "scene/pnViewpoint.h"
#include "ui/properties/bars/CEditBoxBar.h"
#include "ui/properties/controls/CNotifySliderCtrl.h"
#include "ui/properties/controls/CNumEdit.h"
#include "ui/properties/controls/CObjectListBox.h"
#include "ui/properties/bars/CObjectListDlg.h"
#include "ui/properties/pages/CLightPage.h"
#include "ui/properties/pages/CObjectPageDlg.h"
#include "ui/properties/controls/CPrivateMessageEvent.h"
#include "ui/properties/dialogs/CSceneDialogs.h"
#include "ui/properties/bars/CTransformDlg.h"
#include "ui/properties/bars/CViewWidthDlg.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include <chrono>

namespace {

// Lets pending wx events run for the given number of milliseconds, so shows, resizes, focus
// changes and tab changes take effect before the next check.
void pump(int milliseconds) { pumpWxEvents(milliseconds); }

// Shared by every RecordingPage, so the order of Lock calls across all roles of one bar shows up
// in a single list; a test clears it before the call it checks.
std::vector<int> lockLog;

// A page that writes down its locks by its role.
class RecordingPage : public CObjectPageDlg {
public:
    // Each page gets the window id 2000 plus its role (role 3 gets 2003), so the ten pages of one
    // bar never share an id. The number edit gives the page a field that can take focus for the
    // Enter and Escape check.
    RecordingPage(wxWindow* parent, int role) : CObjectPageDlg(parent, 2000 + role), m_nRole(role) {
        edit = new CNumEdit(this, 1001, "5");
    }
    // The base Lock runs first, so IsLocked already reports the new state when the role is logged.
    void Lock(bool locked) override {
        CObjectPageDlg::Lock(locked);
        lockLog.push_back(m_nRole);
    }
    CNumEdit* edit;
    int m_nRole;
};

// Each test gets a fresh 700 by 600 frame that is shown before any bar is built; bars are its
// children and go away with it.
class BarsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "bars", wxDefaultPosition, wxSize(700, 600));
        frame->Show();
        pump(30);
    }
    void TearDown() override {
        // Destroy on a top-level window waits for idle time, so the pump lets the frame and its
        // bars go before the view fixture tears down.
        frame->Destroy();
        pump(30);
        ViewTest::TearDown();
    }
    // Adds a 40 by 40 by 4 panel at the given x and fails the test if the scene refuses it.
    pnPanel* addPanel(const char* name, float x) {
        auto* panel = new pnPanel;
        panel->setName(name);
        panel->setDimension(40, 40, 4);
        panel->setPositionX(x);
        EXPECT_TRUE(scene().addObject(panel));
        return panel;
    }
    // ChangeValue puts the text in without a text event. The Enter event then goes straight to the
    // edit's handler, so whatever the edit does on commit runs before this returns, with no
    // keyboard.
    static void commit(CNumEdit* edit, const char* text) {
        edit->ChangeValue(text);
        wxCommandEvent e(wxEVT_TEXT_ENTER, edit->GetId());
        e.SetEventObject(edit);
        edit->GetEventHandler()->ProcessEvent(e);
    }
    wxFrame* frame = nullptr;
};

TEST_F(BarsTest, EditBoxTabsPagesAndLocks) {
    auto* bar = new CEditBoxBar(frame, 105);
    frame->SendSizeEvent();
    pump(30);
    // The bar holds ten role pages behind only three tabs, so several roles share a tab.
    ASSERT_EQ(bar->GetPageCount(), 10);
    EXPECT_EQ(bar->GetTabControl()->GetPageCount(), 3u);
    EXPECT_EQ(bar->GetTabControl()->GetPageText(0), "Object");
    EXPECT_EQ(bar->GetTabControl()->GetPageText(2), "Camera");
    EXPECT_EQ(bar->GetShownPage(), bar->GetPage(PAGE_TEXT)) << "at start Object shows the text slot";
    EXPECT_TRUE(bar->GetPage(PAGE_TEXT)->IsEnabled());
    EXPECT_FALSE(bar->GetPage(PAGE_PANEL)->IsEnabled());

    // Kind 7 on the Object tab shows the empty page and disables the text page that was shown at
    // start.
    bar->SelectTab(0, 7);
    EXPECT_EQ(bar->GetShownPage(), bar->GetPage(PAGE_EMPTY));
    EXPECT_FALSE(bar->GetPage(PAGE_TEXT)->IsEnabled());
    // Moving to the Light tab keeps 7 as the Object tab's stored kind, as the next check shows.
    bar->SelectTab(1, 2);
    EXPECT_EQ(bar->GetShownPage(), bar->GetPage(PAGE_LIGHT));
    EXPECT_EQ(bar->GetObjectPageKind(), 7);
    // SetSelection sends the notebook's page-change event, which is what a real click does; the
    // pump lets the bar handle it.
    bar->GetTabControl()->SetSelection(0);  // the user clicks "Object"
    pump(20);
    EXPECT_EQ(bar->GetShownPage(), bar->GetPage(PAGE_EMPTY)) << "the stored kind shows again";
    // Tab 5 is outside the three tabs, so neither the shown page nor the stored kind changes.
    bar->SelectTab(5, 2);
    EXPECT_EQ(bar->GetShownPage(), bar->GetPage(PAGE_EMPTY)) << "tab 5 of three changes nothing";
    EXPECT_EQ(bar->GetObjectPageKind(), 7);
    // Kind 2 shows the light page on tab 1 but the model page on tab 0, so the page depends on
    // both the tab and the kind.
    bar->SelectTab(2, 0);
    bar->SelectTab(0, 2);
    EXPECT_EQ(bar->GetCurrentTab(), 0) << "a kind for the Object tab switches back to it";
    EXPECT_EQ(bar->GetShownPage(), bar->GetPage(PAGE_MODEL));

    // Later pages replace the empty ones, keeping the shown role shown.
    std::vector<RecordingPage*> pages;
    // Each page is built on the parent the bar gives for its role before it replaces that role's
    // empty page.
    for (int role = 0; role < kEditBoxPageCount; ++role) {
        pages.push_back(new RecordingPage(bar->PageParent(role), role));
        bar->SetRolePage(role, pages.back());
    }
    EXPECT_EQ(bar->GetShownPage(), pages[PAGE_MODEL]);
    EXPECT_TRUE(pages[PAGE_MODEL]->IsEnabled());
    EXPECT_EQ(bar->GetTabName(PAGE_CAMERA), "Camera");
    EXPECT_EQ(bar->GetTabControl()->GetPageText(1), "Light");
    lockLog.clear();
    bar->LockPages(true);
    // Nine calls are expected, in the order roles 2, 1, 0, then 9 down to 4. Role 3 has no entry.
    EXPECT_EQ(lockLog, (std::vector<int>{2, 1, 0, 9, 8, 7, 6, 5, 4}));
    EXPECT_TRUE(pages[PAGE_PIE]->IsLocked());

    // Enter and Escape in a page leave it open and shown.
    wxUIActionSimulator keys;
    pages[PAGE_MODEL]->edit->SetFocus();
    pump(30);
    keys.Char(WXK_RETURN);
    keys.Char(WXK_ESCAPE);
    pump(50);
    EXPECT_TRUE(pages[PAGE_MODEL]->IsShownOnScreen());
    EXPECT_EQ(bar->GetShownPage(), pages[PAGE_MODEL]);
}

// A panel with kind 1 should relay "1,1" and a counter with -1 should relay "7,-1", the kind that
// showed the empty page above. host.frame points at a stack object, so it is cleared before the
// test ends.
TEST_F(BarsTest, ACounterShowsTheEmptyPage) {
    RecordingFrame relays;
    host.frame = &relays;
    pnCounter counter;
    counter.setName("count");
    pnPanel panel;
    panel.setName("plate");
    view->ShowPageForObject(&panel, 1);
    view->ShowPageForObject(&counter, -1);
    EXPECT_EQ(relays.callsOf("ShowObjectPage"), (std::vector<std::string>{"1,1", "7,-1"}));
    host.frame = nullptr;
}

TEST_F(BarsTest, TransformEditsApplyInOneStep) {
    create();
    pnPanel* a = addPanel("a", 0);
    pnPanel* b = addPanel("b", 5);
    pnPanel* c = addPanel("c", 10);
    auto* bar = new CTransformBar(frame, 108);
    CTransformDlg* dlg = bar->GetDialog();
    // On a fresh bar, scales show two decimals and the rotation axis three, starting as (?, 1, 0).
    EXPECT_EQ(dlg->GetEdit(TF_SCALE_Y)->GetValue(), "1.00");
    EXPECT_EQ(dlg->GetEdit(TF_AXIS_Y)->GetValue(), "1.000");
    EXPECT_EQ(dlg->GetEdit(TF_AXIS_Z)->GetValue(), "0.000");

    doc->m_pSelectedObject = a;
    // A position of 12.7 lands as 12.0 and the edit then shows "12.00". A scale keeps 0.57, and an
    // axis part of 0.7071 is kept to three decimals, giving 0.707.
    commit(dlg->GetEdit(TF_POS_X), "12.7");
    EXPECT_FLOAT_EQ(a->getPosition()[0], 12.0f);
    EXPECT_EQ(dlg->GetEdit(TF_POS_X)->GetValue(), "12.00");
    commit(dlg->GetEdit(TF_SCALE_X), "0.57");
    EXPECT_FLOAT_EQ(a->getScale()[0], 0.57f);
    commit(dlg->GetEdit(TF_AXIS_X), "0.7071");
    EXPECT_FLOAT_EQ(a->getRotAxis()[0], 0.707f);
    // Zeroing the only non-zero component is refused: the edit shows what stands.
    a->setRotAxis(sgVec3(0, 1, 0));
    commit(dlg->GetEdit(TF_AXIS_Y), "0");
    EXPECT_FLOAT_EQ(a->getRotAxis()[1], 1.0f);
    EXPECT_EQ(dlg->GetEdit(TF_AXIS_Y)->GetValue(), "1.000");
    // A spin let go applies its buddy's field.
    dlg->GetEdit(TF_POS_Y)->ChangeValue("8");
    // The field was changed without a commit, so only the spin-release message can bring the 8
    // into the object.
    SendPrivateMessage(dlg, WM_SPIN_RELEASED, 1026, 8);
    EXPECT_FLOAT_EQ(a->getPosition()[1], 8.0f);

    a->setPositionX(0);
    // With b (x = 5) as the main selection, typing 7 moves b by +2 and moves every selected object
    // by the same amount: a goes from 0 to 2 and c from 10 to 12. All of this is one undo step.
    doc->m_pSelectedObject = b;
    doc->m_selectedObjects = {a, b, c};
    const int steps = doc->GetUndoHistory().GetCount();
    commit(dlg->GetEdit(TF_POS_X), "7");
    EXPECT_FLOAT_EQ(a->getPosition()[0], 2.0f);
    EXPECT_FLOAT_EQ(b->getPosition()[0], 7.0f);
    EXPECT_FLOAT_EQ(c->getPosition()[0], 12.0f);
    EXPECT_EQ(doc->GetUndoHistory().GetCount(), steps + 1);
    // The same text again (focus leaving) changes nothing and records nothing.
    commit(dlg->GetEdit(TF_POS_X), "7");
    EXPECT_EQ(doc->GetUndoHistory().GetCount(), steps + 1);

    // A bar built while animation mode is set starts with its edits and its enabled flag off. The
    // mode is reset afterwards so the rest of the test and teardown run with it off.
    view->m_bAnimationMode = 1;
    auto* locked = new CTransformBar(frame, 109);
    EXPECT_FALSE(locked->GetDialog()->GetEdit(TF_POS_X)->IsEnabled()) << "disabled in animation mode";
    EXPECT_FALSE(locked->GetDialog()->IsEnabledFlag());
    view->m_bAnimationMode = 0;
}

TEST_F(BarsTest, ObjectListSelectsInTheView) {
    create();
    view->m_bHighlightSelected = 1;
    pnPanel* a = addPanel("Text", 0);
    pnPanel* b = addPanel("Text001", 5);
    addPanel("Zed", 5);
    auto* bar = new CObjectListBar(frame, 319);
    CObjectListDlg* dlg = bar->GetDialog();
    // The bar is 30 wider and 18 taller than its dialog.
    EXPECT_EQ(bar->GetBarSize(), dlg->GetSize() + wxSize(30, 18));
    // Names are added out of order and the list keeps them sorted.
    for (const char* name : {"Zed", "Text001", "Text"}) EXPECT_TRUE(dlg->AddObject(name));
    EXPECT_EQ(dlg->Entries(), (std::vector<std::string>{"Text", "Text001", "Zed"}));
    CObjectListBox* list = dlg->GetList();

    list->SetSelection(0);
    dlg->OnSelChange();
    EXPECT_EQ(doc->m_pSelectedObject, a);
    // With two entries picked, the list becomes the multi-selection {a, b} and both get
    // highlighted, because highlighting was turned on above.
    list->SetSelection(1);
    dlg->OnSelChange();
    EXPECT_EQ(doc->m_selectedObjects, (std::vector<pnObject*>{a, b}));
    EXPECT_TRUE(a->getHighlight() && b->getHighlight());
    list->Deselect(0);
    dlg->OnSelChange();
    EXPECT_EQ(doc->m_pSelectedObject, b) << "the other one stays selected alone";
    EXPECT_TRUE(doc->m_selectedObjects.empty());
    // ApplyClick on entry 2 adds Zed next to b, which makes two selected objects again.
    EXPECT_TRUE(list->ApplyClick(2) && doc->m_selectedObjects.size() == 2u) << "a click adds its entry";

    EXPECT_TRUE(dlg->SelectIndex(-1, false));
    // Names match exactly and case counts, so "zed" finds nothing.
    EXPECT_TRUE(dlg->SelectObject("Zed", true));
    EXPECT_EQ(dlg->GetLastIndex(), 2);
    EXPECT_FALSE(dlg->SelectObject("zed", true));
    EXPECT_TRUE(dlg->RemoveObject("Text"));
    EXPECT_FALSE(dlg->RemoveObject("Text")) << "Text001 is not Text";
    EXPECT_EQ(dlg->Entries(), (std::vector<std::string>{"Text001", "Zed"}));
    EXPECT_FALSE(dlg->RenameObject("Missing", "New"));
    // A rename puts the entry back in sorted order: Able now comes before Text001.
    EXPECT_TRUE(dlg->RenameObject("Zed", "Able"));
    EXPECT_EQ(dlg->Entries(), (std::vector<std::string>{"Able", "Text001"}));
}

TEST_F(BarsTest, ViewWidthWaitsForTheRelease) {
    create();
    pnViewpoint* viewpoint = scene().getViewpoint();
    ASSERT_NE(viewpoint, nullptr);
    // The perspective check matters because the release must apply the width in perspective as
    // well.
    ASSERT_EQ(viewpoint->perspective, 1);
    auto* bar = new CViewWidthBar(frame, 298);
    CViewWidthDlg* dlg = bar->GetDialog();
    CNotifySliderCtrl* slider = dlg->GetSlider();
    const float before = viewpoint->width;

    // Sets the slider and sends the slider event straight to its handler, the same event a drag or
    // an arrow key produces.
    auto move = [&](int position) {
        slider->SetValue(position);
        wxCommandEvent e(wxEVT_SLIDER, slider->GetId());
        e.SetInt(position);
        e.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(e);
    };
    // Between Pressed and Released, moves only update the edit; the viewpoint's width changes at
    // the release.
    slider->Pressed();
    move(300);
    EXPECT_EQ(dlg->GetEdit()->GetValue(), "300");
    EXPECT_FLOAT_EQ(viewpoint->width, before) << "a drag only shows the width";
    slider->Released();
    EXPECT_FLOAT_EQ(viewpoint->width, 300.0f) << "applied at the release, also in perspective";
    move(450);  // the keys: no press, applied at once
    EXPECT_FLOAT_EQ(viewpoint->width, 450.0f);

    // The width takes 3000 while the slider stops at 2000.
    commit(dlg->GetEdit(), "3000");
    EXPECT_FLOAT_EQ(viewpoint->width, 3000.0f);
    EXPECT_EQ(slider->GetValue(), 2000);
    // A 0 is refused, and the edit shows the width that stays, with no decimals.
    commit(dlg->GetEdit(), "0");
    EXPECT_FLOAT_EQ(viewpoint->width, 3000.0f) << "a width of 0 is refused";
    EXPECT_EQ(dlg->GetEdit()->GetValue(), "3000");
    dlg->SetWidth(640);
    EXPECT_FLOAT_EQ(viewpoint->width, 640.0f);
    EXPECT_EQ(slider->GetValue(), 640);
}

// "inf", "nan" and numbers no float holds typed on the light page went into
// the light, and the file kept them as words or as the float range. A spot
// direction takes them as no number, as "abc"; the exponent and the cutoff
// hold them at their range, as any number beyond it; the saved file holds
// numbers only, and they read back.
TEST_F(BarsTest, TheLightPageSavesNumbersOnly) {
    create();
    auto* bar = new CEditBoxBar(frame, 105);
    auto* page = new CLightPage(bar->PageParent(PAGE_LIGHT), 112);
    bar->SetRolePage(PAGE_LIGHT, page);
    // Tab 1 with kind 0 shows the light page that was just put in.
    bar->SelectTab(1, 0);
    frame->SendSizeEvent();
    pump(30);
    const int current = page->Logic().Current();
    ASSERT_GE(current, 0);
    pnLight* light = scene().getLight(current);
    ASSERT_NE(light, nullptr);
    // SetValue on a radio button sends no event, so the click is sent by hand for the page to
    // react to it.
    auto choose = [&](int id) {
        wxWindow* radio = page->FindWindow(id);
        static_cast<wxRadioButton*>(radio)->SetValue(true);
        wxCommandEvent e(wxEVT_RADIOBUTTON, id);
        e.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(e);
    };
    // Positional plus spot is the state where the direction edits are enabled.
    choose(CLightPage::IDC_POSITIONAL);
    choose(CLightPage::IDC_SPOT_ON);
    auto edit = [&](int id) { return static_cast<CNumEdit*>(page->FindWindow(id)); };
    ASSERT_TRUE(edit(CLightPage::IDC_DIRECTION_X)->IsEnabled());

    commit(edit(CLightPage::IDC_DIRECTION_X), "0.5");
    commit(edit(CLightPage::IDC_DIRECTION_X), "abc");
    // Whatever "abc" leaves in the direction becomes the reference that every non-number below
    // must match.
    const float none = light->getSpotDirection()[0];
    commit(edit(CLightPage::IDC_EXPONENT), "500");
    commit(edit(CLightPage::IDC_CUTOFF), "500");
    const float topExponent = light->getSpotCone()[0], topCutoff = light->getSpotCone()[1];
    EXPECT_FLOAT_EQ(topExponent, 128.0f);
    EXPECT_FLOAT_EQ(topCutoff, 90.0f);
    // Each word is typed after 0.5, so a typed value that was quietly ignored would leave 0.5 and
    // fail the check.
    for (const char* typed : {"inf", "-nan", "1e39", "-1e39", "1e400"}) {
        commit(edit(CLightPage::IDC_DIRECTION_X), "0.5");
        commit(edit(CLightPage::IDC_DIRECTION_X), typed);
        EXPECT_EQ(light->getSpotDirection()[0], none) << typed;
    }
    for (const char* typed : {"1e39", "1e400"}) {
        commit(edit(CLightPage::IDC_EXPONENT), "10");
        commit(edit(CLightPage::IDC_EXPONENT), typed);
        EXPECT_EQ(light->getSpotCone()[0], topExponent) << typed;
        commit(edit(CLightPage::IDC_CUTOFF), "10");
        commit(edit(CLightPage::IDC_CUTOFF), typed);
        EXPECT_EQ(light->getSpotCone()[1], topCutoff) << typed;
    }
    // Y and Z keep what a number beyond the range and a nan give, so the save writes those too.
    commit(edit(CLightPage::IDC_DIRECTION_Y), "1e39");
    commit(edit(CLightPage::IDC_DIRECTION_Z), "nan");
    const sgVec3 direction = light->getSpotDirection();

    const std::string path = folder() + "/lights.apn";
    ASSERT_EQ(view->SaveSceneTo(path), 1);
    // Saving must write no words such as inf or nan where numbers stand; the reread then has to
    // match the direction and the cutoff exactly.
    EXPECT_EQ(wordsForNumbers(readText(path)), std::vector<std::string>{});
    pnScene reread;
    ASSERT_EQ(pnSceneLoader().readFile(reread, path), 1);
    const pnLight* back = reread.findLight(light->getName().c_str());
    ASSERT_NE(back, nullptr);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(back->getSpotDirection()[k], direction[k]) << k;
    EXPECT_EQ(back->getSpotCone()[1], light->getSpotCone()[1]);
}

TEST_F(BarsTest, SafetyZoneAndSceneTransformDialogs) {
    CSafetyZoneDlg zone(frame);
    EXPECT_EQ(zone.GetTitle(), "Safety Zone");
    zone.SetHorizontal(5);
    zone.SetVertical(7.5f);
    // InitDialog fills the controls; while the on box is unchecked both edits stay disabled. The
    // horizontal value shows two decimals, as "5.00".
    zone.InitDialog();
    EXPECT_FALSE(zone.GetHorizontalEdit()->IsEnabled());
    EXPECT_FALSE(zone.GetVerticalEdit()->IsEnabled());
    EXPECT_EQ(zone.GetHorizontalEdit()->GetValue(), "5.00");
    zone.GetOnCheck()->SetValue(true);
    zone.OnOnClicked();
    EXPECT_TRUE(zone.GetHorizontalEdit()->IsEnabled() && zone.GetVerticalEdit()->IsEnabled());
    // Only the leading number counts, so "12abc" gives 12, and the vertical edit, left alone,
    // keeps 7.5.
    zone.GetHorizontalEdit()->ChangeValue("12abc");
    zone.TransferDataFromWindow();
    EXPECT_EQ(zone.m_bOn, 1);
    EXPECT_FLOAT_EQ(zone.GetHorizontal(), 12.0f);
    EXPECT_FLOAT_EQ(zone.GetVertical(), 7.5f);

    CSceneTransformDlg transform(frame);
    transform.SetPosition(1, 2, 3);
    transform.SetAngle(30);
    transform.SetAxis(1, 0, 0);
    transform.InitDialog();
    // Edits 0 to 2 hold the position, 6 the angle and 7 to 9 the axis.
    EXPECT_EQ(transform.GetEdit(0)->GetValue(), "1.00");
    EXPECT_EQ(transform.GetEdit(6)->GetValue(), "30.000");
    transform.GetEdit(0)->ChangeValue("9");
    wxCommandEvent reset(wxEVT_BUTTON, CSceneTransformDlg::kResetId);
    // Reset brings back the position (0, 0, 0), 1.00 in edits 3 to 5, an angle of 0 and the axis
    // (0, 1, 0), and it discards the typed 9.
    transform.FindWindow(CSceneTransformDlg::kResetId)->GetEventHandler()->ProcessEvent(reset);
    const char* expected[10] = {"0.00", "0.00", "0.00", "1.00", "1.00", "1.00", "0.000", "0.000", "1.000", "0.000"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(transform.GetEdit(i)->GetValue(), expected[i]) << i;
    // "-4.5z" reads as -4.5 from its leading number; the axis keeps the 1 that reset put in its Y
    // part.
    transform.GetEdit(1)->ChangeValue("-4.5z");
    transform.TransferDataFromWindow();
    EXPECT_FLOAT_EQ(transform.GetPosition()[1], -4.5f);
    EXPECT_FLOAT_EQ(transform.GetAxis()[1], 1.0f);
}

}  // namespace

// gtest takes its own arguments first; a plain wxApp is then installed and its OnInit runs inside
// runWxTests before the tests do.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp);
    return runWxTests(argc, argv, [] { wxTheApp->OnInit(); });
}
