#pragma once
// OrvTypewriterEffect: reveals the text of its label character by character, charsPerSecond a second
// (below 2 becomes 1). Characters are UTF-8 code points, so a reveal never cuts a character (a malformed
// byte counts as one). At the end customEvt is raised (a throwing listener is logged by the list's guard)
// and OnEffectEnd always follows.
#include <string>

#include "engine/core/authored_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui.h"
#include "framework/core/relay_delegate.h"

class OrvTypewriterEffect : public engine::Component {
  public:
    engine::VoidEvent customEvt;
    Lum::RelayDelegate<> OnEffectStart;
    Lum::RelayDelegate<> OnEffectEnd;
    Lum::RelayDelegate<> OnUpDate;
    int charsPerSecond = 0;
    bool m_isActive = false;
    float m_timer = 0;
    std::string m_words;
    engine::Ref<engine::Text> m_text;
    int m_lastCharCount = 0;

    void Start() override;
    void Update() override;
    void ReloadText();
    void OnStart();
    void OnFinish();

    // The number of code points of text, and its first n of them.
    static int CodePointCount(std::string_view text);
    static std::string_view FirstCodePoints(std::string_view text, int n);
};
