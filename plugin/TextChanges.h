// The language and the author's texts, as changes carried to the form's thread like every
// other export's. What the caller is answered (the LANGID in use, whether a key is known)
// depends only on the built-in tables, so any thread gets it at once without waiting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plugin/FormCalls.h"

namespace dw {

// The LANGID the language chosen for langId answers with (0: the user's interface language).
std::int32_t LanguageInUseFor(std::int64_t langId);
// Chooses the language for langId and re-lays a form that exists.
FormCall LanguageChange(std::int64_t langId);

// Sets (a text) or gives back the built-in text of (nullopt) a key in every language. An
// unknown key changes nothing.
FormCall AuthorTextChange(std::string key, std::optional<std::u16string> text);

}  // namespace dw
