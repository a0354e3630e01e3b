#pragma once

#include <string_view>

#include "app/Options.h"

// The browser build's options, from the page's address: "?level=3&autoplay&seed=5&events". Switches take no value,
// numbers take digits only; anything else (an unknown name, a name given twice, a path, an escape) is a UsageError.
// Nothing read here reaches a file name: events go to the console.
class UrlOptions {
 public:
  // query: the address's query, with or without its leading '?'.
  static Options Parse(std::string_view query);
  // The names the address may give, for the page's error message.
  static const char* Usage();
};
