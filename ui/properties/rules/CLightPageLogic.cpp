/*
 * Keeps the Light page in step with the scene. InitSceneLights binds up to kLightPreviewSlots
 * scene lights to slots. ShowLight copies the current light into the preview model and the control
 * values, and UpdateEnabling works out from these which controls are usable. In object mode the
 * handlers write straight to the pnLight and then call Changed to mark the scene modified and
 * redraw. In animation mode, moves and colour choices go through CreatePageEffect and become an
 * effect played on the light's event. ShownPosition decides where every marker stands, so Lock and
 * FollowFrame must run whenever the mode or the frame changes.
 */
#include "ui/properties/rules/CLightPageLogic.h"

#include "editor/CKelvanoAppState.h"
#include "editor/CKelvanoDoc.h"
#include "editor/CKelvanoView.h"
#include "editor/SceneLights.h"
#include "scene/pnEffect.h"
#include "scene/pnEvent.h"
#include "scene/pnLight.h"
#include "scene/pnMaterial.h"
#include "scene/pnScene.h"
#include "ui/properties/rules/ControlRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Limits of the distance slider position; ShowLight and OnPreviewDrop clamp the preview radius to
// them, so the slider never receives a position outside its range.
constexpr int kDistanceMin = 10, kDistanceMax = 2400;

// Formats a value with two decimals for the spot edit boxes, e.g. 3.14159 gives "3.14". The clamp
// bounds the text at "1000000000.00", well inside the 64-byte buffer.
std::string format2(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::clamp(value, -1e9f, 1e9f));
    return text;
}

// A cutoff of 0 or less, or of 180 or more, is no spot.
bool spotOff(float cutoff) { return cutoff <= 0.0f || cutoff >= 180.0f; }

}  // namespace

// Both are needed: handlers write lights in the scene, and CreatePageEffect also records uses in
// the document.
bool PageHasScene(const CKelvanoView* view) { return view && view->GetScene() && view->GetDocument(); }

std::string CreatePageEffect(CKelvanoView& view, const std::string& eventName, const char* base, const sgVec3* move,
                             const std::string& color, bool shorter) {
    pnScene* scene = view.GetScene();
    CKelvanoDoc* doc = view.GetDocument();
    if (!scene || !doc) return std::string();
    // 0: the view has told the user why (no such event, or the time line is
    // taken here).
    int length = view.GetFreeEffectLength(eventName);
    pnEvent* event = scene->findEvent(eventName.c_str());
    // A free length of 0 or less, or no event with that name, makes no effect, and the caller gets
    // an empty name.
    if (length <= 0 || !event) return std::string();
    // Example: a free length of 5, shorter set and an event with no plays gives a 4-frame play. A
    // free length of 1 is never cut to 0.
    if (shorter && event->getNumPlays() == 0 && length > 1) --length;
    const std::string name = view.MakeNumberedEffectName(base);
    if (name.empty()) return std::string();
    // The effect is deleted here only when addEffect refuses it. After success the pointer is left
    // with the scene.
    auto* effect = new pnEffect;
    effect->setName(name.c_str());
    if (move) effect->setTrans(*move);
    else effect->setColor(color.c_str());
    if (!scene->addEffect(effect)) {
        delete effect;
        return std::string();
    }
    // The play spans start to start + length, e.g. frame 20 with length 5 plays 20 to 25, and the
    // view then stands on frame 25.
    const int start = view.m_nCurrentFrame;
    event->addPlay(name.c_str(), start, start + length, 1);
    // The document records one use of the new effect's name.
    doc->m_effectUses.emplace_back(name, 1);
    CFrameRelays* frame = view.Frame();
    // Only translation effects join the Effect List, and only when the view has a frame.
    if (move && frame) frame->AddEffectListName(name);
    view.SetCurrentFrame(start + length);
    view.RefreshAnimationBars(eventName, name);
    // The view goes to the frame the Frame box shows.
    view.Redraw();
    // The effect makes no undo step, but the scene has changed.
    view.SetModified();
    return name;
}

// The preview's scale runs ten distance scales either side. Each slot starts at its fixed position
// from kLightSlotPositions and switched on, until InitSceneLights sets the on states from the
// scene.
CLightPageLogic::CLightPageLogic() {
    m_preview.SetScale(kDistanceScale, -10 * kDistanceScale, 10 * kDistanceScale);
    for (int i = 0; i < kLightPreviewSlots; ++i) {
        const sgVec3& p = kLightSlotPositions[i];
        m_preview.SetLightPosition(i, p[0], p[1], p[2]);
        m_preview.m_slots[i].on = 1;
    }
}

// Out-of-range slots, including the -1 meaning no current light, give null, so callers may pass
// m_nCurrent unchecked.
pnLight* CLightPageLogic::Light(int slot) const {
    return slot >= 0 && slot < kLightPreviewSlots ? m_lights[slot] : nullptr;
}

pnLight* CLightPageLogic::CurrentLight() const { return PageHasScene(CurrentView()) ? Light(m_nCurrent) : nullptr; }

sgVec3 CLightPageLogic::ShownPosition(int slot) const {
    const pnLight* light = Light(slot);
    if (!light) return sgVec3(0, 0, 0);
    const CKelvanoView* view = CurrentView();
    // In object mode, or without a scene, the stored position is shown unchanged.
    if (!m_bAnimation || !PageHasScene(view)) return light->getPosition();
    const pnScene* scene = view->GetScene();
    // The event looked up carries the light's own name; its played translation up to the current
    // frame is added to the stored position.
    return light->getPosition() +
           scene->getPlayedTranslation(scene->findEvent(light->getName().c_str()), view->m_nCurrentFrame);
}

void CLightPageLogic::Changed() const {
    CKelvanoView* view = CurrentView();
    if (!PageHasScene(view)) return;
    view->SetModified();
    view->Redraw();
}

// ::InitSceneLights returns the slot later passed to ShowLight, or a negative value when no light
// is to be shown.
void CLightPageLogic::InitSceneLights(int keep) {
    CKelvanoView* view = CurrentView();
    if (!PageHasScene(view)) return;
    pnScene& scene = *view->GetScene();
    const int first = ::InitSceneLights(scene, keep, view->GetHost());
    for (int i = 0; i < kLightPreviewSlots; ++i) {
        pnLight* light = scene.getLight(i);
        m_lights[i] = light;
        CLightPreviewModel::Slot& s = m_preview.m_slots[i];
        s.on = light && light->getOn();
        m_controls.check[i] = s.on;
        m_controls.radioEnabled[i] = s.on;
        // An empty slot keeps its earlier preview position; only its on state, check and radio are
        // cleared.
        if (!light) continue;
        const sgVec3 p = ShownPosition(i);
        m_preview.SetLightPosition(i, p[0], p[1], p[2]);
        s.positional = light->isPositional();
    }
    // Cleared before ShowColours, so that no slot writes the swatch while the colours are
    // refreshed; ShowLight then sets the current slot.
    m_nCurrent = -1;
    for (int i = 0; i < kLightPreviewSlots; ++i) ShowColours(i);
    if (first >= 0) {
        ShowLight(first);
    } else {
        // With no light to show, the swatch returns to the default also used by LightPageControls.
        m_controls.swatch = 0xCCCCCC;
        UpdateEnabling();
    }
}

void CLightPageLogic::ShowColours(int slot) {
    CKelvanoView* view = CurrentView();
    const pnLight* light = Light(slot);
    const pnMaterial* material = PageHasScene(view) && light && light->hasMaterial()
                                     ? view->GetScene()->findMaterial(light->getMaterial().c_str())
                                     : nullptr;
    CLightPreviewModel::Slot& s = m_preview.m_slots[slot];
    // The four preview arrays, in the same order as the material getters below, so index c pairs
    // them up.
    float* targets[4] = {s.ambient, s.diffuse, s.specular, s.emission};
    if (material) {
        const sgVec3 colours[4] = {material->getAmbient(), material->getDiffuse(), material->getSpecular(),
                                   material->getEmission()};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < 3; ++i) targets[c][i] = colours[c][i];
        s.shininess = material->getShininess();
    } else {
        // Without a material (or with a name the scene lacks) the light has
        // no colour: the preview's own white light, not the last one shown.
        const CLightPreviewModel::Slot white{};
        const float* none[4] = {white.ambient, white.diffuse, white.specular, white.emission};
        for (int c = 0; c < 4; ++c) std::copy_n(none[c], 3, targets[c]);
        s.shininess = white.shininess;
    }
    // Only the current slot drives the swatch.
    if (slot != m_nCurrent) return;
    if (!material) {
        m_controls.swatch = 0xCCCCCC;
        return;
    }
    const sgVec3 d = material->getDiffuse();
    // Each channel is clamped to 0..1 and rounded to 0..255, e.g. 0.5 gives 128. Red goes in the
    // low byte, then green, then blue.
    auto byte = [](float v) { return static_cast<unsigned long>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    m_controls.swatch = byte(d[0]) | (byte(d[1]) << 8) | (byte(d[2]) << 16);
}

void CLightPageLogic::ShowLight(int index) {
    pnLight* light = Light(index);
    // A slot without a light leaves the current slot as it was.
    if (!light) return;
    m_nCurrent = index;
    m_preview.m_nCurrent = index;
    CLightPreviewModel::Slot& s = m_preview.m_slots[index];
    s.on = light->getOn();
    m_controls.check[index] = s.on;
    m_controls.radioEnabled[index] = s.on;
    m_controls.radio = index;
    const sgVec3 p = ShownPosition(index);
    m_preview.SetLightPosition(index, p[0], p[1], p[2]);
    ShowColours(index);
    // Intensity 0.75 gives slider position 75; values outside 0..1 are clamped first.
    m_controls.intensity = static_cast<int>(std::lround(std::clamp(light->getIntensity(), 0.0f, 1.0f) * 100.0f));
    // A light far away (a position from a file) may give an infinite radius.
    m_controls.distance =
        std::clamp(ClampedInt(m_preview.GetLightSpherical(index).m_radius), kDistanceMin, kDistanceMax);
    const sgVec2 cone = light->getSpotCone();
    s.exponent = cone[0];
    // Any cutoff that counts as no spot is kept in the preview as 180, the value OnSpotOff writes.
    s.cutoff = spotOff(cone[1]) ? 180.0f : cone[1];
    s.positional = light->isPositional();
    const sgVec3 direction = light->getSpotDirection();
    for (int i = 0; i < 3; ++i) s.direction[i] = direction[i];
    m_controls.exponent = format2(cone[0]);
    // Any cutoff above 90, such as the 180 of no spot, shows "30.00" in the box; a cutoff of 45
    // shows "45.00".
    m_controls.cutoff = s.cutoff > 90.0f ? "30.00" : format2(s.cutoff);
    m_controls.directionX = format2(direction[0]);
    m_controls.directionY = format2(direction[1]);
    m_controls.directionZ = format2(direction[2]);
    m_controls.spotOff = spotOff(cone[1]) ? 1 : 0;
    m_controls.positional = s.positional;
    // Runs last because it reads the spotOff value set just above.
    UpdateEnabling();
}

// A current light that is absent or off disables the colour, intensity and kind controls, and the
// distance slider.
void CLightPageLogic::UpdateEnabling() {
    LightPageControls& c = m_controls;
    const pnLight* light = Light(m_nCurrent);
    const bool lit = light && light->getOn();
    const bool positional = lit && light->isPositional();
    c.lightButtonsEnabled = !m_bAnimation;
    c.intensityEnabled = !m_bAnimation && lit;
    c.kindEnabled = !m_bAnimation && lit;
    // A directional light has no distance or cone; in animation mode the
    // distance still moves the light (making an effect).
    c.distanceEnabled = lit && (m_bAnimation || positional);
    // lit is not tested here because positional already requires it.
    c.spotRadiosEnabled = !m_bAnimation && positional;
    c.spotEditsEnabled = c.spotRadiosEnabled && !c.spotOff;
    c.colorEnabled = lit;
}

void CLightPageLogic::Lock(bool animation) {
    m_bAnimation = animation;
    // Moves made as effects never reached the lights: object mode shows them
    // as they are, animation mode where the current frame has them.
    for (int i = 0; i < kLightPreviewSlots; ++i) {
        const pnLight* light = m_lights[i];
        // Lights that are off or missing keep their markers where they stand.
        if (!light || !light->getOn() || !PageHasScene(CurrentView())) continue;
        const sgVec3 p = ShownPosition(i);
        m_preview.SetLightPosition(i, p[0], p[1], p[2]);
    }
    // Refreshes the current light's controls for the new mode. UpdateEnabling still runs when
    // there is no current light.
    if (Light(m_nCurrent)) ShowLight(m_nCurrent);
    UpdateEnabling();
}

void CLightPageLogic::FollowFrame() {
    if (!m_bAnimation || !PageHasScene(CurrentView())) return;
    for (int i = 0; i < kLightPreviewSlots; ++i) {
        // Unlike Lock, this also moves the markers of lights that are off.
        if (!m_lights[i]) continue;
        const sgVec3 p = ShownPosition(i);
        m_preview.SetLightPosition(i, p[0], p[1], p[2]);
    }
    if (Light(m_nCurrent)) ShowLight(m_nCurrent);
}

void CLightPageLogic::OnLightButton(int slot, bool on) {
    pnLight* light = Light(slot);
    if (!light || !PageHasScene(CurrentView())) return;
    light->setOn(on ? 1 : 0);
    m_preview.m_slots[slot].on = on;
    m_controls.check[slot] = on;
    m_controls.radioEnabled[slot] = on;
    if (on) {
        ShowLight(slot);
    } else if (slot == m_nCurrent || m_nCurrent < 0) {
        int next = -1;
        for (int i = 0; i < kLightPreviewSlots && next < 0; ++i)
            if (i != slot && m_lights[i] && m_lights[i]->getOn()) next = i;
        if (next >= 0) {
            ShowLight(next);
        } else {
            m_nCurrent = -1;
            m_preview.m_nCurrent = -1;
            UpdateEnabling();
        }
    }
    Changed();
}

void CLightPageLogic::OnLightRadio(int slot) {
    // Only a light that is on can become current, matching radios that are enabled only for lights
    // that are on.
    if (!PageHasScene(CurrentView()) || !Light(slot) || !Light(slot)->getOn()) return;
    ShowLight(slot);
}

void CLightPageLogic::MoveCurrent(bool byDistance) {
    CKelvanoView* view = CurrentView();
    pnLight* light = CurrentLight();
    if (!light) return;
    float x = 0, y = 0, z = 0;
    // The preview marker already holds the new position, whether it came from a drag or from the
    // distance slider.
    m_preview.GetLightPosition(m_nCurrent, x, y, z);
    const sgVec3 now(x, y, z);
    if (m_bAnimation) {
        // From where the view shows the light, whatever the marker showed.
        const sgVec3 move = now - ShownPosition(m_nCurrent);
        // byDistance asks for a play one frame shorter when the light's event has no play yet.
        CreatePageEffect(*view, light->getName(), "litEffect", &move, std::string(), byDistance);
        // At the end of the new play, or where it stood when none was made.
        FollowFrame();
    } else {
        light->setPosition(now);
        // Marks the scene modified directly; the redraw below covers both modes.
        view->SetModified();
    }
    view->Redraw();
}

void CLightPageLogic::OnDistance(int position, bool end) {
    pnLight* light = CurrentLight();
    if (!light) return;
    CSphericalCoord p = m_preview.GetLightSpherical(m_nCurrent);
    // Turns the slider position into a preview radius: position times Scale over kDistanceScale,
    // e.g. 600 at a Scale of 150 gives 300.
    p.m_radius = float(position) * m_preview.Scale() / kDistanceScale;
    m_preview.SetLightSpherical(m_nCurrent, p);
    m_controls.distance = position;
    // In object mode the light follows the slider during the drag; in animation mode only the
    // marker moves until end.
    if (!m_bAnimation) {
        float x = 0, y = 0, z = 0;
        m_preview.GetLightPosition(m_nCurrent, x, y, z);
        light->setPosition(x, y, z);
        Changed();
    }
    // A completed move in animation mode makes the effect; in object mode MoveCurrent writes the
    // same position again.
    if (end) MoveCurrent(true);
}

void CLightPageLogic::OnIntensity(int position) {
    pnLight* light = CurrentLight();
    if (!light) return;
    // Slider position 75 sets intensity 0.75.
    light->setIntensity(float(position) * 0.01f);
    m_controls.intensity = position;
    Changed();
}

void CLightPageLogic::OnSpotOn(const std::string& cutoffText) {
    pnLight* light = CurrentLight();
    if (!light) return;
    // Parsed text is clamped, so the light gets a cutoff from 0 to 90.
    const float cutoff = std::clamp(static_cast<float>(ParseRangedFloat(cutoffText)), 0.0f, 90.0f);
    light->setSpotCutoff(cutoff);
    m_preview.m_slots[m_nCurrent].cutoff = cutoff;
    m_controls.spotOff = 0;
    UpdateEnabling();
    Changed();
}

void CLightPageLogic::OnSpotOff() {
    pnLight* light = CurrentLight();
    if (!light) return;
    // 180 is a cutoff that spotOff treats as no spot.
    light->setSpotCutoff(180.0f);
    m_preview.m_slots[m_nCurrent].cutoff = 180.0f;
    m_controls.spotOff = 1;
    UpdateEnabling();
    Changed();
}

void CLightPageLogic::OnDirectional() {
    // The control takes the clicked kind even when there is no current light.
    m_controls.positional = 0;
    if (pnLight* light = CurrentLight()) {
        light->setPositional(0);
        m_preview.m_slots[m_nCurrent].positional = 0;
        Changed();
    }
    UpdateEnabling();
}

void CLightPageLogic::OnPositional() {
    m_controls.positional = 1;
    if (pnLight* light = CurrentLight()) {
        light->setPositional(1);
        m_preview.m_slots[m_nCurrent].positional = 1;
        Changed();
    }
    UpdateEnabling();
}

void CLightPageLogic::OnNumCommit(Field field, const std::string& text) {
    pnLight* light = CurrentLight();
    if (!light) return;
    // The exponent and the cutoff hold a number beyond their range at it.
    const bool ranged = field == EXPONENT || field == CUTOFF;
    // The direction fields take the text's leading number as it stands.
    float value = static_cast<float>(ranged ? ParseRangedFloat(text) : ParseLeadingFloat(text));
    CLightPreviewModel::Slot& s = m_preview.m_slots[m_nCurrent];
    switch (field) {
    case EXPONENT:
        // An exponent of 200 is stored as 128, and the box shows "128.00".
        value = std::clamp(value, 1.0f, 128.0f);
        light->setSpotExponent(value);
        s.exponent = value;
        m_controls.exponent = format2(value);
        break;
    case CUTOFF:
        value = std::clamp(value, 0.0f, 90.0f);
        light->setSpotCutoff(value);
        s.cutoff = value;
        m_controls.cutoff = format2(value);
        break;
    case DIRECTION_X:
    case DIRECTION_Y:
    case DIRECTION_Z: {
        // Relies on the enum listing the direction fields in X, Y, Z order, so DIRECTION_Z gives
        // axis 2.
        const int axis = field - DIRECTION_X;
        if (axis == 0) light->setSpotDirectionX(value);
        else if (axis == 1) light->setSpotDirectionY(value);
        else light->setSpotDirectionZ(value);
        s.direction[axis] = value;
        std::string* texts[3] = {&m_controls.directionX, &m_controls.directionY, &m_controls.directionZ};
        *texts[axis] = format2(value);
        break;
    }
    }
    Changed();
}

std::string CLightPageLogic::CurrentMaterial() const {
    const pnLight* light = Light(m_nCurrent);
    return light ? light->getMaterial() : std::string();
}

void CLightPageLogic::OnMaterialChosen(int materialIndex) {
    pnLight* light = CurrentLight();
    if (!light) return;
    CKelvanoView* view = CurrentView();
    // CurrentLight has already checked the view and its scene, so both are used unchecked here.
    const pnMaterial* material = view->GetScene()->getMaterial(materialIndex);
    if (!material) return;
    // In animation mode the light keeps its material. The choice becomes a colour effect naming
    // the material, and the preview colours stay as they were.
    if (m_bAnimation) {
        CreatePageEffect(*view, light->getName(), "litEffect", nullptr, material->getName(), false);
        return;
    }
    light->setMaterial(material->getName().c_str());
    ShowColours(m_nCurrent);
    Changed();
}

void CLightPageLogic::OnMaterialModified(int materialIndex) {
    if (!CurrentLight()) return;
    const pnMaterial* material = CurrentView()->GetScene()->getMaterial(materialIndex);
    // Recolours every slot whose light names the modified material. Nothing happens without a
    // current light.
    for (int i = 0; material && i < kLightPreviewSlots; ++i)
        if (Light(i) && Light(i)->getMaterial() == material->getName()) ShowColours(i);
}

void CLightPageLogic::Reload() {
    for (int i = 0; i < kLightPreviewSlots; ++i) ShowColours(i);
    if (Light(m_nCurrent)) ShowLight(m_nCurrent);
}

void CLightPageLogic::OnPreviewDrop() {
    if (!CurrentLight()) return;
    // The distance slider follows the dropped marker's radius, clamped to the slider range, before
    // the move is committed without a shorter play.
    m_controls.distance =
        std::clamp(ClampedInt(m_preview.GetLightSpherical(m_nCurrent).m_radius), kDistanceMin, kDistanceMax);
    MoveCurrent(false);
}
