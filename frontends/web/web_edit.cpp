/*
 * Moves a picture and its text entries between the C++ side and the page, in both directions.
 * Opening takes two calls: AskOpenFile gets only a name, and ReadPickedPicture then fetches the
 * content of the file the page remembers as picked last. Saving is the single call
 * DownloadPicture. Blocks the page allocates with malloc are owned by the C++ side once returned,
 * which copies them into its own types and frees them.
 */
#include "frontends/web/web_edit.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" {
// Async: the name of the file the user picked in the page's file input
// (malloc'd), or null when cancelled.
char* velnor_js_ask_open_file(const char* title, const char* pattern)
    __attribute__((import_module("env"), import_name("__asyncjs__velnor_js_ask_open_file")));
// Async: reads the file picked last. Answers a malloc'd block of six ints:
// the PictureReadError, width, height, and malloc'd pointers to the pixels
// (0xAARRGGBB), the texts ("key\0value\0" pairs, then "\0") and the reason.
int* velnor_js_read_picture(int largestSide)
    __attribute__((import_module("env"), import_name("__asyncjs__velnor_js_read_picture")));
// Async: offers pixels (0xFFRRGGBB) as a PNG download with the text entries
// ("key\0value\0" pairs, then "\0"); answers the reason it failed, empty on
// success (malloc'd).
char* velnor_js_write_picture(const unsigned* pixels, int width, int height, const char* texts,
                              const char* name)
    __attribute__((import_module("env"), import_name("__asyncjs__velnor_js_write_picture")));
void velnor_js_edit_changed();
}

// clang-format off
EM_ASYNC_JS(char*, velnor_js_ask_open_file, (const char* title, const char* pattern), {
  const name = await Module.velnorUi.askOpenFile(UTF8ToString(title), UTF8ToString(pattern));
  if (name === null) return 0;
  const size = lengthBytesUTF8(name) + 1;
  const buffer = _malloc(size);
  stringToUTF8(name, buffer, size);
  return buffer;
});

EM_ASYNC_JS(int*, velnor_js_read_picture, (int largestSide), {
  const file = await Module.velnorUi.readPicture(largestSide);
  const copyString = (text) => {
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
  };
  let pixels = 0;
  if (file.pixels) {
    // At least 4 bytes are asked for, so that an empty pixel array still gets a real address: a
    // null pointer tells the C++ side there are no pixels.
    pixels = _malloc(Math.max(4, file.pixels.length * 4));
    // HEAPU32 is indexed in 4-byte words, hence the shift. It is read after _malloc, which may
    // have grown the memory and replaced the view.
    HEAPU32.set(file.pixels, pixels >> 2);
  }
  const nul = String.fromCharCode(0);
  const texts = file.texts.map(function(entry) { return entry[0] + nul + entry[1] + nul; }).join("");
  const block = _malloc(24);
  HEAP32.set([file.error, file.width, file.height, pixels, copyString(texts),
    copyString(file.reason)], block >> 2);
  return block;
});

// The pixels are copied with slice before the wait, so a growth of the memory meanwhile cannot
// pull them from under the encoder.
EM_ASYNC_JS(char*, velnor_js_write_picture,
            (const unsigned* pixels, int width, int height, const char* texts, const char* name), {
  const entries = [];
  for (let at = texts; HEAPU8[at] !== 0;) {
    const key = UTF8ToString(at);
    // The step counts UTF-8 bytes, not characters: a key of one two-byte letter moves on by 3.
    at += lengthBytesUTF8(key) + 1;
    const value = UTF8ToString(at);
    at += lengthBytesUTF8(value) + 1;
    entries.push([key, value]);
  }
  const reason = await Module.velnorUi.writePicture(
    HEAPU32.slice(pixels >> 2, (pixels >> 2) + width * height), width, height, entries,
    UTF8ToString(name));
  const size = lengthBytesUTF8(reason) + 1;
  const buffer = _malloc(size);
  stringToUTF8(reason, buffer, size);
  return buffer;
});

EM_JS(void, velnor_js_edit_changed, (), { Module.velnorUi.editChanged(); });
// clang-format on

namespace velnor::web {
namespace {

std::string Take(char* text) {
  std::string result = text != nullptr ? text : "";
  std::free(text);
  return result;
}

// "key\0value\0" pairs, ended by an empty key.
std::string PackedTexts(const SavedPicture& picture) {
  // One entry "a", "b" packs to five bytes: a, NUL, b, NUL, NUL. Keys must not be empty, since an
  // empty key ends the list; an empty value is fine.
  std::string packed;
  for (const auto& [key, value] : picture.texts) {
    packed.append(key).push_back('\0');
    packed.append(value).push_back('\0');
  }
  packed.push_back('\0');
  return packed;
}

}  // namespace

std::optional<std::string> AskOpenFile(const OpenRequest& request) {
  char* name = velnor_js_ask_open_file(std::string(request.title).c_str(),
                                       std::string(request.pattern).c_str());
  // Checked before Take, which would turn a cancel into an empty name.
  if (name == nullptr) return std::nullopt;
  return Take(name);
}

PictureFile ReadPickedPicture(int largestSide) {
  int* block = velnor_js_read_picture(largestSide);
  PictureFile file;
  const int error = block[0];
  // The range test relies on kNone being the lowest enumerator and kDamaged the highest. A number
  // outside it counts as kDamaged.
  file.error = error >= static_cast<int>(PictureReadError::kNone) &&
                       error <= static_cast<int>(PictureReadError::kDamaged)
                   ? static_cast<PictureReadError>(error)
                   : PictureReadError::kDamaged;
  file.width = block[1];
  file.height = block[2];
  // Pointers of the module's 32-bit memory.
  const auto pointer = [block](int index) {
    // An address from 2 GiB up reads as a negative int; going through unsigned keeps it from being
    // sign-extended.
    return reinterpret_cast<void*>(
        static_cast<std::uintptr_t>(static_cast<unsigned>(block[index])));
  };
  auto* pixels = static_cast<Pixel*>(pointer(3));
  auto* texts = static_cast<char*>(pointer(4));
  file.reason = Take(static_cast<char*>(pointer(5)));
  // On an error the size and reason are still reported, but the picture stays empty.
  if (file.error == PictureReadError::kNone && pixels != nullptr) {
    file.picture.width = file.width;
    file.picture.height = file.height;
    // The block carries no pixel count, so the page must have supplied exactly width times height
    // of them.
    file.picture.pixels.assign(pixels, pixels + static_cast<std::size_t>(file.width) *
                                                    static_cast<std::size_t>(file.height));
    for (const char* at = texts; *at != '\0';) {
      std::string key(at);
      at += key.size() + 1;
      std::string value(at);
      at += value.size() + 1;
      file.picture.texts.emplace_back(std::move(key), std::move(value));
    }
  }
  // Reached after an error too; freeing null pixels does nothing.
  std::free(pixels);
  std::free(texts);
  std::free(block);
  return file;
}

std::string DownloadPicture(const SavedPicture& picture, const std::string& name) {
  if (picture.width <= 0 || picture.height <= 0) return "the picture is empty";
  return Take(velnor_js_write_picture(picture.pixels.data(), picture.width, picture.height,
                                      PackedTexts(picture).c_str(), name.c_str()));
}

void TellEditChanged() { velnor_js_edit_changed(); }

}  // namespace velnor::web
