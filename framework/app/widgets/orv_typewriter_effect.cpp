/*
 * Reveals text by elapsed time: Start stores the label's full text in m_words and blanks the
 * label, Update shows as many code points as the timer has earned, and OnFinish restores the full
 * text and raises the end events.
 */
#include "framework/app/widgets/orv_typewriter_effect.h"

#include "engine/core/time.h"

namespace {

// The byte length of the code point starting at text[i]; a malformed byte counts as one.
std::size_t CodePointLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text counts as one byte, which also keeps the loop
    // below inside the text.
    if (i + length > text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return length;
}

}  // namespace

int OrvTypewriterEffect::CodePointCount(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); i += CodePointLength(text, i)) ++count;
    return count;
}

// The result is a view into text, so it must not outlive it; n above the count gives the whole
// text.
std::string_view OrvTypewriterEffect::FirstCodePoints(std::string_view text, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < text.size(); ++k) i += CodePointLength(text, i);
    return text.substr(0, i);
}

void OrvTypewriterEffect::Start() {
    OnEffectStart.Invoke();
    m_text = GetComponent<engine::Text>();
    if (engine::Text* label = m_text.Get()) {
        m_words = label->text();
        label->SetText("");
    }
    m_timer = 0;
    m_lastCharCount = 0;
    m_isActive = true;
    if (charsPerSecond < 2) charsPerSecond = 1;
}

void OrvTypewriterEffect::ReloadText() {
    m_text = GetComponent<engine::Text>();
    if (engine::Text* label = m_text.Get()) m_words = label->text();
}

void OrvTypewriterEffect::OnStart() {
    ReloadText();
    m_isActive = true;
}

void OrvTypewriterEffect::Update() {
    if (!m_isActive) return;
    m_timer += engine::Time().deltaTime();
    // At 10 characters a second, 0.35 s gives 3; frames that add no character leave at the next
    // line.
    const int n = static_cast<int>(m_timer * static_cast<float>(charsPerSecond));
    if (n <= m_lastCharCount) return;
    const int length = CodePointCount(m_words);
    if (n > length) {
        OnFinish();
        return;
    }
    m_lastCharCount = n;
    if (engine::Text* label = m_text.Get()) label->SetText(std::string(FirstCodePoints(m_words, n)));
    // Without listeners the end is reached only when n passes length, one character's time later.
    if (OnUpDate.empty()) return;
    if (n == length) {
        OnFinish();
        return;
    }
    const std::string_view rest = std::string_view(m_words).substr(FirstCodePoints(m_words, n).size());
    if (!rest.empty() && (rest.front() == '\n' || rest.front() == '\r')) return;
    OnUpDate.Invoke();
}

void OrvTypewriterEffect::OnFinish() {
    // State is reset before the events, so a listener that calls OnStart isn't undone.
    m_isActive = false;
    m_timer = 0;
    m_lastCharCount = 0;
    if (engine::Text* label = m_text.Get()) label->SetText(m_words);
    customEvt.Invoke();
    OnEffectEnd.Invoke();
}
