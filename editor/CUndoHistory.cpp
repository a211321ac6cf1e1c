/*
 * Records and replays the editor's undo steps. A snapshot copies either an object with its showing
 * event and named text styles, or an event's parent links, and renders all it holds as text.
 * Comparing those texts shows whether a step changed anything. The history keeps a vector of steps
 * and a current index: Push drops the redo tail and trims the oldest steps, and Undo and Redo only
 * move the index and hand back snapshots. Every removal of steps goes through Discard, which frees
 * out-of-scene materials that no remaining step names.
 */
#include "editor/CUndoHistory.h"

#include "charts/pnChart.h"
#include "charts/pnChartRead.h"
#include "charts/pnObjectMaker.h"
#include "scene/pnBackground.h"
#include "scene/pnEvent.h"
#include "scene/pnMaterial.h"
#include "scene/pnScene.h"
#include "scene/pnStringProperty.h"
#include "scene/pnViewpoint.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

// A redo applies the recorded kind as it is. An undo swaps creation with deletion and material add
// with material delete: undoing UNDO_CREATE (0) applies UNDO_DELETE (2), and any other kind
// applies unchanged.
int UndoApplyKind(int kind, bool undo) {
    if (!undo) return kind;
    switch (kind) {
    case UNDO_CREATE: return UNDO_DELETE;
    case UNDO_DELETE: return UNDO_CREATE;
    case UNDO_MATERIAL_ADD: return UNDO_MATERIAL_DELETE;
    case UNDO_MATERIAL_DELETE: return UNDO_MATERIAL_ADD;
    default: return kind;
    }
}

// ---- snapshots ----

CUndoSnapshot::CUndoSnapshot() = default;
CUndoSnapshot::~CUndoSnapshot() = default;

pnEvent* FindShowingEvent(const pnScene* scene, const pnObject* object) {
    if (!scene || !object) return nullptr;
    const std::string& name = object->getName();
    // An event named after the object wins. Only when there is none is the list scanned for the
    // first event whose first object name matches.
    if (pnEvent* named = scene->findEvent(name.c_str())) return named;
    for (int i = 0; i < scene->getNumEvents(); ++i) {
        pnEvent* event = scene->getEvent(i);
        if (event->getNumObjectNames() > 0 && name == event->getObjectName(0)) return event;
    }
    return nullptr;
}

std::unique_ptr<pnStringProperty> CopyStringStyle(const pnScene* scene, const std::string& name) {
    // Nothing is looked up when the scene is null or the name is empty, so a null result covers
    // both cases as well as a missing style.
    const pnStringProperty* style = scene && !name.empty() ? scene->findStringProperty(name.c_str()) : nullptr;
    if (!style) return nullptr;
    auto copy = std::make_unique<pnStringProperty>();
    copy->copy(style);
    return copy;
}

void CStyleCopy::Take(const pnScene* scene, const std::string& name) {
    style = CopyStringStyle(scene, name);
    // The index is found by a second lookup by name and stays -1 whenever no style was copied.
    index = style ? scene->indexOfStringProperty(scene->findStringProperty(name.c_str())) : -1;
}

void CUndoSnapshot::TakeObject(pnObject* live, const pnScene* scene) {
    m_pLiveObject = live;
    // When pnMakeObject yields null for the type, the object copy stays null, but the event,
    // styles and list places are still taken.
    m_pObjectCopy = live ? pnMakeObject(live->getTypeName()) : nullptr;
    if (m_pObjectCopy) m_pObjectCopy->copy(live);
    // Every field TakeObject fills is reset first, so retaking a snapshot keeps nothing from the
    // previous object.
    m_pEventCopy.reset();
    m_labelStyle = CStyleCopy();
    m_dataStyle = CStyleCopy();
    m_ownStyle = CStyleCopy();
    m_nObjectIndex = m_nEventIndex = -1;
    if (!live || !scene) return;
    m_nObjectIndex = scene->indexOfObject(live);
    if (const pnEvent* event = FindShowingEvent(scene, live)) {
        m_nEventIndex = scene->indexOfEvent(event);
        m_pEventCopy = std::make_unique<pnEvent>();
        // The whole event, parent and child names included: recreating the
        // object hangs it and its children back where they were.
        m_pEventCopy->copy(event);
        m_pEventCopy->setName(event->getName().c_str());
        m_pEventCopy->setScene(nullptr);
    }
    if (const pnChart* chart = pnKindCast<pnChart>(live)) {
        m_labelStyle.Take(scene, chart->getLabelStringName());
        m_dataStyle.Take(scene, chart->getDataStringName());
    } else if (const char* style = live->getStringPropertyName()) {
        m_ownStyle.Take(scene, style);
    }
}

void CUndoSnapshot::TakeEventParent(const pnEvent* event, const pnScene* scene) {
    m_strEvent = event ? event->getName() : std::string();
    // The parent name stays empty for an event without a parent. m_nChildIndex stays -1 when the
    // parent is not found or does not list the event. If the name appears twice among the
    // children, the last match wins.
    m_strParent = event && event->getHasParent() ? event->getParent() : std::string();
    m_nChildIndex = -1;
    const pnEvent* parent = scene && !m_strParent.empty() ? scene->findEvent(m_strParent.c_str()) : nullptr;
    for (int i = 0; parent && i < parent->getNumChildNames(); ++i)
        if (m_strEvent == parent->getChildName(i)) m_nChildIndex = i;
}

std::string CUndoSnapshot::ObjectName() const { return m_pObjectCopy ? m_pObjectCopy->getName() : std::string(); }

std::string CUndoSnapshot::Text() const {
    char* buffer = nullptr;
    size_t size = 0;
    // open_memstream gathers all the writers emit into a heap buffer. If it fails the text is
    // empty, so two such snapshots compare equal.
    FILE* f = open_memstream(&buffer, &size);
    if (!f) return std::string();
    if (m_pObjectCopy) m_pObjectCopy->write(f, 0);
    if (m_pEventCopy && m_pEventCopy->getNumObjectNames() > 0) {
        m_pEventCopy->write(f);
    } else if (m_pEventCopy) {
        // An event without objects is written (and compared) as showing the
        // object, without the writer's warning.
        pnEvent shown;
        shown.copy(m_pEventCopy.get());
        shown.setName(m_pEventCopy->getName().c_str());
        shown.addObjectName(ObjectName().empty() ? "?" : ObjectName().c_str());
        shown.setScene(nullptr);
        shown.write(f);
    }
    for (const CStyleCopy* s : {&m_labelStyle, &m_dataStyle, &m_ownStyle})
        if (s->style) {
            s->style->write(f);
            std::fprintf(f, "at %d\n", s->index);
        }
    if (m_pBackgroundCopy) m_pBackgroundCopy->write(f, 0);
    if (m_pMaterialCopy) m_pMaterialCopy->write(f);
    if (m_pViewpointCopy) m_pViewpointCopy->write(f);
    // The list places belong to the text, so an object moved to another place in the scene's list
    // reads as changed even with equal contents.
    std::fprintf(f, "object %d event %d material %d\n", m_nObjectIndex, m_nEventIndex, m_nMaterialIndex);
    std::fprintf(f, "event \"%s\" parent \"%s\" at %d\n", m_strEvent.c_str(), m_strParent.c_str(), m_nChildIndex);
    // Buffer and size hold the full output only after fclose, and the buffer must be released with
    // free.
    std::fclose(f);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

CUndoStep::CUndoStep() : m_pBefore(std::make_unique<CUndoSnapshot>()), m_pAfter(std::make_unique<CUndoSnapshot>()) {}
CUndoStep::~CUndoStep() = default;

bool CUndoStep::ChangesScene() const {
    // A step made of parts changes the scene when any part does; its own snapshots are not
    // consulted.
    if (!m_parts.empty())
        return std::any_of(m_parts.begin(), m_parts.end(), [](const auto& part) { return part->ChangesScene(); });
    switch (m_nKind) {
    case UNDO_CREATE:
    case UNDO_DELETE:
    case UNDO_MATERIAL_ADD:
    case UNDO_MATERIAL_DELETE: return true;
    // Other kinds compare the whole text. A change that moved an object and moved it back reads
    // the same before and after, so it counts as no change.
    default: return m_pBefore->Text() != m_pAfter->Text();
    }
}

// ---- the history ----

CUndoHistory::CUndoHistory(std::function<bool(const pnMaterial*)> inScene) : m_inScene(std::move(inScene)) {}

// Clearing through Discard lets the destructor free out-of-scene materials that the steps still
// name.
CUndoHistory::~CUndoHistory() { Clear(); }

namespace {
// The materials a step and its parts name.
void collectMaterials(const CUndoStep& step, std::set<pnMaterial*>& materials) {
    for (const CUndoSnapshot* s : {step.m_pBefore.get(), step.m_pAfter.get()})
        if (s->m_pLiveMaterial) materials.insert(s->m_pLiveMaterial);
    // Parts are walked recursively, so materials named by nested steps are gathered too.
    for (const auto& part : step.m_parts) collectMaterials(*part, materials);
}

bool namesMaterial(const CUndoStep& step, const pnMaterial* material) {
    if (step.m_pBefore->m_pLiveMaterial == material || step.m_pAfter->m_pLiveMaterial == material) return true;
    return std::any_of(step.m_parts.begin(), step.m_parts.end(),
                       [material](const auto& part) { return namesMaterial(*part, material); });
}
}  // namespace

bool CUndoHistory::Refers(const pnMaterial* material) const {
    return std::any_of(m_steps.begin(), m_steps.end(),
                       [material](const auto& step) { return step && namesMaterial(*step, material); });
}

// The range is clamped to the existing steps; an empty or inverted range does nothing.
void CUndoHistory::Discard(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, GetCount());
    if (first >= last) return;
    std::set<pnMaterial*> materials;
    for (int i = first; i < last; ++i) collectMaterials(*m_steps[i], materials);
    // Materials are gathered before the erase. Each is then freed only if no remaining step names
    // it, a callback was given, and the callback reports it out of the scene. Without a callback
    // nothing is freed.
    m_steps.erase(m_steps.begin() + first, m_steps.begin() + last);
    // A material out of the scene that no remaining step can bring back is
    // nobody's any more.
    for (pnMaterial* m : materials)
        if (!Refers(m) && m_inScene && !m_inScene(m)) delete m;
}

CUndoStep* CUndoHistory::Push(std::unique_ptr<CUndoStep> step) {
    if (!step) return nullptr;
    // Everything after the current step goes first: with 5 steps and current 2, steps 3 and 4 are
    // dropped.
    Discard(m_nCurrent + 1, GetCount());
    // With 11 steps standing, Discard(0, 1) drops the oldest, so 11 stand after the push. The
    // stale index is reset two lines below.
    if (GetCount() >= kMaxSteps) Discard(0, GetCount() - kMaxSteps + 1);
    m_steps.push_back(std::move(step));
    m_nCurrent = GetCount() - 1;
    return m_steps.back().get();
}

void CUndoHistory::DropCurrent() {
    // Only a current step that is the last in the history can be dropped.
    if (!CanUndo() || CanRedo()) return;
    Discard(m_nCurrent, m_nCurrent + 1);
    --m_nCurrent;
}

CUndoStep* CUndoHistory::Current() const {
    return m_nCurrent >= 0 && m_nCurrent < GetCount() ? m_steps[m_nCurrent].get() : nullptr;
}

CUndoSnapshot* CUndoHistory::Undo(int& kind, CUndoSnapshot** other) {
    if (!CanUndo()) return nullptr;
    CUndoStep* step = m_steps[m_nCurrent].get();
    // The index moves back, but the step stays in the history for a later Redo.
    --m_nCurrent;
    kind = step->m_nKind;
    if (other) *other = step->m_pAfter.get();
    return step->m_pBefore.get();
}

CUndoStep* CUndoHistory::UndoStep() {
    if (!CanUndo()) return nullptr;
    // The step at the current index is returned, and the index then points at the step before it.
    return m_steps[m_nCurrent--].get();
}

CUndoStep* CUndoHistory::RedoStep() {
    if (!CanRedo()) return nullptr;
    // The index moves to the next step, and that step is returned.
    return m_steps[++m_nCurrent].get();
}

CUndoSnapshot* CUndoHistory::Redo(int& kind, CUndoSnapshot** other) {
    if (!CanRedo()) return nullptr;
    ++m_nCurrent;
    CUndoStep* step = m_steps[m_nCurrent].get();
    kind = step->m_nKind;
    if (other) *other = step->m_pBefore.get();
    // This mirrors Undo: the after snapshot is returned and other gets the before snapshot.
    return step->m_pAfter.get();
}

void CUndoHistory::Clear() {
    Discard(0, GetCount());
    // Discard leaves the index untouched, so it is reset here to mean nothing is done.
    m_nCurrent = -1;
}
