/*
 * Shows floating tips on reusable copies of a template. Show takes an entry from GetPooledObject,
 * activates it and starts a move and a fade; when they complete, the entry is deactivated and its
 * position, opacity and text are reset for the next use. Being inactive is what marks an entry as
 * free, so no separate list of used entries is kept.
 */
#include "game/app/tip_manager.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/core/console.h"
#include "engine/core/transform.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/ui.h"

namespace {

engine::Text* TextOf(const engine::SceneObject& obj) {
    return obj.GetComponentInChildren<engine::Text>(true);
}

}  // namespace

void TipManager::Init() {
    Singleton<TipManager>::Init();
    m_pooledObjects.clear();
    m_currentIndex = 0;
    // preObj is tested first so that an Init without a template stays silent; CanCopy would log an
    // error.
    if (!preObj || !CanCopy()) return;
    for (int i = 0; i < pooledAmount; ++i) {
        engine::Ref<engine::SceneObject> copy = NewCopy();
        // A failed copy ends the filling, leaving a smaller pool that GetPooledObject can still
        // grow.
        if (!copy) return;
        copy->SetActive(false);
        m_pooledObjects.push_back(copy);
    }
}

bool TipManager::CanCopy() const {
    if (!preObj) {
        engine::Console().Error("TipManager: no tip template (preObj) is set");
        return false;
    }
    if (TextOf(*preObj) == nullptr) {
        engine::Console().Error("TipManager: the tip template \"" + preObj->name() + "\" has no text");
        return false;
    }
    return true;
}

engine::Ref<engine::SceneObject> TipManager::NewCopy() {
    engine::Ref<engine::SceneObject> copy = engine::Instantiate(preObj);
    if (copy) SetObjParent(*copy);
    return copy;
}

// The pose is set again on each new copy from the template's local values, so tips start where the
// template stands.
void TipManager::SetObjParent(engine::SceneObject& myObj) const {
    engine::Transform& t = myObj.transform();
    engine::Transform* parent = preObj ? preObj->transform().parent() : nullptr;
    if (parent != nullptr) {
        const engine::Transform& source = preObj->transform();
        t.SetParent(parent, false);
        t.SetLocalPosition(source.localPosition());
        t.SetLocalRotation(source.localRotation());
        t.SetLocalScale(source.localScale());
    } else {
        t.SetLocalPosition(engine::Vector3(0, 0, 0));
        t.SetLocalRotation(engine::Quaternion::identity);
        t.SetLocalScale(engine::Vector3(1, 1, 1));
    }
}

engine::Ref<engine::SceneObject> TipManager::GetPooledObject() {
    // Copies go with their scene: forget them rather than hand out a dead one.
    const auto before = m_pooledObjects.size();
    std::erase_if(m_pooledObjects, [](const engine::Ref<engine::SceneObject>& o) { return !o; });
    // Erasing shifts the entries, so the old index may point past the end or at another entry.
    if (m_pooledObjects.size() != before) m_currentIndex = 0;
    const int count = static_cast<int>(m_pooledObjects.size());
    for (int i = 0; i < count; ++i) {
        // Searches round the ring from m_currentIndex: with 3 entries and index 2 the order is 2,
        // 0, 1. An empty pool skips the loop, so there is no modulo by zero.
        const int index = (m_currentIndex + i) % count;
        if (!m_pooledObjects[static_cast<std::size_t>(index)]->activeInHierarchy()) {
            m_currentIndex = (index + 1) % count;
            return m_pooledObjects[static_cast<std::size_t>(index)];
        }
    }
    // Reached when every entry is in use or the pool is empty; a locked pool then shows no tip.
    if (lockPoolSize) return nullptr;
    if (!CanCopy()) return nullptr;
    engine::Ref<engine::SceneObject> copy = NewCopy();
    if (copy) m_pooledObjects.push_back(copy);
    return copy;
}

void TipManager::Show(const std::string& str) {
    engine::Ref<engine::SceneObject> tip = GetPooledObject();
    if (!tip) return;
    // Activating claims the entry, so another Show during the animation passes over it.
    tip->SetActive(true);
    engine::Transform& t = tip->transform();
    // Taken before the tween starts, because the move is relative: a local y of 50 ends at 250
    // with the default yEndValue, and without the reset each reuse would start higher.
    const engine::Vector3 start = t.position();
    engine::Ref<engine::Transform> tipTransform = t;
    engine::tween::LocalMoveY(t, yEndValue, duration)
        .SetRelative()
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete([tipTransform, start] {
            // The object can be destroyed with its scene while the tween runs, so the reference is
            // tested before use.
            if (!tipTransform) return;
            tipTransform->object().SetActive(false);
            tipTransform->SetPosition(start);
        });
    engine::Text* text = TextOf(*tip);
    if (text == nullptr) return;  // the template's text checked when copied; a copy can still lose it
    text->SetText(str);
    const engine::Color colour = text->color();
    engine::Ref<engine::Text> textRef = *text;
    engine::tween::Fade(*text, 0.0f, duration)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete([textRef, colour] {
            if (!textRef) return;
            engine::Color opaque = colour;
            // Alpha is set to 1 whatever it was before, since the fade leaves it at 0 and the next
            // tip on this copy would be invisible.
            opaque.a = 1.0f;
            textRef->SetColor(opaque);
            textRef->SetText("");
        });
}
