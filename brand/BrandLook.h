// Puts the author's brand on a form: its style from the accent and the logo in its title
// bar. One layout and one full frame, whatever changed.
#pragma once

#include "brand/BrandStyles.h"

namespace dw {

class TForm;

void ApplyBrand(TForm& form, const BrandStyles& brand);

}  // namespace dw
