/*
 * Draws the controller's two texts over the painted field: the notice in the box the controller
 * gives, the message centred on a filled panel. Both share one font and one set of DC settings,
 * which are put back at the end so that the caller's DC comes back as it was.
 */
#include "frontends/win32/field_area_texts.h"

#include <string>

#include "frontends/win32/wide_text.h"

namespace {

// The dialogs' and menus' font, as the rest of the window's words.
class MessageFont {
 public:
  MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // If the query or the font's creation fails, font_ stays null and get() falls back to a stock
    // font, which the destructor does not delete.
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
      font_ = ::CreateFontIndirectW(&metrics.lfMessageFont);
    }
  }
  ~MessageFont() {
    if (font_ != nullptr) ::DeleteObject(font_);
  }
  // A copy would delete the same font handle twice.
  MessageFont(const MessageFont&) = delete;
  MessageFont& operator=(const MessageFont&) = delete;
  HFONT get() const {
    return font_ != nullptr ? font_ : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  }

 private:
  HFONT font_ = nullptr;
};

}  // namespace

void DrawFieldAreaTexts(HDC dc, const RECT& area, const velnor::TeachingController& controller) {
  const std::string notice = controller.writeNumbersNotice();
  const std::string message = controller.fieldAreaMessage();
  const auto noticeBox = controller.writeNumbersNoticeBox();
  if (!noticeBox && message.empty()) return;

  // Declared before the selection, so it is destroyed only after the last line has put the
  // previous font back; a font must not be deleted while a DC holds it.
  const MessageFont font;
  const HGDIOBJ previousFont = ::SelectObject(dc, font.get());
  const int previousMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF previousColor = ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
  if (noticeBox) {
    const std::wstring text = WideFromUtf8(notice);
    RECT box{noticeBox->left, noticeBox->top, noticeBox->right, noticeBox->bottom};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
  }
  if (!message.empty()) {
    // Over whatever the tiny field drew, in a box as wide as the area allows,
    // the lines centred both ways.
    RECT box{area.left + 4, area.top + 4, area.right - 4, area.bottom - 4};
    // An area of 8 pixels or less either way leaves nothing inside the margins of 4.
    if (box.right > box.left && box.bottom > box.top) {
      ::FillRect(dc, &box, ::GetSysColorBrush(COLOR_BTNFACE));
      const std::wstring text = WideFromUtf8(message);
      // DT_CALCRECT draws nothing and overwrites the rectangle it is given, so it gets a copy.
      RECT measured = box;
      ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
      const LONG height = measured.bottom - measured.top;
      // DT_VCENTER works for single lines only, hence the sum: in a box from 4 to 104, text 40
      // high starts at 34. Taller text starts at the top and is clipped at the bottom.
      if (height < box.bottom - box.top) {
        box.top += (box.bottom - box.top - height) / 2;
      }
      ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
  }
  ::SetTextColor(dc, previousColor);
  ::SetBkMode(dc, previousMode);
  ::SelectObject(dc, previousFont);
}
