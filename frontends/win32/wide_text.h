// UTF-8, the teaching model's text, to and from the UTF-16 of the ...W
// functions, which keep any character a path or a caption may hold.
#pragma once

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
