// Renders the wizard form at any stage to a PNG, on the simulated platform:
//
//   preview --stage N [--subpage M] [--app NAME] [--dir PATH] [--status1 TEXT]
//           [--status2 TEXT] [--credit1 LINE]... [--credit2 LINE]... [--scale S]
//           [--slides DIR] [--lang ID] [--accent #RRGGBB] [--logo FILE] [--pair]
//           [--contrast white|black] [--uninstaller]
//           --out file.png
//   preview --sheet [--app NAME] [--slides DIR] [--uninstaller] --out file.png
//
// It drives the plug-in as a host would (dwSetLanguage, func01 with fake host windows,
// func08, the credit lines, the slides, dwSetDirectory with a fake drive, func03,
// dwSetProgress), moves the tab controls to the stage, lets the header animation and the
// slide finish, and draws one frame at the scale. Texts are UTF-8; the native text engine
// draws every script. --sheet draws every built-in language (a row each) at its Welcome,
// destination and installation stages, at half size, into one contact sheet. --accent and
// --logo are the author's brand (dwSetStyle before func01 and once shown); --pair draws the
// stage without the brand and with it side by side.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "duskwizard.h"
#include "form/WizardForm.h"
#include "platform/native/HarfBuzzTextEngine.h"
#include "platform/native/Utf8.h"
#include "platform/sim/SimulatedPlatform.h"
#include "plugin/PluginState.h"
#include "texts/LanguageChoice.h"
#include "toolkit/TabControl.h"
#include "toolkit/render/Canvas.h"
#include "toolkit/render/PngWriter.h"
#include "uninstall/UninstallFace.h"

namespace {

struct Options {
  int stage = 0;
  int subpage = 0;
  std::string app = "Duskwizard Demo";
  std::string dir = "C:\\Games\\App";
  std::string status1;
  std::string status2;
  std::vector<std::string> credits1;
  std::vector<std::string> credits2;
  float scale = 1;
  std::string slides;
  std::string out;
  int lang = 0;  // a LANGID; 0 leaves the language alone (English)
  // The success page's options (on at first) and whether it offers a restart.
  std::vector<std::string> finishOptions;
  bool restart = false;
  std::string contrast;  // "white" or "black": the system's high-contrast theme of that name
  bool sheet = false;
  std::string accent;
  std::string logo;
  bool pair = false;
  // The uninstaller's face (Confirmation on stage 0, Uninstallation on 3), --dir its folder.
  bool uninstaller = false;
};

void Usage() {
  std::cerr << "usage: preview --stage N [--subpage M] [--app NAME] [--dir PATH] "
               "[--status1 TEXT] [--status2 TEXT]\n"
               "               [--credit1 LINE]... [--credit2 LINE]... [--scale S] "
               "[--slides DIR] [--lang LANGID]\n"
               "               [--accent #RRGGBB] [--logo FILE] [--pair]\n"
               "               [--finish-option LABEL]... [--restart]\n"
               "               [--contrast white|black] [--uninstaller] --out file.png\n"
               "       preview --sheet [--app NAME] [--slides DIR] [--uninstaller] --out "
               "file.png\n"
               "  N: 0 Welcome, 1 Information, 2 Configuration, 3 Installation, 4 Finalisation\n"
               "  M: the sub-page of stage 2 (0 terms, 1 destination) or 4 (0 success, 1 "
               "failure)\n";
}

bool ParseInt(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
  value = static_cast<int>(parsed);
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--sheet") {
      options.sheet = true;
      continue;
    }
    if (name == "--pair") {
      options.pair = true;
      continue;
    }
    if (name == "--uninstaller") {
      options.uninstaller = true;
      continue;
    }
    if (name == "--restart") {
      options.restart = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (name == "--stage") {
      if (!ParseInt(value, 0, 4, options.stage)) return false;
    } else if (name == "--subpage") {
      if (!ParseInt(value, 0, 1, options.subpage)) return false;
    } else if (name == "--app") {
      options.app = value;
    } else if (name == "--dir") {
      options.dir = value;
    } else if (name == "--status1") {
      options.status1 = value;
    } else if (name == "--status2") {
      options.status2 = value;
    } else if (name == "--credit1") {
      options.credits1.push_back(value);
    } else if (name == "--credit2") {
      options.credits2.push_back(value);
    } else if (name == "--scale") {
      char* end = nullptr;
      options.scale = std::strtof(value, &end);
      if (end == value || *end != '\0' || !(options.scale >= 0.25f && options.scale <= 8)) {
        return false;
      }
    } else if (name == "--slides") {
      options.slides = value;
    } else if (name == "--lang") {
      // Decimal (1031) or hexadecimal (0x0407).
      char* end = nullptr;
      const long id = std::strtol(value, &end, 0);
      if (end == value || *end != '\0' || id < 0 || id > 0xFFFF) return false;
      options.lang = static_cast<int>(id);
    } else if (name == "--accent") {
      options.accent = value;
    } else if (name == "--logo") {
      options.logo = value;
    } else if (name == "--finish-option") {
      options.finishOptions.push_back(value);
    } else if (name == "--contrast") {
      options.contrast = value;
      if (options.contrast != "white" && options.contrast != "black") return false;
    } else if (name == "--out") {
      options.out = value;
    } else {
      return false;
    }
  }
  return !options.out.empty();
}

// UTF-8 to UTF-16 for the texts handed to the exports.
std::u16string Widen(const std::string& text) {
  std::u16string result;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    ++i;
    for (; extra > 0 && i < text.size(); --extra, ++i) {
      code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      result.push_back(static_cast<char16_t>(code));
    }
  }
  return result;
}

// A host string: reference count and length in the 8 bytes before the first code unit.
class HostString {
 public:
  explicit HostString(const std::u16string& text) : units_(4 + text.size() + 1, 0) {
    const std::int32_t refCount = -1;
    const auto length = static_cast<std::int32_t>(text.size());
    std::memcpy(units_.data(), &refCount, sizeof refCount);
    std::memcpy(units_.data() + 2, &length, sizeof length);
    std::copy(text.begin(), text.end(), units_.begin() + 4);
  }
  DuskwizardHostString get() const { return units_.data() + 4; }

 private:
  std::vector<char16_t> units_;
};

DuskwizardWindow AsHostWindow(dw::WindowHandle handle) {
  return reinterpret_cast<DuskwizardWindow>(handle);
}

void AddSlides(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".bmp" ||
        extension == ".gif") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) func13(HostString(Widen(file.string())).get());
}

void SetTabIndex(dw::TWizardForm& form, const char* name, int index) {
  if (auto* tabs = form.Find<dw::TTabControl>(name)) tabs->SetTabIndex(index);
}

// As the page flow would get there: the stage's sub-page first for the outcome (as func07
// does), after the stage for the configuration pages.
void MoveToStage(dw::TWizardForm& form, const Options& options) {
  if (options.stage == 4) SetTabIndex(form, "TabControl5", options.subpage);
  SetTabIndex(form, "TabControl3", options.stage);
  if (options.stage == 2) SetTabIndex(form, "TabControl4", options.subpage);
}

// Drives the plug-in to the options' stage and draws one frame; empty when it failed.
std::vector<std::uint32_t> RenderStage(const Options& options) {
  dw::ResetPluginState();
  dw::sim::SimulatedPlatform platform;
  platform.SetTextEngine(std::make_unique<dw::native::HarfBuzzTextEngine>());
  platform.scale = options.scale;
  if (!options.contrast.empty()) {
    // The two built-in high-contrast themes' colours (COLORREF).
    const bool white = options.contrast == "white";
    platform.highContrast = true;
    platform.sysColors = {{dw::win::kColorWindow, white ? 0xFFFFFFu : 0x000000u},
                          {dw::win::kColorWindowText, white ? 0x000000u : 0xFFFFFFu},
                          {dw::win::kColorBtnFace, white ? 0xFFFFFFu : 0x000000u},
                          {dw::win::kColorBtnText, white ? 0x000000u : 0xFFFFFFu},
                          {dw::win::kColorHighlight, white ? 0x6E0037u : 0xFFEB1Au},
                          {dw::win::kColorHighlightText, white ? 0xFFFFFFu : 0x000000u},
                          {dw::win::kColorGrayText, white ? 0x000060u : 0x3FF23Fu},
                          {dw::win::kColorActiveCaption, white ? 0x6E0037u : 0xFFEB1Au},
                          {dw::win::kColorCaptionText, white ? 0xFFFFFFu : 0x000000u}};
  }
  const dw::WindowHandle wizard =
      platform.CreateHostWindow(dw::sim::style::kHostWizardWindow, 400, 200, 503, 385);
  const dw::WindowHandle next =
      platform.CreateHostWindow(dw::win::kWsChild | dw::win::kWsVisible, 400, 320, 75, 23, wizard);
  const dw::WindowHandle browse =
      platform.CreateHostWindow(dw::win::kWsChild | dw::win::kWsVisible, 400, 120, 75, 23, wizard);
  // The host reaches its installing step on the first click of its Next button.
  platform.SetHandler(next, [](unsigned message, std::uintptr_t, std::intptr_t) {
    if (message == dw::win::kWmLButtonUp) func05();
    return std::intptr_t{0};
  });
  constexpr std::uint64_t kGiB = 1024ull * 1024 * 1024;
  platform.SetDrive(u"C:", 180 * kGiB, 476 * kGiB, 180 * kGiB);
  // The directory's own drive, when it names one, has the same space.
  const std::u16string directory = Widen(options.dir);
  if (directory.size() >= 2 && directory[1] == u':') {
    platform.SetDrive(directory.substr(0, 2), 180 * kGiB, 476 * kGiB, 180 * kGiB);
  }

  if (options.lang != 0) dwSetLanguage(options.lang);
  if (!options.accent.empty() &&
      dwSetStyle(L"accent", std::wstring(options.accent.begin(), options.accent.end()).c_str()) !=
          1) {
    std::cerr << "preview: the accent " << options.accent << " is refused\n";
  }
  func01(AsHostWindow(wizard), AsHostWindow(next), AsHostWindow(browse));
  func08(HostString(Widen(options.app)).get(), HostString(u"4800").get());
  if (options.uninstaller) dw::BecomeUninstaller(directory);
  for (const std::string& line : options.credits1) func14(HostString(Widen(line)).get());
  for (const std::string& line : options.credits2) func15(HostString(Widen(line)).get());
  if (!options.slides.empty()) AddSlides(options.slides);
  dwSetDirectory(directory.c_str());
  for (const std::string& label : options.finishOptions) {
    const std::u16string units = Widen(label);
    const std::wstring wide(units.begin(), units.end());
    dwAddFinishOption(wide.c_str(), 1);
  }
  if (options.restart) dwSetRestartNeeded(1);
  func03();
  if (!options.logo.empty()) {
    std::wstring logo;
    for (char16_t unit : Widen(options.logo)) logo.push_back(static_cast<wchar_t>(unit));
    if (dwSetStyle(L"logo", logo.c_str()) != 1) {
      std::cerr << "preview: the logo " << options.logo << " is refused\n";
    }
  }
  if (!options.status1.empty() || !options.status2.empty()) {
    dwSetProgress(Widen(options.status1).c_str(), Widen(options.status2).c_str(), 40, 100);
  }

  dw::TWizardForm* form = dw::State().WizardForm.get();
  if (!form) {
    std::cerr << "preview: the form was not created\n";
    return {};
  }
  platform.Advance(500);
  MoveToStage(*form, options);
  platform.Advance(500);
  // Some progress, so the installation stage shows its figures in the language.
  if (options.stage == 3 && options.status1.empty() && options.status2.empty()) {
    func06("Copying files", "data\\level1.pak", 45, 100);
    platform.Advance(125'000);
  }

  for (const std::u16string& error : platform.errors) {
    std::cerr << "preview: error reported: " << dw::native::Utf16ToUtf8(error) << "\n";
  }

  const int width = static_cast<int>(854 * options.scale + 0.5f);
  const int height = static_cast<int>(512 * options.scale + 0.5f);
  dw::Canvas canvas(width, height, options.scale);
  form->RenderTo(canvas);
  std::vector<std::uint32_t> pixels = canvas.Pixels();
  // The form goes before the platform it was created on.
  dw::ResetPluginState();
  return pixels;
}

// Every built-in language at Welcome, destination and installation, each frame at half
// size (the mean of 2 x 2 pixels), one language a row.
bool WriteContactSheet(Options options) {
  constexpr int kFrameWidth = 427;
  constexpr int kFrameHeight = 256;
  constexpr int kGap = 4;
  struct Stage {
    int stage;
    int subpage;
  };
  // The uninstaller's sheet: Confirmation, Uninstallation and the success page.
  const std::vector<Stage> kStages = options.uninstaller
                                         ? std::vector<Stage>{{0, 0}, {3, 0}, {4, 0}}
                                         : std::vector<Stage>{{0, 0}, {2, 1}, {3, 0}};
  std::vector<int> languages;
  for (auto* language = dw::BuiltInLanguagesBegin(); language != dw::BuiltInLanguagesEnd();
       ++language) {
    languages.push_back(language->langId);
  }
  const int columns = static_cast<int>(kStages.size());
  const int sheetWidth = columns * (kFrameWidth + kGap) + kGap;
  const int sheetHeight = static_cast<int>(languages.size()) * (kFrameHeight + kGap) + kGap;
  std::vector<std::uint32_t> sheet(static_cast<std::size_t>(sheetWidth) * sheetHeight, 0xFF202020);
  options.scale = 1;
  for (std::size_t row = 0; row < languages.size(); ++row) {
    for (int column = 0; column < columns; ++column) {
      options.lang = languages[row];
      options.stage = kStages[column].stage;
      options.subpage = kStages[column].subpage;
      const std::vector<std::uint32_t> frame = RenderStage(options);
      if (frame.size() != 854u * 512u) return false;
      const int left = kGap + column * (kFrameWidth + kGap);
      const int top = kGap + static_cast<int>(row) * (kFrameHeight + kGap);
      for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
          std::uint32_t sum[4] = {0, 0, 0, 0};
          for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
              const std::uint32_t p =
                  frame[static_cast<std::size_t>(2 * y + dy) * 854 + 2 * x + dx];
              for (int channel = 0; channel < 4; ++channel)
                sum[channel] += (p >> (8 * channel)) & 0xFF;
            }
          }
          std::uint32_t mean = 0;
          for (int channel = 0; channel < 4; ++channel) mean |= (sum[channel] / 4) << (8 * channel);
          sheet[static_cast<std::size_t>(top + y) * sheetWidth + left + x] = mean;
        }
      }
    }
  }
  return dw::WritePng(options.out, sheet.data(), sheetWidth, sheetHeight);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    Usage();
    return 2;
  }
  if (options.sheet) {
    if (WriteContactSheet(options)) return 0;
    std::cerr << "preview: cannot write the contact sheet " << options.out << "\n";
    return 1;
  }
  std::vector<std::uint32_t> pixels = RenderStage(options);
  if (pixels.empty()) return 1;
  int width = static_cast<int>(854 * options.scale + 0.5f);
  const int height = static_cast<int>(512 * options.scale + 0.5f);
  if (options.pair) {
    // The built-in face at the left, the branded one at the right.
    Options plain = options;
    plain.accent.clear();
    plain.logo.clear();
    const std::vector<std::uint32_t> left = RenderStage(plain);
    if (left.empty()) return 1;
    constexpr int kGap = 8;
    const int pairWidth = 2 * width + kGap;
    std::vector<std::uint32_t> both(static_cast<std::size_t>(pairWidth) * height, 0xFFFFFFFF);
    for (int y = 0; y < height; ++y) {
      std::copy_n(&left[static_cast<std::size_t>(y) * width], width,
                  &both[static_cast<std::size_t>(y) * pairWidth]);
      std::copy_n(&pixels[static_cast<std::size_t>(y) * width], width,
                  &both[static_cast<std::size_t>(y) * pairWidth + width + kGap]);
    }
    pixels = std::move(both);
    width = pairWidth;
  }
  if (!dw::WritePng(options.out, pixels.data(), width, height)) {
    std::cerr << "preview: cannot write " << options.out << "\n";
    return 1;
  }
  return 0;
}
