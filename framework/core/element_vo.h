#pragma once
// One exported column or value of the table exporter.
#include <string>

struct ElementVO {
    std::string name;
    std::string type;
    std::string comment;
    std::string value;
};
