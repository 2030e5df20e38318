#pragma once
// AnalysisArgs: the named values of an analytics report, in insertion order. A value is a text, a 32-bit
// integer (or, in records, any formatter kind); an empty std::any means absent.
//
//   AnalysisArgs args;
//   args["missionName"] = std::string("ReachLevel3");
//   args["balance"] = 120;
#include <any>
#include <string>

#include <nlohmann/json.hpp>

using AnalysisArgs = nlohmann::ordered_map<std::string, std::any>;
