// Text on the form: word-wrapped, vertically centred, no ground; takes no mouse hits.
#pragma once

#include <string>

#include "toolkit/Control.h"
#include "toolkit/TextSettings.h"

namespace dw {

class TVertScrollBox;

class TLabel : public Control {
 public:
  explicit TLabel(Component* owner);

  const std::u16string& Text() const { return text_; }
  virtual void SetText(const std::u16string& text);

  const TextSettings& GetTextSettings() const { return settings_; }
  void SetTextSettings(const TextSettings& settings);
  unsigned StyledSettings() const { return styled_; }
  void SetStyledSettings(unsigned styled);
  // A Left-aligned label with AutoSize takes the width of its text.
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool value);

  FontSpec CurrentFont() const { return EffectiveFont(this, settings_, styled_); }
  std::uint32_t CurrentColor() const { return EffectiveColor(this, settings_, styled_); }
  // Width of the text on one line in the current font.
  float TextWidth() const;
  // A figure in a round gauge: a text wider than the box less `inset` on either side is
  // drawn on one line in the size that fits there, not spilling out of the ring, in
  // whatever face the system substitutes. A negative inset (the default) turns it off.
  void SetShrinkToFit(float inset);
  float ShrinkToFitInset() const { return fit_inset_; }
  // The font the text is drawn in: the current one, shrunk to fit when asked to.
  Font DrawnFont(float boxWidth) const;

  // A text taller than the box scrolls inside it (mouse wheel, scroll bar, scroll keys),
  // keeping its line breaks, instead of ending with an ellipsis.
  void SetScrollsWhenLong(bool value);
  // The scrolling box while the text is taller than the label, else null.
  TVertScrollBox* Scroller() const { return scrolling_ ? scroller_ : nullptr; }

  bool PreferredWidth(float& width) const override;
  void Paint(Canvas& canvas, const RectF& box) override;

 protected:
  void Resized() override;

 private:
  void TextChanged();
  // Shows the text in the scrolling box when it is taller than the label, else hides it.
  void UpdateScroller();
  std::u16string text_;
  TextSettings settings_;
  unsigned styled_ = kStyledAll;
  bool auto_size_ = false;
  float fit_inset_ = -1;
  // The text as last fitted to its box, kept while box, font and text stay the same.
  struct FittedKey {
    float width = 0;
    float height = 0;
    float size = 0;
    const void* face = nullptr;
    bool wrap = false;
    bool operator==(const FittedKey&) const = default;
  };
  FittedKey fitted_key_;
  std::u16string fitted_;
  bool fitted_valid_ = false;
  bool scrolls_when_long_ = false;
  bool scrolling_ = false;
  // Owned by this label, made when first needed: the box and the label inside it.
  TVertScrollBox* scroller_ = nullptr;
  TLabel* scrolled_text_ = nullptr;
};

}  // namespace dw
