/*
 * Maps style key names to keys and holds the author's accent and logo, counting in the revision
 * only changes that alter them.
 */
#include "brand/BrandStyles.h"

#include <utility>

namespace dw {

StyleKey StyleKeyNamed(std::u16string_view name) {
  if (name == u"accent") return StyleKey::Accent;
  if (name == u"logo") return StyleKey::Logo;
  return StyleKey::Unknown;
}

void BrandStyles::SetAccent(std::optional<std::uint32_t> accent) {
  if (accent == accent_) return;
  accent_ = accent;
  ++revision_;
}

void BrandStyles::SetLogo(std::shared_ptr<const Bitmap> logo) {
  // Null over null changes nothing; any other logo counts as a change, even the same pointer.
  if (!logo && !logo_) return;
  logo_ = std::move(logo);
  ++revision_;
}

}  // namespace dw
