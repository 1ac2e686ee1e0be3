/*
 * Looks up the style through the component's form, else one shared default-built Style.
 */
#include "toolkit/Style.h"

#include "toolkit/Form.h"

namespace dw {

const Style& StyleOf(const Component* component) {
  static const Style defaults;
  TForm* form = component != nullptr ? component->Form() : nullptr;
  if (form != nullptr) return form->CurrentStyle();
  return defaults;
}

}  // namespace dw
