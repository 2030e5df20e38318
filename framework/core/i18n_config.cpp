#include "framework/core/i18n_config.h"

#include <array>
#include <stdexcept>

namespace {

using Member = std::string I18nDefine::*;
constexpr std::array<Member, 18> kColumns = {
    &I18nDefine::key, &I18nDefine::ara, &I18nDefine::cht,   &I18nDefine::de,  &I18nDefine::en,
    &I18nDefine::en2, &I18nDefine::fra, &I18nDefine::hu,    &I18nDefine::ina, &I18nDefine::it,
    &I18nDefine::jp,  &I18nDefine::kor, &I18nDefine::pt,    &I18nDefine::ru,  &I18nDefine::spa,
    &I18nDefine::th,  &I18nDefine::vn,  &I18nDefine::zh_ch,
};

}  // namespace

std::shared_ptr<I18nConfig> I18nConfig::Deserialize(DataReader& reader) {
    auto table = std::make_shared<I18nConfig>();
    const int n = reader.ReadInt32();
    std::array<std::vector<std::string>, kColumns.size()> columns;
    for (auto& column : columns) column = reader.ReadStringArray(n);

    table->datas.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < table->datas.size(); ++i)
        for (std::size_t c = 0; c < kColumns.size(); ++c)
            table->datas[i].*kColumns[c] = std::move(columns[c][i]);
    for (std::size_t i = 0; i < table->datas.size(); ++i) {
        if (!table->m_i18nById.emplace(table->datas[i].key, i).second)
            throw std::runtime_error("I18nConfig: duplicate key '" + table->datas[i].key + "'");
    }
    return table;
}

const I18nDefine* I18nConfig::GetI18nByID(std::string_view id, const I18nDefine* def) {
    if (auto it = m_i18nById.find(std::string(id)); it != m_i18nById.end()) return &datas[it->second];
    if (def != nullptr) return def;
    TableLogger.ErrorLine("GetI18nByID failed, ID: {0}", id);
    return nullptr;
}
