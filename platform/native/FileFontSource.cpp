/*
 * Finds the bytes of a font for a UI family and weight by trying files under one directory,
 * nearest weight first, and keeps the result of every file it has tried under that file's name.
 * Load maps the family to a list of candidate files, or maps the fallback family to a fixed pair
 * of files elsewhere. LoadFile does the reading and caching, so each file is read at most once.
 */
#include "platform/native/FileFontSource.h"

#include <utility>
#include <vector>

#include "platform/native/FileBytes.h"
#include "platform/native/UiFamilyWeight.h"

namespace dw::native {

namespace {

// File names to try for a weight, nearest first; the semibold file is spelt both ways
// across releases of the package.
std::vector<const char*> CandidateFiles(UiWeight weight) {
  switch (weight) {
    case UiWeight::Light:
      return {"OpenSans-Light.ttf", "OpenSans-Regular.ttf"};
    case UiWeight::Semibold:
      return {"OpenSans-Semibold.ttf", "OpenSans-SemiBold.ttf", "OpenSans-Bold.ttf",
              "OpenSans-Regular.ttf"};
    case UiWeight::Bold:
      return {"OpenSans-Bold.ttf", "OpenSans-Regular.ttf"};
    case UiWeight::Regular:
      break;
  }
  return {"OpenSans-Regular.ttf"};
}

}  // namespace

FileFontSource::FileFontSource(std::string directory) : directory_(std::move(directory)) {}

std::shared_ptr<const FontData> FileFontSource::Load(const std::u16string& family, bool bold) {
  if (family == kFallbackFamily) {
    // DejaVu Sans (fonts-dejavu-core) covers the symbols Open Sans lacks.
    return LoadFile(std::string(kFallbackDirectory) +
                    (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf"));
  }
  // The first candidate that reads wins: Semibold tries both spellings, then Bold, then Regular.
  for (const char* fileName : CandidateFiles(UiWeightFor(family, bold))) {
    if (auto data = LoadFile(fileName)) return data;
  }
  return nullptr;
}

std::shared_ptr<const FontData> FileFontSource::LoadFile(const std::string& fileName) {
  auto cached = files_.find(fileName);
  if (cached != files_.end()) return cached->second;

  std::shared_ptr<FontData> data;
  // A name beginning with '/' is already a full path, as the fallback's are; every other name sits
  // under directory_.
  const std::string path = fileName.front() == '/' ? fileName : directory_ + "/" + fileName;
  std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  if (bytes && !bytes->empty()) {
    data = std::make_shared<FontData>();
    data->bytes = std::move(*bytes);
  }
  // A missing or empty file is cached as null too, so it is not looked for again.
  files_[fileName] = data;
  return data;
}

}  // namespace dw::native
