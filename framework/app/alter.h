#pragma once
// Alter: the alert dialog component on the "alertView" template: a title, a message and up to two buttons.
// A press calls that button's callback, then closes the dialog (its object is destroyed at the frame's
// end). A button without a callback is hidden.
//
//   alter.Bind("Quit?", "Progress is saved.", [] { Quit(); }, nullptr, "OK", "");
//
// Bind replaces the click listeners an earlier Bind set, so a press never calls two callbacks. A child the
// template lacks is reported once when the dialog wakes and left out.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"

class Alter : public engine::Component {
  public:
    static constexpr const char* kBtnSurePath = "goBg/horizontal/btnSure";
    static constexpr const char* kTxtSurePath = "goBg/horizontal/btnSure/sureText";
    static constexpr const char* kBtnCancelPath = "goBg/horizontal/btnCancel";
    static constexpr const char* kTxtCancelPath = "goBg/horizontal/btnCancel/cancelText";
    static constexpr const char* kTxtTitlePath = "goBg/txtTitle";
    static constexpr const char* kTxtContentPath = "goBg/txtContent";

    std::function<void()> m_actionSure;    // not used
    std::function<void()> m_actionCancel;  // not used
    engine::Ref<engine::Text> m_txtSure;
    engine::Ref<engine::Text> m_txtCancel;
    engine::Ref<engine::Button> m_btnSure;
    engine::Ref<engine::Button> m_btnCancel;
    engine::Ref<engine::Transform> m_trans;
    engine::Ref<engine::Text> m_txtTitle;
    engine::Ref<engine::Text> m_txtCtx;

    void Awake() override;
    // An empty callback means "not given".
    void Bind(const std::string& title, const std::string& ctx, std::function<void()> sure,
              std::function<void()> cancel, const std::string& txtSure, const std::string& txtCancel);
    void Close();

  private:
    template <class T>
    engine::Ref<T> FindChild(const char* path);
    void BindButton(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Text>& label,
                    engine::CallbackToken& token, std::function<void()> action, const std::string& text);

    engine::CallbackToken sureToken_;
    engine::CallbackToken cancelToken_;
};
