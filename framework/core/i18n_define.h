#pragma once
// One row of the localisation table: a text key and its text in each supported language.
#include <string>

#include "framework/core/i_config.h"

class I18nDefine : public Lum::IConfig {
  public:
    std::string key;
    std::string ara;
    std::string cht;
    std::string de;
    std::string en;
    std::string en2;
    std::string fra;
    std::string hu;
    std::string ina;
    std::string it;
    std::string jp;
    std::string kor;
    std::string pt;
    std::string ru;
    std::string spa;
    std::string th;
    std::string vn;
    std::string zh_ch;
};
