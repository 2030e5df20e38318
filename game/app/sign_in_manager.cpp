/*
 * Keeps the sign-in record as one text of slots joined by '|' and works on it as a list.
 * InitSignInData loads or creates the text and splits it into m_days; the queries read only
 * m_days, and DoSignIn changes a slot and writes the joined list back. InitSignInData must run
 * before the queries mean anything.
 */
#include "game/app/sign_in_manager.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/platform/preferences.h"

namespace {

std::string FreshRecord() {
    std::string record;
    for (int i = 0; i < SignInManager::kSlots; ++i) record += i == 0 ? "0" : "|0";
    return record;
}

// Empty parts are kept, so "0||0" gives three slots, and the result has at least one part even for
// an empty text.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += '|';
        text += parts[i];
    }
    return text;
}

}  // namespace

void SignInManager::InitSignInData() {
    m_signIns = engine::Preferences::GetString(kKey, "");
    if (m_signIns.empty()) {
        m_signIns = FreshRecord();
        engine::Preferences::SetString(kKey, m_signIns);
    }
    m_days = Split(m_signIns);
}

// m_days is untouched, so the queries still answer from the old slots and the next DoSignIn writes
// those slots over this value.
void SignInManager::SignIns(const std::string& value) {
    m_signIns = value;
    engine::Preferences::SetString(kKey, value);
}

std::string SignInManager::Today() {
    // The game has no culture setting: one fixed-width form, so containment below is equality.
    const engine::CalendarFields now = engine::LocalFields(engine::World::Current().clock());
    // Zero padding keeps the form fixed: 7 March 2025 gives "03/07/2025".
    return fmt::format("{:02}/{:02}/{:04}", now.month, now.day, now.year);
}

bool SignInManager::CheckDay(const std::string& data) const {
    return data.find(Today()) != std::string::npos;
}

// Any text other than "0" counts as signed.
bool SignInManager::IsSignInAll() const {
    for (const std::string& day : m_days)
        if (day == "0") return false;
    return true;
}

bool SignInManager::IsSignIn() const {
    for (const std::string& day : m_days)
        if (CheckDay(day)) return true;
    return false;
}

int SignInManager::IsSignIn(int index) const {
    if (index < 0 || index >= static_cast<int>(m_days.size())) {
        engine::Console().Error(fmt::format("SignInManager: no sign-in slot {} (of {})", index, m_days.size()));
        return 0;
    }
    const std::string& day = m_days[static_cast<std::size_t>(index)];
    if (day == "0") return 0;
    return CheckDay(day) ? 1 : 2;
}

// Does not look for today's date itself: a second call on the same day fills a second slot, so
// callers check IsSignIn() first. "03/07/2025|0|0" becomes "03/07/2025|03/08/2025|0" on the next
// day.
void SignInManager::DoSignIn() {
    for (std::string& day : m_days) {
        if (day != "0") continue;
        day = Today();
        break;
    }
    engine::Preferences::SetString(kKey, Join(m_days));
}

// 0 means either that the first slot is open or that none is; IsSignInAll() tells the two apart.
// With seven slots signed it gives 7, and GetBeginID() gives row 7 / 6 = 1.
int SignInManager::GetLastID() const {
    for (std::size_t i = 0; i < m_days.size(); ++i)
        if (m_days[i] == "0") return static_cast<int>(i);
    return 0;
}
