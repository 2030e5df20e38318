/*
 * Answers questions about the machine from a process-wide record of optional values. A getter
 * returns the value that was set; otherwise it works out a default from the system, and most
 * getters store that default so later calls agree. Device type and heap size are worked out again
 * on each call while unset. The device id is the one value kept on disk, in the application's
 * persistent data folder, so that folder must be set before the id is first read.
 */
#include "engine/platform/device.h"

#include <malloc.h>
#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <span>
#include <stdexcept>

#include "engine/platform/application.h"
#include "engine/core/console.h"
#include "engine/platform/fs.h"
#include "engine/platform/io_error.h"

namespace engine {

namespace {

// An empty optional means neither set nor read yet, which keeps a deliberate 0 or empty string
// apart from a missing value.
struct DeviceState {
    std::optional<int> vendorId;
    std::optional<int> processorCount;
    std::optional<int> memory;
    std::optional<std::size_t> heapBytes;
    std::optional<SystemLanguage> language;
    std::optional<std::string> model;
    std::optional<std::string> osText;
    std::optional<DeviceType> deviceType;
    std::optional<std::string> uniqueId;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

int ReadMemoryMegabytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    long long kilobytes = 0;
    // Each pass takes a label and its number, then skips the unit up to the line end. A line of
    // another shape ends the loop, and so does a file that did not open; the result is then 0. The
    // kernel counts in units of 1024 bytes: 16384000 becomes 16000.
    while (meminfo >> name >> kilobytes) {
        if (name == "MemTotal:") return static_cast<int>(kilobytes / 1024);
        meminfo.ignore(256, '\n');
    }
    return 0;
}

std::string ReadModel() {
    std::ifstream file("/sys/class/dmi/id/product_name");
    std::string line;
    if (file && std::getline(file, line)) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (!line.empty()) return line;
    }
    return "Linux PC";
}

std::string ReadOsText() {
    struct utsname names {};
    if (::uname(&names) != 0) return "Linux";
    return std::string(names.sysname) + " " + names.release;
}

std::string LocaleFromEnvironment() {
    // This is the POSIX precedence: LC_ALL overrides the single category, and LANG is the
    // fallback. A variable set to an empty string counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

std::string Lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// Accepts exactly what NewDeviceId produces, so upper-case hex digits are refused too.
bool IsDeviceId(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string NewDeviceId() {
    std::uint8_t bytes[16];
    std::size_t filled = 0;
    // getrandom may be interrupted by a signal or deliver fewer bytes than asked, so the loop
    // continues after the bytes already filled. Any other failure throws, and uniqueId then stores
    // nothing, so its next call tries again.
    while (filled < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError::FromErrno("getrandom", "", errno);
        }
        filled += static_cast<std::size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (std::uint8_t b : bytes) {
        // High half first, so each byte gives two digits in reading order: 0x3f becomes "3f", and
        // 16 bytes make 32 digits.
        id += kHex[b >> 4];
        id += kHex[b & 0xF];
    }
    return id;
}

// Returns the id from the file if it holds a valid one, else makes a new one and tries to save it.
// File errors of type IoError only cause warnings, so a read-only folder still yields an id; a
// failure to get random bytes passes through to the caller.
std::string LoadOrCreateDeviceId() {
    const std::string folder = Application::persistentDataPath();
    if (folder.empty()) {
        Console().Warning("device: no persistent data folder; the device id lasts for this run only");
        return NewDeviceId();
    }
    const std::string path = folder + "/device-id";
    if (fs::FileExists(path)) {
        try {
            std::string text = fs::ReadAllText(path);
            // The id is written without a newline, but one at the end is tolerated, such as an
            // editor would add.
            if (!text.empty() && text.back() == '\n') text.pop_back();
            if (IsDeviceId(text)) return text;
            Console().Warning("device: '" + path + "' does not hold a device id; writing a new one");
        } catch (const IoError& error) {
            Console().Warning(std::string("device: cannot read the device id: ") + error.what() +
                              "; writing a new one");
        }
    }
    std::string id = NewDeviceId();
    try {
        fs::CreateDirectories(folder);
        fs::WriteAtomic(
            path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(id.data()), id.size()));
    } catch (const IoError& error) {
        Console().Warning(std::string("device: cannot keep the device id: ") + error.what() +
                          "; it lasts for this run only");
    }
    return id;
}

}  // namespace

int Device::graphicsDeviceVendorId() {
    return State().vendorId.value_or(0);
}
void Device::SetGraphicsDeviceVendorId(int id) {
    State().vendorId = id;
}

int Device::processorCount() {
    // Stored after the first read, so processors that go on or off line later do not change the
    // answer.
    if (!State().processorCount) State().processorCount = static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN));
    return *State().processorCount;
}
void Device::SetProcessorCount(int count) {
    State().processorCount = count;
}

int Device::systemMemorySize() {
    if (!State().memory) State().memory = ReadMemoryMegabytes();
    return *State().memory;
}
void Device::SetSystemMemorySize(int megabytes) {
    State().memory = megabytes;
}

SystemLanguage Device::language() {
    if (!State().language) State().language = LanguageFromLocale(LocaleFromEnvironment());
    return *State().language;
}
void Device::SetLanguage(SystemLanguage language) {
    State().language = language;
}

std::string_view Device::LanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

// Cuts the name down to its language and first subtag, then compares them in lower case.
// "zh_Hant_TW.UTF-8" loses ".UTF-8", splits into "zh" and "hant_tw", and the region "hant" gives
// ChineseTraditional. Plain "zh" has no region and gives Chinese.
SystemLanguage Device::LanguageFromLocale(std::string_view locale) {
    // "language[_territory][.codeset][@modifier]"; only language and territory (or script) count.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" counts as "C". The comparison is case-sensitive: a
    // lower-case "c" ends as Unknown.
    if (locale.empty() || locale == "C" || locale == "POSIX") return SystemLanguage::English;
    const std::size_t split = locale.find_first_of("_-");
    const std::string language = Lower(locale.substr(0, split));
    // The npos test is needed because npos + 1 wraps to 0, and the whole name would then be taken
    // as the region.
    const std::string rest = split == std::string_view::npos ? "" : Lower(locale.substr(split + 1));
    const std::string region = rest.substr(0, rest.find_first_of("_-"));
    if (language == "zh") {
        if (region == "cn" || region == "sg" || region == "hans") return SystemLanguage::ChineseSimplified;
        if (region == "tw" || region == "hk" || region == "hant") return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    if (language == "pt") return SystemLanguage::Portuguese;
    if (language == "en") return SystemLanguage::English;
    return SystemLanguage::Unknown;
}

const std::string& Device::model() {
    if (!State().model) State().model = ReadModel();
    return *State().model;
}
void Device::SetModel(std::string model) {
    State().model = std::move(model);
}

const std::string& Device::osText() {
    if (!State().osText) State().osText = ReadOsText();
    return *State().osText;
}
void Device::SetOsText(std::string text) {
    State().osText = std::move(text);
}

DeviceType Device::deviceType() {
    // The fallback is not stored, so it follows a later change of the platform kind.
    if (State().deviceType) return *State().deviceType;
    return Application::isMobile() ? DeviceType::Handheld : DeviceType::Desktop;
}
void Device::SetDeviceType(DeviceType type) {
    State().deviceType = type;
}

const std::string& Device::uniqueId() {
    // Once loaded, the id stays the same even if the data folder changes; only SetUniqueId or
    // Reset replaces it.
    if (!State().uniqueId) State().uniqueId = LoadOrCreateDeviceId();
    return *State().uniqueId;
}
void Device::SetUniqueId(std::string id) {
    State().uniqueId = std::move(id);
}

std::size_t Device::heapBytes() {
    if (State().heapBytes) return *State().heapBytes;
    return ::mallinfo2().uordblks;
}

void Device::SetHeapBytes(std::size_t bytes) {
    State().heapBytes = bytes;
}

void Device::Reset() {
    // This destroys the stored strings, so references returned earlier by model, osText and
    // uniqueId must not be used afterwards.
    State() = DeviceState{};
}

}  // namespace engine
