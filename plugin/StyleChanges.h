// The author's styles (dwSetStyle, Duskwizard::SetStyle): the answer is decided on the
// calling thread (a value is read, a logo decoded there), so any thread gets it at once;
// only the accepted change goes to the form's thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plugin/FormCalls.h"

namespace dw {

struct StyleDecision {
  // 1 applied, -1 a refused value, 0 an unknown key.
  std::int32_t answer = 0;
  // Why a value was refused, for the debugger's output or the installer's log.
  std::u16string refusal;
  // Empty unless the answer is 1.
  FormCall change;
};

// value: nullopt restores the key's built-in value.
StyleDecision DecideStyle(const std::u16string& key, const std::optional<std::u16string>& value);

}  // namespace dw
