// The language files compiled into the library (generated from texts/lang/*.txt).
#pragma once

#include <string_view>

namespace dw {

// The UTF-8 bytes of texts/lang/<code>.txt; empty when there is no such file.
std::string_view BuiltInLanguageFile(std::string_view code);

}  // namespace dw
