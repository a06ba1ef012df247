// The main window's status bar (the common control): the cell under the
// mouse on the left; then why write numbers do not show, the polygon being
// entered, the tool and its colour (a swatch as the part's icon) and the
// last operation's record. While a menu item with a status tip is
// highlighted, the bar shows that tip alone.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "field/raster_field.h"
#include "frontends/win32/win32_api.h"

class StatusBar {
 public:
  enum Part { kCell, kNotice, kPolygon, kTool, kRecord, kPartCount };

  StatusBar() = default;
  ~StatusBar();
  StatusBar(const StatusBar&) = delete;
  StatusBar& operator=(const StatusBar&) = delete;

  bool Create(HWND parent, int id);
  HWND window() const { return window_; }
  // Follows the parent's new client width; answers the bar's height.
  int Layout();
  int height() const;

  void SetCellText(const std::string& utf8) { SetPart(kCell, utf8); }
  void SetRecordText(const std::string& utf8) { SetPart(kRecord, utf8); }
  void SetNoticeText(const std::string& utf8) { SetPart(kNotice, utf8); }
  void SetPolygonText(const std::string& utf8) { SetPart(kPolygon, utf8); }
  // The tool's text, and the colour it paints in as a framed square before
  // it; none for a tool that takes no colour.
  void SetToolStatus(const std::string& utf8, std::optional<ColorRef> swatch);
  // A menu item's status tip over the whole bar, until EndMenuTip.
  void ShowMenuTip(const std::string& utf8);
  void EndMenuTip();

  // What the bar shows, as UTF-8, and the swatch's icon (nullptr for none).
  std::string cellText() const { return PartText(kCell); }
  std::string recordText() const { return PartText(kRecord); }
  std::string noticeText() const { return PartText(kNotice); }
  std::string polygonText() const { return PartText(kPolygon); }
  std::string toolText() const { return PartText(kTool); }
  std::string menuTip() const;
  bool showingMenuTip() const;
  HICON swatchIcon() const;
  // A part's width in pixels as laid out now.
  int PartWidth(Part part) const;

 private:
  void SetPart(Part part, const std::string& utf8);
  void SetParts();
  int TextWidth(const std::wstring& text) const;
  std::string PartText(int part) const;

  HWND window_ = nullptr;
  std::array<std::wstring, kPartCount> texts_;
  std::optional<ColorRef> swatchColor_;
  HICON swatch_ = nullptr;
};
