#pragma once
// Facts about the device. Every value is settable; on first read each takes its Linux default.
//
//   engine::Device::SetLanguage(engine::SystemLanguage::ChineseSimplified);
//   std::string_view name = engine::Device::languageName();     // "ChineseSimplified"
//   const std::string& id = engine::Device::uniqueId();         // 32 lower-case hex digits
//
// Linux defaults:
// - graphicsDeviceVendorId 0; processorCount from sysconf; systemMemorySize in MB from /proc/meminfo.
// - language from the first set of LC_ALL, LC_MESSAGES, LANG (encoding and modifier ignored):
//     zh_CN, zh_SG, zh_Hans... -> ChineseSimplified; zh_TW, zh_HK, zh_Hant... -> ChineseTraditional;
//     other zh -> Chinese; pt -> Portuguese; en, C, POSIX or nothing set -> English; else Unknown.
// - model: the DMI product name, else "Linux PC"; osText: "<system> <release>" from uname.
// - deviceType: Handheld on the mobile platform kinds, else Desktop.
// - heapBytes: the bytes the allocator has handed out and not taken back (mallinfo2's uordblks), read
//   afresh on every call unless set.
//
// The unique id:
// - 32 lower-case hex digits from getrandom, made once and kept in "<persistentDataPath>/device-id"
//   (written atomically), then read from that file on every later start. Never derived from the host's
//   machine id, and never kept in the preference store (a version change wipes that).
// - Bad content in the file is replaced, with a console warning. With no usable folder the id lives in
//   memory for the run, with a console warning. SetUniqueId overrides it (tests).
//
// Reset() forgets every setting and the loaded id, so the next read takes the defaults again (a "new start").
// Main thread only.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage { Chinese, ChineseSimplified, ChineseTraditional, English, Portuguese, Unknown };
enum class DeviceType { Unknown, Handheld, Console, Desktop };

class Device {
  public:
    static int graphicsDeviceVendorId();
    static void SetGraphicsDeviceVendorId(int id);
    static int processorCount();
    static void SetProcessorCount(int count);
    static int systemMemorySize();
    static void SetSystemMemorySize(int megabytes);
    static std::size_t heapBytes();
    static void SetHeapBytes(std::size_t bytes);

    static SystemLanguage language();
    static void SetLanguage(SystemLanguage language);
    static std::string_view languageName() { return LanguageName(language()); }
    static std::string_view LanguageName(SystemLanguage language);
    // The language of a locale name such as "zh_CN.UTF-8"; "" means nothing set.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    static const std::string& model();
    static void SetModel(std::string model);
    static const std::string& osText();
    static void SetOsText(std::string text);
    static DeviceType deviceType();
    static void SetDeviceType(DeviceType type);

    static const std::string& uniqueId();
    static void SetUniqueId(std::string id);

    static void Reset();
};

}  // namespace engine
