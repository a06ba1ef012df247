/*
 * Converts text between UTF-8 and UTF-16, with one call that measures the result and a second that
 * fills a string of exactly that size.
 */
#include "frontends/win32/wide_text.h"

#include "frontends/win32/win32_api.h"

std::wstring WideFromUtf8(std::string_view text) {
  // Windows fails a conversion of length 0, so empty text returns early.
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int wide = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), wide);
  return out;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int narrow =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(narrow), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), narrow, nullptr, nullptr);
  return out;
}
