/*
 * Turns one bar's record into JSON text and back. Init reads the stored text through a strict
 * reader that keeps only the first fault; a fault sets the text aside and restores the defaults.
 * Afterwards the setters and the reference properties change the record in memory, and Save writes
 * it whole. ToJson copies the record into a document tree kept between calls and dumps that tree.
 */
#include "game/idle/idle_data.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/platform/preferences.h"

namespace {

using JsonText = nlohmann::json;

// Reads known keys strictly: a key that is present must hold its type within range. The first fault wins.
class RecordReader {
  public:
    // Empty while all is well. Once it is set the readers do nothing more, so Init can call them
    // in a row and look here once at the end.
    std::string fault;

    template <typename Int>
    void ReadInt(const JsonText& object, const char* key, Int& out) {
        const auto found = object.find(key);
        // A missing key is no fault: out keeps its default. A text of {"level":4} gives level 4
        // and defaults for the rest, while "level":null is a fault, because the key is present.
        if (found == object.end() || !fault.empty()) return;
        ToInt(*found, key, out);
    }
    void ReadBool(const JsonText& object, const char* key, bool& out) {
        const auto found = object.find(key);
        if (found == object.end() || !fault.empty()) return;
        if (!found->is_boolean()) return Fail(key, "not a boolean");
        out = found->get<bool>();
    }
    void ReadInts(const JsonText& object, const char* key, std::vector<std::int32_t>& out) {
        const JsonText* list = List(object, key);
        if (!list) return;
        for (const JsonText& value : *list) {
            std::int32_t number = 0;
            // Numbers before a bad one are already in out. Init discards the whole record on a
            // fault, so a partly filled list does not survive.
            if (!ToInt(value, key, number)) return;
            out.push_back(number);
        }
    }
    void ReadTables(const JsonText& object, std::vector<IdleData::TabelData>& out) {
        const JsonText* list = List(object, "ownTableDatas");
        if (!list) return;
        for (const JsonText& value : *list) {
            if (!value.is_object()) return Fail("ownTableDatas", "an entry is not an object");
            IdleData::TabelData table;
            ReadInt(value, "id", table.id);
            ReadInt(value, "money", table.money);
            // Tested before the push, so an entry with a bad member is not added. An entry that
            // merely lacks id or money is added with 0 in that place.
            if (!fault.empty()) return;
            out.push_back(table);
        }
    }
    void ReadItems(const JsonText& object, std::vector<std::shared_ptr<IdleData::ItemData>>& out) {
        const JsonText* list = List(object, "ownItemDatas");
        if (!list) return;
        for (const JsonText& value : *list) {
            if (!value.is_object()) return Fail("ownItemDatas", "an entry is not an object");
            // A new record for each entry, so two entries with equal values become two drinks that
            // can be removed one at a time.
            auto item = std::make_shared<IdleData::ItemData>();
            ReadInt(value, "index", item->index);
            ReadBool(value, "add", item->add);
            if (!fault.empty()) return;
            out.push_back(std::move(item));
        }
    }

  private:
    void Fail(const std::string& key, const std::string& why) {
        if (fault.empty()) fault = "key \"" + key + "\": " + why;
    }
    // Null means there is nothing to read: the key is missing, an earlier fault stands, or the
    // value is no array. Only the last of these sets a fault.
    const JsonText* List(const JsonText& object, const char* key) {
        const auto found = object.find(key);
        if (found == object.end() || !fault.empty()) return nullptr;
        if (!found->is_array()) return Fail(key, "not an array"), nullptr;
        return &*found;
    }
    template <typename Int>
    bool ToInt(const JsonText& value, const char* key, Int& out) {
        // Unsigned is tested first because the parser stores whole numbers of 0 or more as
        // unsigned, and is_number_integer accepts those too; read as int64, a value above its
        // maximum would turn negative. For a 32-bit field, 3000000000 exceeds 2147483647 and fails
        // as out of range.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
                return Fail(key, "out of range"), false;
            out = static_cast<Int>(number);
            return true;
        }
        if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (number < std::numeric_limits<Int>::min() || number > std::numeric_limits<Int>::max())
                return Fail(key, "out of range"), false;
            out = static_cast<Int>(number);
            return true;
        }
        // A float here is an integer too large for 64 bits, or not an integer at all.
        return Fail(key, value.is_number_float() ? "not a 64-bit integer" : "not an integer"), false;
    }
};

}  // namespace

std::string IdleData::KeyOf(std::int32_t id) { return "sd_idle_" + std::to_string(id); }

void IdleData::Init(std::int32_t id) {
    _key = KeyOf(id);
    // Assigned in place: Level, Exp and the other reference properties are bound to the fields of
    // this very object, so they stay valid and show the fresh values.
    _data = JsonData{};
    const std::string text = engine::Preferences::GetString(_key);
    if (text.empty()) return;

    std::string fault;
    JsonText parsed;
    try {
        parsed = JsonText::parse(text);
    } catch (const JsonText::parse_error& error) {
        fault = error.what();
    }
    // After a parse error parsed is still null; testing fault first keeps the parser's own message
    // from being replaced by this one.
    if (fault.empty() && !parsed.is_object()) fault = "the text is not a JSON object";
    if (fault.empty()) {
        RecordReader reader;
        reader.ReadBool(parsed, "isFirstEnter", _data.isFirstEnter);
        reader.ReadInt(parsed, "level", _data.level);
        reader.ReadInt(parsed, "exp", _data.exp);
        reader.ReadInt(parsed, "employWaiterIndex", _data.employWaiterIndex);
        reader.ReadInt(parsed, "addMaxCount", _data.addMaxCount);
        reader.ReadBool(parsed, "isFirstUsed", _data.isFirstUsed);
        reader.ReadInts(parsed, "unlockProductIndices", _data.unlockProductIndices);
        reader.ReadInts(parsed, "unlockPointIndices", _data.unlockPointIndices);
        reader.ReadTables(parsed, _data.ownTableDatas);
        reader.ReadItems(parsed, _data.ownItemDatas);
        fault = reader.fault;
    }
    if (fault.empty()) return;

    // Kept before any save can overwrite the key: the player's progress is not thrown away unseen.
    const std::string copy = _key + ".unreadable";
    engine::Preferences::SetString(copy, text);
    engine::Console().Error("bar record " + _key + " cannot be read (" + fault + "); the text is kept as " +
                            copy + " and the bar starts from the defaults");
    // Fields read before the fault already hold stored values, such as a level of 7 ahead of a bad
    // exp, so the record is reset rather than left half loaded.
    _data = JsonData{};
    _data.isFirstEnter = false;
}

// The last text's document, kept between saves: a save refreshes its values in place and rebuilds only a
// list whose length changed, so a payment costs about one dump rather than a whole new document.
struct IdleData::Document {
    using Json = nlohmann::ordered_json;
    Json root;
    // Into root's members; root gains no members after it is built, so they stay valid.
    Json* isFirstEnter = nullptr;
    Json* level = nullptr;
    Json* exp = nullptr;
    Json* employWaiterIndex = nullptr;
    Json* addMaxCount = nullptr;
    Json* isFirstUsed = nullptr;
    Json* unlockProductIndices = nullptr;
    Json* unlockPointIndices = nullptr;
    Json* ownTableDatas = nullptr;
    Json* ownItemDatas = nullptr;

    Document() {
        // All ten members are made before a pointer to one is taken: ordered_json keeps an
        // object's members in a vector, so adding one later could move the others. The order of
        // these two lists is also the order of the fields in the text.
        for (const char* key : {"isFirstEnter", "level", "exp", "employWaiterIndex", "addMaxCount", "isFirstUsed"})
            root[key] = nullptr;
        for (const char* key : {"unlockProductIndices", "unlockPointIndices", "ownTableDatas", "ownItemDatas"})
            root[key] = Json::array();
        isFirstEnter = &root["isFirstEnter"];
        level = &root["level"];
        exp = &root["exp"];
        employWaiterIndex = &root["employWaiterIndex"];
        addMaxCount = &root["addMaxCount"];
        isFirstUsed = &root["isFirstUsed"];
        unlockProductIndices = &root["unlockProductIndices"];
        unlockPointIndices = &root["unlockPointIndices"];
        ownTableDatas = &root["ownTableDatas"];
        ownItemDatas = &root["ownItemDatas"];
    }
    static void Ints(Json& list, const std::vector<std::int32_t>& values) {
        if (list.size() != values.size()) {
            list = values;
            return;
        }
        for (std::size_t i = 0; i < values.size(); ++i) list[i] = values[i];
    }
    // Entries keep their two members in stored order; a new length rebuilds the list.
    template <typename T, typename Fill>
    static void Entries(Json& list, const std::vector<T>& values, const char* first, const char* second, Fill fill) {
        if (list.size() != values.size()) {
            list = Json::array();
            for (std::size_t i = 0; i < values.size(); ++i) {
                Json entry;
                // The nulls only set up the two members in their order; the loop below fills every
                // entry, whether new or kept.
                entry[first] = nullptr;
                entry[second] = nullptr;
                list.push_back(std::move(entry));
            }
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Members are reached by position, which saves a key lookup: begin is first and the
            // one after it is second, as they were inserted above.
            auto member = list[i].begin();
            Json& a = member.value();
            Json& b = (++member).value();
            fill(values[i], a, b);
        }
    }
};

// Both are defined here, where Document is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
IdleData::IdleData() = default;
IdleData::~IdleData() = default;

std::string IdleData::ToJson() const {
    // Built at the first call and then kept; the member is mutable so that this const method can
    // fill it.
    if (!_document) _document = std::make_unique<Document>();
    Document& doc = *_document;
    *doc.isFirstEnter = _data.isFirstEnter;
    *doc.level = _data.level;
    *doc.exp = _data.exp;
    *doc.employWaiterIndex = _data.employWaiterIndex;
    *doc.addMaxCount = _data.addMaxCount;
    *doc.isFirstUsed = _data.isFirstUsed;
    Document::Ints(*doc.unlockProductIndices, _data.unlockProductIndices);
    Document::Ints(*doc.unlockPointIndices, _data.unlockPointIndices);
    Document::Entries(*doc.ownTableDatas, _data.ownTableDatas, "id", "money",
                      [](const TabelData& table, Document::Json& id, Document::Json& money) {
                          id = table.id;
                          money = table.money;
                      });
    // Item records are shared with the drinks, so their values are read again at every save.
    Document::Entries(*doc.ownItemDatas, _data.ownItemDatas, "index", "add",
                      [](const std::shared_ptr<ItemData>& item, Document::Json& index, Document::Json& add) {
                          // item is not null here: ReadItems makes every record it adds, and
                          // AddOwnProductItem turns null away.
                          index = item->index;
                          add = item->add;
                      });
    return doc.root.dump();
}

void IdleData::Save() {
    if (_key.empty()) return;
    engine::Preferences::SetString(_key, ToJson());
}

bool IdleData::IsProductUnlocked(std::int32_t index) const {
    const auto& list = _data.unlockProductIndices;
    return std::find(list.begin(), list.end(), index) != list.end();
}

void IdleData::SetProductUnlocked(std::int32_t index) {
    // Testing first keeps a repeated unlock from growing the list and the saved text: unlocking 3
    // twice adds a single 3.
    if (!IsProductUnlocked(index)) _data.unlockProductIndices.push_back(index);
}

bool IdleData::IsPointUnlocked(std::int32_t index) const {
    const auto& list = _data.unlockPointIndices;
    return std::find(list.begin(), list.end(), index) != list.end();
}

void IdleData::SetPointUnlocked(std::int32_t index) {
    if (!IsPointUnlocked(index)) _data.unlockPointIndices.push_back(index);
}

std::optional<IdleData::TabelData> IdleData::GetOwnDrinksTable(std::int32_t id) const {
    // A loaded text may hold the same id twice. This returns the first match, the same entry
    // SetOwnDrinksTable updates, so the two agree.
    for (const TabelData& table : _data.ownTableDatas)
        if (table.id == id) return table;
    return std::nullopt;
}

void IdleData::SetOwnDrinksTable(std::int32_t id, std::int64_t money) {
    if (id <= 0) return;
    for (TabelData& table : _data.ownTableDatas)
        if (table.id == id) {
            table.money = money;
            return;
        }
    _data.ownTableDatas.push_back({id, money});
}

void IdleData::AddOwnProductItem(std::shared_ptr<ItemData> item) {
    if (!item) return;
    auto& list = _data.ownItemDatas;
    if (std::find(list.begin(), list.end(), item) != list.end()) return;
    list.push_back(std::move(item));
}

bool IdleData::RemoveOwnProductItem(const std::shared_ptr<ItemData>& item) {
    if (!item) return false;
    auto& list = _data.ownItemDatas;
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    // Erasing keeps the order of the records left, so the saved list stays in the order in which
    // the drinks were added.
    list.erase(found);
    return true;
}
