#pragma once
// One exported table of the table exporter.
#include <map>
#include <string>
#include <vector>

#include "framework/core/element_vo.h"

struct TableVO {
    std::string tableName;
    std::string sheetName;
    std::map<std::string, std::vector<ElementVO>> elementsMap;
};
