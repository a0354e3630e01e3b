#pragma once

#include <string>

#include "app/Solver.h"
#include "platform/reflect/Json.h"

// The solver's findings: a table of answers per stage and the list of violations, as text or as one JSON document.
class SolveReport {
 public:
  static std::string Text(const Solution& solution);
  static sw::Json ToJson(const Solution& solution);
};
