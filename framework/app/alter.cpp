/*
 * Awake turns the template's fixed child paths into references; Bind then fills the texts and puts
 * both buttons through the same steps in BindButton. Bind has to come after Awake, because it
 * skips a reference that is still empty without a message. Each button keeps its own token, which
 * ties it to the listener of the latest Bind.
 */
#include "framework/app/alter.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

template <class T>
engine::Ref<T> Alter::FindChild(const char* path) {
    engine::Transform* child = transform().Find(path);
    T* found = child != nullptr ? child->object().template GetComponent<T>() : nullptr;
    // Two failures end here: a wrong path leaves child null, while a child without a T leaves only
    // found null. The message uses child to tell them apart.
    if (found == nullptr)
        engine::Console().Error(fmt::format("Alter '{}': no {} at '{}'", object().name(),
                                            child == nullptr ? "child" : "component", path));
    return engine::Ref<T>(found);
}

void Alter::Awake() {
    m_trans = &transform();
    m_btnSure = FindChild<engine::Button>(kBtnSurePath);
    m_txtSure = FindChild<engine::Text>(kTxtSurePath);
    m_btnCancel = FindChild<engine::Button>(kBtnCancelPath);
    m_txtCancel = FindChild<engine::Text>(kTxtCancelPath);
    m_txtTitle = FindChild<engine::Text>(kTxtTitlePath);
    m_txtCtx = FindChild<engine::Text>(kTxtContentPath);
}

void Alter::Bind(const std::string& title, const std::string& ctx, std::function<void()> sure,
                 std::function<void()> cancel, const std::string& txtSure, const std::string& txtCancel) {
    if (m_txtTitle) m_txtTitle->SetText(title);
    if (m_txtCtx) m_txtCtx->SetText(ctx);
    BindButton(m_btnSure, m_txtSure, sureToken_, std::move(sure), txtSure);
    BindButton(m_btnCancel, m_txtCancel, cancelToken_, std::move(cancel), txtCancel);
}

void Alter::BindButton(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Text>& label,
                       engine::CallbackToken& token, std::function<void()> action, const std::string& text) {
    if (!button) return;
    button->onClick.Remove(token);
    // Cleared at once, so the early return below does not keep the token of a removed listener.
    token = {};
    if (!action) {
        button->object().SetActive(false);
        return;
    }
    if (label) label->SetText(text);
    // An earlier Bind without a callback may have hidden this button.
    button->object().SetActive(true);
    const engine::Ref<Alter> self(this);
    token = button->onClick.Add([self, action = std::move(action)] {
        action();
        // The action runs first and may itself get the dialog destroyed, so the handle is tested
        // again before closing.
        if (self) self->Close();
    });
}

void Alter::Close() {
    engine::Destroy(object());
}
