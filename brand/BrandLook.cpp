#include "brand/BrandLook.h"

#include "brand/BrandedStyle.h"
#include "brand/LogoPicture.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Style.h"

namespace dw {

namespace {

constexpr float kTitleBarHeight = 32;

void PlaceLogo(TImage& logo, const std::shared_ptr<const Bitmap>& picture) {
  logo.SetSharedBitmap(picture);
  const bool shown = picture && !picture->IsEmpty();
  if (shown) {
    const LogoSize box = LogoBox(*picture);
    // Centred in the bar's height: the alignment gives it the height the margins leave.
    const float rest = kTitleBarHeight - box.height;
    const float top = static_cast<float>(static_cast<int>(rest / 2));
    Bounds margins = logo.Margins();
    margins.Top = top;
    margins.Bottom = rest - top;
    logo.SetMargins(margins);
    logo.SetSize(box.width, box.height);
  }
  logo.SetVisible(shown);
}

}  // namespace

void ApplyBrand(TForm& form, const BrandStyles& brand) {
  form.ChangeAtOnce([&form, &brand] {
    if (form.StyleBook != nullptr) form.StyleBook->style = BrandedStyle(brand.Accent());
    if (auto* logo = form.Find<TImage>("Logo")) PlaceLogo(*logo, brand.Logo());
  });
  // Under high contrast the palette is made again over the new style (the accent gives way).
  form.SystemSettingsChanged();
}

}  // namespace dw
