// The author's styles by key, beside the author's texts by key: what the author set, and
// otherwise the built-in look. A key left alone or given null keeps (or goes back to) the
// built-in value. The system's high-contrast palette, where it applies, stands above both.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/Bitmap.h"

namespace dw {

enum class StyleKey { Unknown, Accent, Logo };

StyleKey StyleKeyNamed(std::u16string_view name);

class BrandStyles {
 public:
  // The author's accent as opaque ARGB; none: each part keeps its built-in colour.
  const std::optional<std::uint32_t>& Accent() const { return accent_; }
  // The author's logo, already reduced to the largest size it is drawn at; null: none.
  const std::shared_ptr<const Bitmap>& Logo() const { return logo_; }

  void SetAccent(std::optional<std::uint32_t> accent);
  void SetLogo(std::shared_ptr<const Bitmap> logo);

  // True while nothing differs from the built-in look.
  bool Pristine() const { return !accent_ && !logo_; }
  // Counts the changes that made a difference.
  std::uint64_t Revision() const { return revision_; }

 private:
  std::optional<std::uint32_t> accent_;
  std::shared_ptr<const Bitmap> logo_;
  std::uint64_t revision_ = 0;
};

}  // namespace dw
