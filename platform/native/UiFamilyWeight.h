// Which weight of the stand-in UI font a form family asks for: the UI families as the
// Windows fonts name them, Light for the two light families (Semibold when bold).
#pragma once

#include <string>

namespace dw::native {

enum class UiWeight { Light, Regular, Semibold, Bold };

UiWeight UiWeightFor(const std::u16string& family, bool bold);

}  // namespace dw::native
