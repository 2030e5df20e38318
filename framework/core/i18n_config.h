#pragma once
// The localisation table, read from a binary table file column by column:
// int32 n, then eighteen string arrays of n strings (key, ara, cht, de, en, en2, fra, hu, ina, it, jp,
// kor, pt, ru, spa, th, vn, zh_ch).
//
//   DataReader reader(file);
//   if (reader.ReadHeader()) table = I18nConfig::Deserialize(reader);
//   const I18nDefine* row = table->GetI18nByID("title");
//
// ConfigPool cannot build it: its Deserialize needs a reader.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/data_reader.h"
#include "framework/core/i18n_define.h"
#include "framework/core/i_config.h"
#include "framework/core/logger.h"

class I18nConfig : public Lum::IConfig {
  public:
    static constexpr std::string_view kTypeName = "I18nConfig";

    // Throws DataReaderError on a truncated file and std::runtime_error naming a duplicate key.
    static std::shared_ptr<I18nConfig> Deserialize(DataReader& reader);

    // The row of `id`; else `def` when given; else none, with "GetI18nByID failed, ID: {0}" at Error.
    // The row lives as long as the table.
    const I18nDefine* GetI18nByID(std::string_view id, const I18nDefine* def = nullptr);

    Logger TableLogger;
    std::vector<I18nDefine> datas;

  private:
    // Indices into datas, filled once datas is complete.
    std::unordered_map<std::string, std::size_t> m_i18nById;
};
