// The Edit popup of the real main window: where it stands, its items, keys
// and states, a drag undone and redone, a field saved to a real PNG file and
// opened back, hostile files refused; and the status bar's tool, colour and
// polygon, driven by the messages a user's keys, mouse and menu produce.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "edit/edit_menu.h"
#include "field/raster_field.h"
#include "frontends/win32/check.h"
#include "frontends/win32/edit_popup.h"
#include "frontends/win32/main_window.h"
#include "frontends/win32/menu_tips.h"
#include "frontends/win32/png_codec.h"
#include "frontends/win32/resource.h"
#include "frontends/win32/status_bar.h"
#include "frontends/win32/wide_text.h"
#include "frontends/win32/window_driver.h"
#include "shell/algorithms.h"
#include "shell/commands.h"
#include "teaching/view_menu.h"

// After windows.h: the common dialogs' control ids.
#include <dlgs.h>

namespace {

using driver::CaptureClient;
using driver::CellPixel;
using driver::Command;
using driver::DialogDriver;
namespace v = velnor;

DialogDriver& Dialogs() { return DialogDriver::Instance(); }

constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;

std::string DdaLineName() { return std::string(v::AlgorithmName(v::Algorithm::kDdaLine)); }

// A key press as the message loop gets it, with the modifiers held.
void Key(UINT virtualKey, bool control = false, bool shift = false) {
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  keys[VK_CONTROL] = control ? 0x80 : 0;
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  keys[VK_MENU] = 0;
  ::SetKeyboardState(keys);
  MSG message{};
  message.hwnd = MainWindow();
  message.message = WM_KEYDOWN;
  message.wParam = virtualKey;
  message.lParam = 1;
  HandleMessage(message, nullptr);
  keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
  ::SetKeyboardState(keys);
}

// A drag from cell to cell with the current tool, its help line removed
// afterwards so that only cells show.
void Drag(int x0, int y0, int x1, int y1) {
  CaptureClient();  // the cell size of the field as it is now
  const POINT press = CellPixel(x0, y0);
  const POINT release = CellPixel(x1, y1);
  ::SendMessageA(MainWindow(), WM_LBUTTONDOWN, MK_LBUTTON, driver::At(press));
  ::SendMessageA(MainWindow(), WM_MOUSEMOVE, MK_LBUTTON, driver::At(release));
  ::SendMessageA(MainWindow(), WM_LBUTTONUP, 0, driver::At(release));
  Command(IDM_REMOVE_HELP_LINE);
}

void ChooseTool(int tool, int red, int green, int blue) {
  Dialogs().ExpectColor(red, green, blue);
  Command(tool);
  CHECK(Dialogs().Finished());
}

// Setup with a grid size and a grid colour, answered as a user would.
void SetUpGrid(int size, int red, int green, int blue) {
  Dialogs().Expect(L"Velnor Options", [size](HWND dialog) {
    driver::SetText(dialog, IDC_GRID_SIZE, std::to_wstring(size).c_str());
    driver::Press(dialog, IDC_CHOOSE_COLOR);
  });
  Dialogs().ExpectColor(red, green, blue);
  Dialogs().ExpectAndPress(L"Velnor Options", IDOK);
  Command(IDM_SETUP);
  CHECK(Dialogs().Finished());
}

// A file dialog answered with a path typed into its file name field.
void ExpectPath(const std::wstring& caption, const std::wstring& path) {
  Dialogs().Expect(caption, [path](HWND dialog) {
    // The name field is an edit in older templates, a combo box in newer ones.
    for (int id : {cmb13, edt1}) {
      if (::GetDlgItem(dialog, id) != nullptr) ::SetDlgItemTextW(dialog, id, path.c_str());
    }
    driver::Press(dialog, IDOK);
  });
}

// The next message box: its text kept, then closed.
void ExpectWarning(std::wstring* text) {
  Dialogs().Expect(L"Velnor", [text](HWND box) {
    *text = driver::WindowText(::GetDlgItem(box, 0xFFFF));
    driver::Press(box, IDOK);
  });
}

std::wstring MenuString(HMENU menu, int position) {
  wchar_t text[128] = {};
  ::GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
  return text;
}

bool Enabled(int command) {
  const UINT state = ::GetMenuState(EditMenu(), static_cast<UINT>(command), MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

std::string ItemText(int command) {
  wchar_t text[128] = {};
  ::GetMenuStringW(EditMenu(), static_cast<UINT>(command), text, 128, MF_BYCOMMAND);
  return Utf8FromWide(text);
}

// Every cell of the window's field as expected, in the field and in the
// picture the window paints.
bool FieldLike(const RasterField& expected) {
  const RasterField& field = TheField();
  if (!CHECK_EQ(field.size, expected.size)) return false;
  const auto capture = CaptureClient();
  const int h = field.size / 2;
  int wrong = 0;
  for (int y = -h; y <= h; ++y) {
    for (int x = -h; x <= h; ++x) {
      const ColorRef want = expected.GetCell(x, y);
      if (field.GetCell(x, y) != want || capture.At(CellPixel(x, y)) != want) {
        if (wrong++ == 0) std::printf("    first wrong cell (%d, %d)\n", x, y);
      }
    }
  }
  return CHECK_EQ(wrong, 0);
}

std::wstring NewFolder() {
  wchar_t base[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, base);
  static int serial = 0;
  const std::wstring folder = std::wstring(base) + L"velnor-edit-" +
                              std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++serial);
  ::CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::vector<std::uint8_t> ReadBytes(const std::wstring& path) {
  std::vector<std::uint8_t> bytes;
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(::GetFileSize(file, nullptr));
  DWORD read = 0;
  ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  ::CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

void WriteBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  if (!bytes.empty()) {
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  ::CloseHandle(file);
}

std::vector<std::uint8_t> PngOf(int width, int height, Pixel color) {
  const std::vector<Pixel> pixels(static_cast<std::size_t>(width) * height, color);
  return EncodePng(pixels.data(), width, height).value_or(std::vector<std::uint8_t>{});
}

std::uint32_t Crc(const std::uint8_t* bytes, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A valid small PNG whose header claims width x height, its CRC made right
// so that only the size is a lie.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> bytes = PngOf(4, 4, 0xFFFFFFFFu);
  // Signature (8), then the IHDR chunk: length (4), type (4), width, height.
  PutBigEndian(bytes, 16, width);
  PutBigEndian(bytes, 20, height);
  PutBigEndian(bytes, 29, Crc(bytes.data() + 12, 17));
  return bytes;
}

// The colour of the swatch icon's middle pixel.
ColorRef SwatchColor(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !::GetIconInfo(icon, &info)) return 0xFFFFFFFFu;
  BITMAP bitmap{};
  ::GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = bitmap.bmWidth;
  format.bmiHeader.biHeight = -bitmap.bmHeight;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> pixels(static_cast<std::size_t>(bitmap.bmWidth) * bitmap.bmHeight);
  const HDC screen = ::GetDC(nullptr);
  ::GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), pixels.data(), &format,
              DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  if (pixels.empty()) return 0xFFFFFFFFu;
  const DWORD p = pixels[pixels.size() / 2 + static_cast<std::size_t>(bitmap.bmWidth) / 2];
  return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

// Runs first: nothing has been done yet to undo.
CHECK_CASE(EditPopupFollowsFileWithItsItemsKeysAndStates) {
  const HMENU bar = ::GetMenu(MainWindow());
  CHECK(MenuString(bar, 0) == L"&File");
  CHECK(MenuString(bar, 1) == L"&Edit");
  CHECK(::GetSubMenu(bar, 1) == EditMenu());
  std::vector<std::wstring> items;
  for (int i = 0; i < ::GetMenuItemCount(EditMenu()); ++i) {
    const bool separator =
        ::GetMenuState(EditMenu(), static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR;
    items.push_back(separator ? L"-" : MenuString(EditMenu(), i));
  }
  CHECK(items == (std::vector<std::wstring>{L"&Undo\tCtrl+Z", L"&Redo\tCtrl+Y", L"-",
                                            L"&Open field…\tCtrl+O", L"&Save field…\tCtrl+S"}));
  CHECK(!Enabled(v::kCmdUndo) && !Enabled(v::kCmdRedo));
  CHECK(Enabled(v::kCmdOpenField) && Enabled(v::kCmdSaveField));
  // Every key of the popup, Redo's second one included; a disabled item's
  // key is nobody's.
  const v::App& app = TheApp();
  CHECK(EditCommandForKey(app, 'O', true, false, false) == std::optional<int>(v::kCmdOpenField));
  CHECK(EditCommandForKey(app, 'S', true, false, false) == std::optional<int>(v::kCmdSaveField));
  CHECK(!EditCommandForKey(app, 'Z', true, false, false).has_value());
  CHECK(!EditCommandForKey(app, 'O', false, false, false).has_value());
  CHECK(!EditCommandForKey(app, 'O', true, true, false).has_value());
}

CHECK_CASE(DragIsUndoneAndRedoneByTheKeys) {
  Command(IDM_CLEAR_ALL);
  ChooseTool(IDM_TOOL_DDA_LINE, 0, 0, 0);
  Drag(-6, -2, 7, 3);
  RasterField line;
  line.DrawLineDDA(-6, -2, 7, 3, kBlack);
  const RasterField cleared;
  CHECK(FieldLike(line));
  CHECK(Enabled(v::kCmdUndo));
  CHECK_EQ(ItemText(v::kCmdUndo), "&Undo " + DdaLineName() + "\tCtrl+Z");

  Key('Z', true);
  CHECK(FieldLike(cleared));
  CHECK_EQ(ItemText(v::kCmdRedo), "&Redo " + DdaLineName() + "\tCtrl+Y");
  CHECK(EditCommandForKey(TheApp(), 'Z', true, true, false) == std::optional<int>(v::kCmdRedo));

  Key('Y', true);
  CHECK(FieldLike(line));
  Key('Z', true);
  Key('Z', true, true);  // Ctrl+Shift+Z
  CHECK(FieldLike(line));
  CHECK(!Enabled(v::kCmdRedo));

  // Under a modal dialog the window is disabled, and the keys do nothing.
  ::EnableWindow(MainWindow(), FALSE);
  Key('Z', true);
  ::EnableWindow(MainWindow(), TRUE);
  CHECK(FieldLike(line));

  // A new drag after an undo leaves redo nothing to make again.
  Key('Z', true);
  Drag(0, 0, 5, -5);
  CHECK(!Enabled(v::kCmdRedo));
  RasterField other;
  other.DrawLineDDA(0, 0, 5, -5, kBlack);
  CHECK(FieldLike(other));
}

CHECK_CASE(FieldIsSavedAndOpenedBackWhole) {
  Command(IDM_CLEAR_ALL);
  // A teacher's picture: a line, a clip rectangle, a grey grid of 31.
  SetUpGrid(31, 128, 128, 128);
  ChooseTool(IDM_TOOL_DDA_LINE, 255, 0, 0);
  Drag(-10, -3, 12, 5);
  Command(IDM_TOOL_CLIP_RECT);
  Drag(-4, -4, 6, 3);
  RasterField expected;
  expected.Resize(31);
  expected.gridColor = 0x808080;
  expected.DrawLineDDA(-10, -3, 12, 5, kRed);
  expected.SetClipRect(-4, -4, 6, 3);

  const std::wstring folder = NewFolder();
  ExpectPath(L"Save field", folder + L"\\maze");  // the suffix is the program's to add
  Key('S', true);
  CHECK(Dialogs().Finished());

  // One pixel per cell, white for an empty one, the rest in text entries.
  const std::wstring path = folder + L"\\maze.png";
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  const auto image = DecodePng(bytes);
  if (!CHECK(image.has_value())) return;
  CHECK(image->width == 31 && image->height == 31);
  int wrong = 0;
  for (int row = 0; row < 31; ++row) {
    for (int column = 0; column < 31; ++column) {
      wrong += image->pixels[static_cast<std::size_t>(row) * 31 + column] !=
               PixelFromColor(expected.GetCell(column - 15, 15 - row));
    }
  }
  CHECK_EQ(wrong, 0);
  CHECK(image->texts == (PngTexts{{"velnor-grid-color", "#808080"}, {"velnor-clip", "-4 -4 6 3"}}));

  // A different field, then the file again, by the menu.
  Command(IDM_CLEAR_ALL);
  SetUpGrid(21, 0, 0, 0);
  ExpectPath(L"Open field", path);
  Command(v::kCmdOpenField);
  CHECK(Dialogs().Finished());
  const RasterField& field = TheField();
  CHECK_EQ(field.gridColor, 0x808080u);
  CHECK(field.clipLeft == -4 && field.clipBottom == -4 && field.clipRight == 6 &&
        field.clipTop == 3);
  CHECK(FieldLike(expected));
  CHECK_EQ(ItemText(v::kCmdUndo), std::string("&Undo Open field\tCtrl+Z"));

  Key('Z', true);
  CHECK_EQ(TheField().size, 21);
  CHECK_EQ(TheField().gridColor, kBlack);
}

CHECK_CASE(HostileFilesAreRefusedAndTheFieldStaysAsItWas) {
  Command(IDM_CLEAR_ALL);
  SetUpGrid(61, 0, 0, 0);
  ChooseTool(IDM_TOOL_DDA_LINE, 0, 0, 0);
  Drag(-6, -2, 7, 3);
  RasterField line;
  line.DrawLineDDA(-6, -2, 7, 3, kBlack);
  const std::string undo = ItemText(v::kCmdUndo);

  const std::vector<std::uint8_t> whole = PngOf(9, 9, 0xFFFF0000u);
  std::vector<std::uint8_t> badHeader = whole;
  badHeader[20] ^= 1;  // a height its CRC does not vouch for
  const std::string text = "Not a picture at all\n";
  const struct {
    const wchar_t* name;
    std::vector<std::uint8_t> bytes;
    v::PictureReadError error;
    const char* reason;
  } files[] = {
      {L"truncated.png",
       {whole.begin(), whole.begin() + whole.size() / 2},
       v::PictureReadError::kDamaged,
       "damaged: the file ends"},
      {L"header.png", badHeader, v::PictureReadError::kDamaged, "its header's checksum is wrong"},
      {L"huge.png", PngClaiming(100000, 100000), v::PictureReadError::kTooLarge,
       "100000 x 100000 pixels is larger"},
      {L"notes.png", {text.begin(), text.end()}, v::PictureReadError::kNotAPicture, "not a PNG"},
      {L"empty.png", {}, v::PictureReadError::kNotAPicture, "not a PNG"},
      {L"tall.png", PngOf(3, 5, 0xFFFFFFFFu), v::PictureReadError::kNone, "is 3 x 5 pixels"},
  };
  const std::wstring folder = NewFolder();
  for (const auto& file : files) {
    const std::wstring path = folder + L"\\" + file.name;
    WriteBytes(path, file.bytes);
    const v::PictureFile read = ReadSavedFieldFile(path, 400);
    if (!CHECK(read.error == file.error)) std::printf("    %s\n", driver::Narrow(path).c_str());

    std::wstring warning;
    ExpectPath(L"Open field", path);
    ExpectWarning(&warning);
    Key('O', true);
    CHECK(Dialogs().Finished());
    const std::string said = Utf8FromWide(warning);
    if (!CHECK(said.rfind("Could not open " + Utf8FromWide(path) + ": ", 0) == 0 &&
               said.find(file.reason) != std::string::npos)) {
      std::printf("    said \"%s\"\n", said.c_str());
    }
    CHECK(FieldLike(line));
    CHECK_EQ(ItemText(v::kCmdUndo), undo);
  }
  // The huge header is answered before a pixel is decoded: its size is known.
  const v::PictureFile huge = ReadSavedFieldFile(folder + L"\\huge.png", 400);
  CHECK(huge.width == 100000 && huge.height == 100000);
  const v::PictureFile missing = ReadSavedFieldFile(folder + L"\\missing.png", 400);
  CHECK(missing.error == v::PictureReadError::kCannotRead && !missing.reason.empty());
  // What is no file on a disk: a folder is not refused for access, and a
  // pipe is not read, which would wait for its writer with the window frozen.
  const v::PictureFile aFolder = ReadSavedFieldFile(folder, 400);
  CHECK(aFolder.error == v::PictureReadError::kCannotRead);
  CHECK_EQ(aFolder.reason, std::string("it is a folder, not a file"));
  const wchar_t* const pipeName = L"\\\\.\\pipe\\velnor-edit-test";
  const HANDLE server = ::CreateNamedPipeW(pipeName, PIPE_ACCESS_OUTBOUND,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr);
  CHECK(server != INVALID_HANDLE_VALUE);
  const v::PictureFile pipe = ReadSavedFieldFile(pipeName, 400);
  CHECK(pipe.error == v::PictureReadError::kCannotRead);
  CHECK_EQ(pipe.reason, std::string("it is a named pipe, not a file"));
  ::CloseHandle(server);
}

CHECK_CASE(StatusBarShowsTheToolItsColourAndThePolygon) {
  Command(IDM_CLEAR_ALL);
  StatusBar& bar = TheStatusBar();
  ChooseTool(IDM_TOOL_BRE_LINE, 255, 0, 0);
  CHECK_EQ(bar.toolText(), std::string("BRE Line, #FF0000"));
  CHECK_EQ(SwatchColor(bar.swatchIcon()), kRed);
  Drag(-3, -3, 3, 0);  // a record, to give way below
  CHECK(bar.PartWidth(StatusBar::kRecord) > 0);
  // White shows too, in its frame.
  ChooseTool(IDM_TOOL_BRE_LINE, 255, 255, 255);
  CHECK_EQ(SwatchColor(bar.swatchIcon()), 0xFFFFFFu);
  CHECK(bar.PartWidth(StatusBar::kTool) > 0);

  // A tool that takes no colour shows no swatch.
  Command(IDM_TOOL_CLIP_RECT);
  CHECK_EQ(bar.toolText(), std::string(v::ToolName(v::kToolClipRect)));
  CHECK(bar.swatchIcon() == nullptr);

  // A polygon being entered: its vertices, and the record gives way.
  ChooseTool(IDM_TOOL_FILLED_POLYGON, 0, 0, 0);
  for (const POINT p : {CellPixel(-10, -10), CellPixel(10, -10)}) {
    ::SendMessageA(MainWindow(), WM_LBUTTONDOWN, MK_LBUTTON, driver::At(p));
    ::SendMessageA(MainWindow(), WM_LBUTTONUP, 0, driver::At(p));
  }
  const std::string polygon = bar.polygonText();
  CHECK_EQ(polygon, TheController().polygonStatus(TheShell().currentTool));
  CHECK(polygon.find("vertices; the right button closes it") != std::string::npos);
  CHECK(bar.PartWidth(StatusBar::kPolygon) > 0);
  CHECK_EQ(bar.PartWidth(StatusBar::kRecord), 0);
  ::SendMessageA(MainWindow(), WM_RBUTTONDOWN, MK_RBUTTON, driver::At(CellPixel(0, 10)));
  CHECK_EQ(bar.polygonText(), std::string());
  CHECK(bar.PartWidth(StatusBar::kRecord) > 0);
}

CHECK_CASE(HighlightedViewItemsTellTheirTipsInTheStatusBar) {
  StatusBar& bar = TheStatusBar();
  const HMENU view = ViewMenu();
  ::SendMessageW(MainWindow(), WM_MENUSELECT, MAKEWPARAM(v::kCmdReplayLast, MF_HILITE),
                 reinterpret_cast<LPARAM>(view));
  CHECK(bar.showingMenuTip());
  CHECK_EQ(bar.menuTip(), std::string(v::kViewItems[0].statusTip));
  // An item without a tip brings the parts back, as the menu's end does.
  ::SendMessageW(MainWindow(), WM_MENUSELECT, MAKEWPARAM(v::kCmdUndo, MF_HILITE),
                 reinterpret_cast<LPARAM>(EditMenu()));
  CHECK(!bar.showingMenuTip());
  ::SendMessageW(MainWindow(), WM_MENUSELECT, MAKEWPARAM(v::kCmdUserGuide, MF_HILITE),
                 reinterpret_cast<LPARAM>(view));
  CHECK_EQ(bar.menuTip(), std::string("Open the user's guide"));
  ::SendMessageW(MainWindow(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  CHECK(!bar.showingMenuTip());
  CHECK(bar.toolText().size() > 0);
}

CHECK_CASE(TooSmallAWindowSaysSoInTheFieldArea) {
  RECT frame{};
  ::GetWindowRect(MainWindow(), &frame);
  ::SetWindowPos(MainWindow(), nullptr, 0, 0, 160, 140, SWP_NOMOVE | SWP_NOZORDER);
  driver::Pump();
  const auto capture = CaptureClient();
  const std::string message = TheController().fieldAreaMessage();
  CHECK(message.rfind("The window is too small for the 61 x 61 grid", 0) == 0);
  // The message's box covers the field with the window's colour.
  const RECT area = FieldArea();
  CHECK_EQ(capture.At(area.right / 2, 6), static_cast<ColorRef>(::GetSysColor(COLOR_BTNFACE)));
  ::SetWindowPos(MainWindow(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
  driver::Pump();
  CaptureClient();
  CHECK_EQ(TheController().fieldAreaMessage(), std::string());
}

}  // namespace

int main(int argc, char** argv) { return driver::RunWindowChecks(argc, argv); }
