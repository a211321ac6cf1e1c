/*
 * Holds the scene-side state of the two effect dialogs apart from their windows.
 * CCreateEffectModel makes a temporary preview effect on demand and puts it into the view's scene.
 * It takes that effect out and frees it on OK, on Cancel, on destruction, or on any view change
 * other than a frame change; Finish then detaches the model from the view, so IsOpen turns false.
 * CEffectEditorModel finds its effect by name on each call, keeps the values and flags it had when
 * loaded or last applied, and tracks which groups changed; m_left records what the editor itself
 * last wrote, so TakeOutsideChanges can tell another window's writes apart. Both hand their
 * closing to the window at most once through m_onClosed.
 */
#include "ui/animation/CEffectDialogModels.h"

#include "editor/CKelvanoDoc.h"
#include "editor/CKelvanoView.h"
#include "scene/pnEffect.h"
#include "scene/pnObject.h"
#include "scene/pnScene.h"
#include "sg/sgRuntime.h"

#include <algorithm>
#include <iterator>

namespace {
// Hands the model's closing to its window once.
void tellClosed(std::function<void()>& closed) {
    // A model built or left without a close handler simply skips the call.
    if (!closed) return;
    // The member is emptied before the call, so a close path reached again from inside the handler
    // finds nothing and the window hears of the closing only once.
    auto call = std::move(closed);
    closed = nullptr;
    call();
}
}  // namespace

// ---- "Creating Effect" ----

CCreateEffectModel::CCreateEffectModel(CKelvanoView* view) : m_pView(view) {
    if (!m_pView) return;
    CKelvanoDoc* doc = m_pView->GetDocument();
    // The object name is taken at opening and given back to the view in m_strCreateEventName on
    // both OK and Cancel.
    if (doc && doc->m_pSelectedObject) m_strObject = doc->m_pSelectedObject->getName();
    // Registers for OnViewChange; Finish is the only place that unregisters.
    m_pView->AddListener(this);
}

CCreateEffectModel::~CCreateEffectModel() {
    // A dialog torn down without OK or Cancel leaves no preview behind.
    m_onClosed = nullptr;
    if (IsOpen()) Cancel();
    DropPreview();
}

pnScene* CCreateEffectModel::Scene() const { return m_pView ? m_pView->GetScene() : nullptr; }

pnEffect* CCreateEffectModel::Preview() {
    pnScene* scene = Scene();
    if (!scene) return nullptr;
    // The preview is made lazily, and its name comes from the view's numbering with "istempeffect"
    // as the base.
    if (!m_pTemp) {
        m_pTemp = new pnEffect;
        m_pTemp->setName(m_pView->MakeNumberedEffectName("istempeffect").c_str());
    }
    // While addEffect returns 0, m_bTempAdded stays false and each later Preview call tries again.
    if (!m_bTempAdded) m_bTempAdded = scene->addEffect(m_pTemp) != 0;
    return m_pTemp;
}

void CCreateEffectModel::DropPreview() {
    if (!m_pTemp) return;
    // Only the scene it went into lists it: the model closes before that
    // scene goes.
    if (m_bTempAdded)
        if (pnScene* scene = Scene()) scene->removeEffect(m_pTemp);
    delete m_pTemp;
    m_pTemp = nullptr;
    m_bTempAdded = false;
}

void CCreateEffectModel::Applied(const std::string& effectName, bool existed) {
    if (!IsOpen()) return;
    // Kept aside because Finish clears m_pView before the view is told.
    CKelvanoView* view = m_pView;
    // DropPreview runs before Finish because removal finds the scene through m_pView; with the
    // order reversed, Scene() would be null and the preview would be freed while the scene still
    // listed it.
    DropPreview();
    Finish();
    // The view's fields are filled in before OnEffectApplied is called.
    view->m_bEffectExisted = existed ? 1 : 0;
    view->m_strNewEffectName = effectName;
    view->m_strCreateEventName = m_strObject;
    view->OnEffectApplied();
    tellClosed(m_onClosed);
}

void CCreateEffectModel::Cancel() {
    if (!IsOpen()) return;
    CKelvanoView* view = m_pView;
    view->m_strCreateEventName = m_strObject;
    DropPreview();
    Finish();
    view->OnEffectDialogClosed();
    tellClosed(m_onClosed);
}

void CCreateEffectModel::OnViewChange(ViewChange change) {
    // A frame change leaves the dialog open; every other change ends it the same way Cancel does.
    if (change != ViewChange::FrameChanged) Cancel();
}

void CCreateEffectModel::Finish() {
    if (m_pView) m_pView->RemoveListener(this);
    m_pView = nullptr;
}

// ---- the "Effect Editor" ----

CEffectEditorModel::CEffectEditorModel(CKelvanoView* view, int mode) : m_pView(view), m_nMode(mode) {
    // The modal editors end before anything else can happen.
    if (m_pView && m_nMode == 0) m_pView->AddListener(this);
}

CEffectEditorModel::~CEffectEditorModel() {
    m_onClosed = nullptr;
    // Only mode 0 registered itself; once Close has cleared m_pView this removal is skipped.
    if (m_pView && m_nMode == 0) m_pView->RemoveListener(this);
}

pnScene* CEffectEditorModel::Scene() const { return m_pView ? m_pView->GetScene() : nullptr; }

pnEffect* CEffectEditorModel::Effect() const {
    pnScene* scene = Scene();
    // Null when the name is empty, the view is gone, or the scene no longer has the effect.
    return scene && !m_strName.empty() ? scene->findEffect(m_strName.c_str()) : nullptr;
}

bool CEffectEditorModel::Load(const std::string& effectName) {
    m_strName = sgCutName(effectName);
    // The state is reset before the lookup, so a failed load leaves the model unloaded with
    // nothing marked to revert.
    m_bLoaded = false;
    for (bool& c : m_changed) c = false;
    if (!Effect()) return false;
    KeepCurrent();
    m_bLoaded = true;
    return true;
}

namespace {
// The flags of a group's fields, in m_keptFlags' places.
struct GroupFlags {
    // The slots of m_keptFlags that belong to one group.
    int first, count;
};
GroupFlags flagsOf(int group) {
    // For example, kRotate gives {2, 2}, the angle and axis slots; kColor gives an empty range, so
    // the loops over it do nothing.
    return group == CEffectEditorModel::kMove ? GroupFlags{0, 1}
           : group == CEffectEditorModel::kScale ? GroupFlags{1, 1}
           : group == CEffectEditorModel::kRotate ? GroupFlags{2, 2} : GroupFlags{0, 0};
}
// In the same order as m_keptFlags' slots.
constexpr int kEffectFlags[4] = {pnEffect::TRANS_FLAG, pnEffect::SCALE_FLAG, pnEffect::ROTANGLE_FLAG, pnEffect::ROTAXIS_FLAG};
}  // namespace

void CEffectEditorModel::KeepFlags(int group) {
    const pnEffect* effect = Effect();
    const GroupFlags g = flagsOf(group);
    // With no effect the loop never runs and the kept flags stay as they were.
    for (int i = g.first; effect && i < g.first + g.count; ++i) m_keptFlags[i] = effect->getFlag(kEffectFlags[i]);
}

void CEffectEditorModel::PutBackFlags(int group, const int* exchangeWith) {
    pnEffect* effect = Effect();
    const GroupFlags g = flagsOf(group);
    for (int i = g.first; effect && i < g.first + g.count; ++i) {
        effect->setFlag(kEffectFlags[i], m_keptFlags[i]);
        // The slot takes exchangeWith at the same index, so a caller passes all four flags; a
        // second exchange then undoes the first.
        if (exchangeWith) m_keptFlags[i] = exchangeWith[i];
    }
}

// Snapshots all three value groups and their flags, then counts the current values as the editor's
// own.
void CEffectEditorModel::KeepCurrent() {
    const pnEffect* effect = Effect();
    if (!effect) return;
    m_savedMove = effect->getTrans();
    m_savedScale = effect->getScale();
    m_fSavedAngle = effect->getRotAngle();
    m_savedAxis = effect->getRotAxis();
    for (int g = kMove; g <= kRotate; ++g) KeepFlags(g);
    NoteLeft();
}

void CEffectEditorModel::NoteLeft() {
    if (const pnEffect* effect = Effect()) m_left = EffectValues::Of(*effect);
}

bool CEffectEditorModel::AnyChanged() const {
    return std::any_of(std::begin(m_changed), std::end(m_changed), [](bool c) { return c; });
}

int CEffectEditorModel::TakeOutsideChanges() {
    // Only a loaded editor takes changes; after Revert nothing is taken.
    const pnEffect* effect = m_bLoaded ? Effect() : nullptr;
    if (!effect) return 0;
    // Bits of the groups whose current values differ from what this editor left. For example,
    // another window moving the effect gives 1 << kMove, which is 1.
    const int taken = EffectValues::Of(*effect).GroupsApart(m_left);
    if (!taken) return 0;
    if (taken & (1 << kMove)) m_savedMove = effect->getTrans();
    if (taken & (1 << kScale)) m_savedScale = effect->getScale();
    if (taken & (1 << kRotate)) {
        m_fSavedAngle = effect->getRotAngle();
        m_savedAxis = effect->getRotAxis();
    }
    for (int g = kMove; g <= kRotate; ++g)
        if (taken & (1 << g)) KeepFlags(g);
    // The loop runs through kColor: colour keeps no saved value here, but an unapplied colour edit
    // is still dropped.
    for (int g = kMove; g <= kColor; ++g)
        if (taken & (1 << g)) m_changed[g] = false;
    // Records the taken values as this editor's own, so the same outside change is not taken
    // twice.
    NoteLeft();
    // The view's next drag goes on from what was applied.
    if (m_pView && m_nMode == 0) {
        if (taken & (1 << kMove)) m_pView->m_fBaseMove = m_savedMove;
        if (taken & (1 << kScale)) m_pView->m_fBaseScale = m_savedScale;
        // The view keeps its rotation base as a quaternion built from the saved angle and axis.
        if (taken & (1 << kRotate)) m_pView->m_qBaseRotation = sgQuatFromAngleAxis(m_fSavedAngle, m_savedAxis);
    }
    if (m_onTaken) m_onTaken(taken);
    return taken;
}

void CEffectEditorModel::Revert() {
    if (pnEffect* effect = m_bLoaded ? Effect() : nullptr) {
        // Only changed groups are written back, and their flags are restored without an exchange.
        if (m_changed[kMove]) effect->setTrans(m_savedMove);
        if (m_changed[kScale]) effect->setScale(m_savedScale);
        if (m_changed[kRotate]) {
            effect->setRotAngle(m_fSavedAngle);
            effect->setRotAxis(m_savedAxis);
        }
        for (int g = kMove; g <= kRotate; ++g)
            if (m_changed[g]) PutBackFlags(g, nullptr);
    }
    for (bool& c : m_changed) c = false;
    // Unloading stops TakeOutsideChanges, SwapWithKept and any second Revert from acting on the
    // effect.
    m_bLoaded = false;
}

void CEffectEditorModel::SetMove(const sgVec3& v) {
    if (pnEffect* effect = Effect()) effect->setTrans(v);
    // The group is marked even when the effect cannot be found.
    m_changed[kMove] = true;
    // The drag's own write must not later read as another window's change.
    NoteLeft();
}

void CEffectEditorModel::SetScale(const sgVec3& v) {
    if (pnEffect* effect = Effect()) effect->setScale(v);
    m_changed[kScale] = true;
    NoteLeft();
}

void CEffectEditorModel::SetRotate(float angle, const sgVec3& axis) {
    if (pnEffect* effect = Effect()) {
        effect->setRotAngle(angle);
        // A zero-length axis still sets the angle but keeps the effect's axis.
        if (sgLength(axis) > 0.0f) effect->setRotAxis(axis);
    }
    m_changed[kRotate] = true;
    NoteLeft();
}

void CEffectEditorModel::TakeSavedRotation(float& angle, sgVec3& axis) {
    angle = m_fSavedAngle;
    axis = m_savedAxis;
    // From here on, the current rotation and its flags become what a revert of the rotation group
    // restores.
    if (const pnEffect* effect = Effect()) {
        m_fSavedAngle = effect->getRotAngle();
        m_savedAxis = effect->getRotAxis();
        KeepFlags(kRotate);
    }
}

void CEffectEditorModel::Apply(const sgVec3& move, const sgVec3& scale, float angle, const sgVec3& axis,
                               const std::string* color) {
    pnEffect* effect = Effect();
    if (!effect) return;
    if (m_changed[kMove]) effect->setTrans(move);
    // Modes 1 and 2 write only the move group.
    if (m_nMode == 0) {
        if (m_changed[kScale]) effect->setScale(scale);
        if (m_changed[kRotate]) {
            effect->setRotAngle(angle);
            if (sgLength(axis) > 0.0f) effect->setRotAxis(axis);
        }
    }
    // Mode 2 never sets a colour, even when one is given.
    if (color && m_nMode != 2) effect->setColor(color->c_str());
    // The view hears of it next: what this editor wrote is its own.
    NoteLeft();
    if (m_pView) {
        m_pView->SetModified();
        // The modal editors' camera and light effects show in the view at once.
        if (m_nMode == 0) m_pView->OnEffectApplied();
        else m_pView->FrameContentChanged();
    }
    // What was applied is what Close keeps from now on.
    KeepCurrent();
    for (bool& c : m_changed) c = false;
}

void CEffectEditorModel::Close() {
    // Revert needs m_pView to find the scene, so it runs before the view pointer is cleared.
    Revert();
    CKelvanoView* view = m_pView;
    // Modal modes keep m_pView and so stay IsOpen; for them only the close handler runs.
    if (view && m_nMode == 0) {
        view->RemoveListener(this);
        m_pView = nullptr;
        view->OnEffectDialogClosed();
    }
    tellClosed(m_onClosed);
}

void CEffectEditorModel::SwapWithKept() {
    pnEffect* effect = m_bLoaded ? Effect() : nullptr;
    if (!effect) return;
    // The flags as they stand, before the setters below set them.
    int flags[4];
    // Captured first because setting a value changes the effect's flags.
    for (int i = 0; i < 4; ++i) flags[i] = effect->getFlag(kEffectFlags[i]);
    if (m_changed[kMove]) {
        const sgVec3 now = effect->getTrans();
        effect->setTrans(m_savedMove);
        m_savedMove = now;
    }
    if (m_changed[kScale]) {
        const sgVec3 now = effect->getScale();
        effect->setScale(m_savedScale);
        m_savedScale = now;
    }
    if (m_changed[kRotate]) {
        const float angle = effect->getRotAngle();
        const sgVec3 axis = effect->getRotAxis();
        effect->setRotAngle(m_fSavedAngle);
        effect->setRotAxis(m_savedAxis);
        m_fSavedAngle = angle;
        m_savedAxis = axis;
    }
    for (int g = kMove; g <= kRotate; ++g)
        if (m_changed[g]) PutBackFlags(g, flags);
}

void CEffectEditorModel::OnSceneWrite(bool writing) {
    // An Apply elsewhere is what the file gets; then the unapplied values go
    // out for the write and come back after it: the same exchange twice.
    if (writing) TakeOutsideChanges();
    SwapWithKept();
    // The swapped-in values count as this editor's own, so a frame change during the write does
    // not take them as outside changes.
    NoteLeft();
}

void CEffectEditorModel::OnViewChange(ViewChange change) {
    if (change == ViewChange::FrameChanged) TakeOutsideChanges();
    else Close();
}
