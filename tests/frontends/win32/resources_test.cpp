// The resources as the program loads them: strings, icon groups, the menu,
// the accelerators and every dialog template, read back from the module and
// held against the tables of the program's description; the dialogs are
// also created for real, so that their Cyrillic texts are read back as the
// user will see them.
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "frontends/win32/check.h"
#include "frontends/win32/resource.h"
#include "frontends/win32/win32_api.h"
#include "shell/commands.h"
#include "shell/dialog_templates.h"

namespace {

// A null name yields the module of the running executable, so the resources under test are the
// ones linked into this test program. Each lookup below goes through this handle, whether it loads
// an object through the system, walks the raw bytes or creates a real dialog.
HINSTANCE Module() { return ::GetModuleHandleW(nullptr); }

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

CHECK_CASE(StringsNameTheWindowAndItsClass) {
  char title[100] = {};
  char className[100] = {};
  // LoadStringA returns the number of characters copied without the terminator, and 0 when the
  // string is missing, so 6 shows both that the string exists and that nothing follows the six
  // letters.
  CHECK_EQ(::LoadStringA(Module(), IDS_WINDOW_TITLE, title, 100), 6);
  CHECK_EQ(std::string(title), std::string("Velnor"));
  CHECK_EQ(::LoadStringA(Module(), IDS_WINDOW_CLASS, className, 100), 6);
  CHECK_EQ(std::string(className), std::string("VELNOR"));
}

#pragma pack(push, 2)
// Mirrors one entry as it lies in the resource, where entries are 14 bytes apart. Default packing
// would round the struct up to 16 bytes, and the stride in the loop below, which uses its sizeof,
// would drift from the second entry on.
struct IconGroupEntry {
  BYTE width;
  BYTE height;
  BYTE colorCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytesInRes;
  WORD id;
};
#pragma pack(pop)

// Both icon groups are held against the same set of images. The group resource is only a
// directory, so its entries are read byte by byte first, and LoadIconA then shows that the system
// can make an icon from it.
CHECK_CASE(IconGroupsHoldEverySizeAndDepth) {
  // (size, bits per pixel): 48, 32 and 16 at 8 and 32 bits, 32 and 16 at 4.
  const std::set<std::pair<int, int>> wanted{{48, 8},  {32, 8},  {16, 8}, {48, 32},
                                             {32, 32}, {16, 32}, {32, 4}, {16, 4}};
  for (int group : {IDI_VELNOR, IDI_VELNOR_SMALL}) {
    const HRSRC found = ::FindResourceA(Module(), MAKEINTRESOURCEA(group), RT_GROUP_ICON);
    if (!CHECK(found != nullptr)) continue;
    const auto* data = static_cast<const BYTE*>(::LockResource(::LoadResource(Module(), found)));
    WORD count = 0;
    // The directory starts with three WORDs, of which the third, at offset 4, is the number of
    // entries. The entries follow at offset 6, so entry 2 starts at 6 + 2 * 14 = 34.
    std::memcpy(&count, data + 4, sizeof count);
    std::set<std::pair<int, int>> images;
    for (WORD i = 0; i < count; ++i) {
      IconGroupEntry entry;
      std::memcpy(&entry, data + 6 + i * sizeof(IconGroupEntry), sizeof entry);
      // The width is a single byte, so 256 is stored as 0. Mapping it back makes an unexpected
      // 256-pixel image show up in the set under its real size.
      images.insert({entry.width == 0 ? 256 : entry.width, entry.bitCount});
      CHECK_EQ(static_cast<int>(entry.width), static_cast<int>(entry.height));
    }
    // The set merges duplicates, so comparing it alone would accept a group that holds one image
    // twice. The count closes that gap: eight entries and eight distinct pairs mean one of each.
    CHECK_EQ(static_cast<int>(count), 8);
    CHECK(images == wanted);
    CHECK(::LoadIconA(Module(), MAKEINTRESOURCEA(group)) != nullptr);
  }
}

// One line of a menu flattened in depth-first order: a popup's row comes first, then the rows of
// its items. The expected table and the rows read from the resource share this form, so they can
// be compared index by index.
struct MenuRow {
  int depth;         // 0: a top-level popup, 1: an item in it
  // Not owned: it points at a literal in kMenu, or into the texts vector that ReadMenu fills,
  // which must therefore outlive the rows.
  const char* text;  // nullptr: a separator
  int command;       // 0 for popups and separators
  bool checked;
};

// Menu 109, popup by popup, in order.
const MenuRow kMenu[] = {
    {0, "&File", 0, false},
    {1, "Setup...", IDM_SETUP, false},
    {1, "E&xit", IDM_EXIT, false},
    {0, "&Draw", 0, false},
    {1, "Clear all", IDM_CLEAR_ALL, false},
    {1, "Remove help line", IDM_REMOVE_HELP_LINE, false},
    {1, "Remove ClipRect", IDM_REMOVE_CLIP_RECT, false},
    {1, nullptr, 0, false},
    {1, "DDA Line", IDM_DRAW_DDA_LINE, false},
    {1, "BRE Line", IDM_DRAW_BRE_LINE, false},
    {1, nullptr, 0, false},
    {1, "BRE Circle", IDM_DRAW_BRE_CIRCLE, false},
    {1, "MI Circle", IDM_DRAW_MI_CIRCLE, false},
    {0, "Functions", 0, false},
    {1, "3x3 filter", IDM_FILTER, false},
    {1, nullptr, 0, false},
    {1, "4x Fill", IDM_TOOL_FLOOD_FILL, false},
    {1, nullptr, 0, false},
    {1, "ClipRect", IDM_TOOL_CLIP_RECT, false},
    {0, "Quick draw", 0, false},
    {1, "DDA Line", IDM_TOOL_DDA_LINE, true},
    {1, "BRE Line", IDM_TOOL_BRE_LINE, false},
    {1, "Modified BRE Line", IDM_TOOL_MODIFIED_BRE_LINE, false},
    {1, nullptr, 0, false},
    {1, "BRE Circle", IDM_TOOL_BRE_CIRCLE, false},
    {1, "MI Circle", IDM_TOOL_MI_CIRCLE, false},
    {1, nullptr, 0, false},
    {1, "Filled polygon", IDM_TOOL_FILLED_POLYGON, false},
    {1, nullptr, 0, false},
    {1, "Clipped line", IDM_TOOL_CLIPPED_LINE, false},
    {1, "Clipped polygon", IDM_TOOL_CLIPPED_POLYGON, false},
    {0, "&Help", 0, false},
    {1, "&About ...", IDM_ABOUT, false},
};

// Appends the rows of one menu level and calls itself for each submenu right after that popup's
// own row, which gives the order kMenu is written in. The caller must reserve enough room in texts
// beforehand, because rows keep pointers to the strings stored there.
void ReadMenu(HMENU menu, int depth, std::vector<MenuRow>& rows, std::vector<std::string>& texts) {
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    // Only the members named in this mask are filled in. The code below needs the type for
    // separators, the id, the check state, the submenu handle and the text.
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    ::GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    const bool separator = (info.fType & MFT_SEPARATOR) != 0;
    texts.push_back(separator ? "" : text);
    // The pointer is taken from the stored copy and not from the local buffer, which is gone after
    // this pass. A popup's id is replaced by 0 to match the table.
    rows.push_back({depth, separator ? nullptr : texts.back().c_str(),
                    info.hSubMenu != nullptr ? 0 : static_cast<int>(info.wID),
                    (info.fState & MFS_CHECKED) != 0});
    if (info.hSubMenu != nullptr) ReadMenu(info.hSubMenu, depth + 1, rows, texts);
  }
}

CHECK_CASE(MenuHasEveryPopupItemAndSeparatorAndOneCheck) {
  const HMENU menu = ::LoadMenuA(Module(), MAKEINTRESOURCEA(IDR_MAIN_MENU));
  if (!CHECK(menu != nullptr)) return;
  std::vector<MenuRow> rows;
  std::vector<std::string> texts;
  // A reallocation would move the strings, and short strings keep their characters inside the
  // object, so earlier pointers would dangle. The expected menu has 33 rows, well within 64; raise
  // this number if the menu ever outgrows it.
  texts.reserve(64);  // rows point into it
  ReadMenu(menu, 0, rows, texts);
  const std::size_t wanted = sizeof kMenu / sizeof kMenu[0];
  CHECK_EQ(rows.size(), wanted);
  // Bounded by the shorter of the two lists, so a menu of the wrong length still reports its
  // differing rows after the size check has failed. One inserted item makes the rows after it
  // differ as well.
  for (std::size_t i = 0; i < rows.size() && i < wanted; ++i) {
    const MenuRow& got = rows[i];
    const MenuRow& want = kMenu[i];
    const std::string gotText = got.text ? got.text : "(separator)";
    const std::string wantText = want.text ? want.text : "(separator)";
    CHECK_EQ(gotText, wantText);
    CHECK_EQ(got.depth, want.depth);
    CHECK_EQ(got.command, want.command);
    CHECK_EQ(got.checked, want.checked);
  }
  ::DestroyMenu(menu);
}

CHECK_CASE(AcceleratorsAreAltWithTheCharactersQuestionMarkAndSlash) {
  const HACCEL table = ::LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(IDR_ACCELERATORS));
  if (!CHECK(table != nullptr)) return;
  ACCEL entries[8] = {};
  // At most 8 entries are copied and the number copied is returned, so a table that is too long is
  // still seen as different from 2.
  const int count = ::CopyAcceleratorTableA(table, entries, 8);
  CHECK_EQ(count, 2);
  // A set, because the order of the two entries does not matter here. With the count fixed at 2,
  // equality with the pair also rules out the same key given twice.
  std::set<int> keys;
  for (int i = 0; i < count && i < 8; ++i) {
    // Character codes: no FVIRTKEY, just Alt.
    CHECK_EQ(static_cast<int>(entries[i].fVirt & ~FNOINVERT), static_cast<int>(FALT));
    CHECK_EQ(static_cast<int>(entries[i].cmd), IDM_ABOUT);
    keys.insert(entries[i].key);
  }
  CHECK(keys == (std::set<int>{'?', '/'}));
}

// --- Dialog templates -----------------------------------------------------

enum class Kind {
  kDefault,
  kPush,
  kLabel,
  kLabelNoPrefix,
  kEdit,
  kNumberEdit,
  kIcon,
  kGroupBox,
  kRadio
};

// Positions and sizes are in dialog units, as in the template, not in pixels. An id of -1 marks a
// control that the program never has to look up, so several rows of one dialog may share it.
struct ControlRow {
  int id;
  Kind kind;
  // Null means the text is not compared, as for the icon, whose title is a resource ordinal. An
  // empty string is a real expectation: the control must start out empty.
  const wchar_t* text;
  int x, y, cx, cy;
};

// The order of the controls is part of the expectation, since the checks pair row i with item i of
// the template and with child i of the created dialog. That order is also the tab order.
struct ExpectedDialog {
  int id;
  const wchar_t* caption;
  int x, y, cx, cy;
  bool russian;
  std::vector<ControlRow> controls;
};

// The caption shared by the colour buttons of the two line and the two circle dialogs. It is
// compared letter for letter, so it must be spelled exactly as in the resource.
const wchar_t kChoseColor[] = L"Chose color...";

std::vector<ExpectedDialog> Dialogs() {
  using K = Kind;
  return {
      {IDD_ABOUT,
       L"About",
       22,
       17,
       230,
       75,
       false,
       {{IDC_ABOUT_ICON, K::kIcon, nullptr, 14, 9, 16, 16},
        {-1, K::kLabelNoPrefix, L"Velnor Version 1.0", 49, 10, 119, 8},
        {-1, K::kLabel, L"(C) 2026 the Velnor team", 49, 20, 119, 8},
        {IDOK, K::kDefault, L"OK", 195, 6, 30, 11}}},
      {IDD_SETUP,
       L"Velnor Options",
       0,
       0,
       179,
       81,
       true,
       {{IDOK, K::kDefault, L"OK", 122, 7, 50, 14},
        {IDCANCEL, K::kPush, L"Cancel", 122, 24, 50, 14},
        {IDC_CHOOSE_COLOR, K::kPush, L"Change grid color...", 15, 16, 82, 14},
        {-1, K::kLabel, L"Grid size:", 7, 51, 33, 8},
        {IDC_GRID_SIZE, K::kNumberEdit, L"", 41, 48, 47, 14}}},
      {IDD_DDA_LINE,
       L"Draw DDA line",
       0,
       0,
       167,
       85,
       true,
       {{IDOK, K::kDefault, L"OK", 101, 7, 59, 14},
        {IDCANCEL, K::kPush, L"Cancel", 101, 24, 59, 14},
        {-1, K::kLabel, L"Start:", 7, 7, 20, 8},
        {IDC_START_X, K::kEdit, L"", 17, 20, 25, 14},
        {IDC_START_Y, K::kEdit, L"", 58, 20, 25, 14},
        {-1, K::kLabel, L"X", 7, 23, 8, 8},
        {-1, K::kLabel, L"Y", 49, 23, 8, 8},
        {-1, K::kLabel, L"End:", 7, 42, 16, 8},
        {IDC_END_X, K::kEdit, L"", 17, 55, 25, 14},
        {IDC_END_Y, K::kEdit, L"", 58, 55, 25, 14},
        {-1, K::kLabel, L"X", 7, 58, 8, 8},
        {-1, K::kLabel, L"Y", 49, 58, 8, 8},
        {IDC_CHOOSE_COLOR, K::kPush, kChoseColor, 101, 55, 59, 14}}},
      {IDD_BRE_LINE,
       L"Алгоритм Брезенхема",
       0,
       0,
       167,
       76,
       true,
       {{IDOK, K::kDefault, L"OK", 101, 7, 59, 14},
        {IDCANCEL, K::kPush, L"Cancel", 101, 25, 59, 14},
        {-1, K::kLabel, L"Start:", 7, 7, 20, 8},
        {IDC_START_X, K::kEdit, L"", 17, 21, 25, 14},
        {IDC_START_Y, K::kEdit, L"", 57, 21, 25, 14},
        {-1, K::kLabel, L"X", 7, 23, 8, 8},
        {-1, K::kLabel, L"Y", 49, 23, 8, 8},
        {-1, K::kLabel, L"End:", 7, 42, 16, 8},
        {IDC_END_X, K::kEdit, L"", 17, 55, 25, 14},
        {IDC_END_Y, K::kEdit, L"", 57, 55, 25, 14},
        {-1, K::kLabel, L"X", 7, 58, 8, 8},
        {-1, K::kLabel, L"Y", 49, 58, 8, 8},
        {IDC_CHOOSE_COLOR, K::kPush, kChoseColor, 101, 55, 59, 14}}},
      {IDD_BRE_CIRCLE,
       L"BRE Circle",
       0,
       0,
       167,
       69,
       true,
       {{IDOK, K::kDefault, L"OK", 101, 7, 59, 14},
        {IDCANCEL, K::kPush, L"Cancel", 101, 24, 59, 14},
        {-1, K::kLabel, L"Center:", 7, 7, 26, 8},
        {IDC_START_X, K::kEdit, L"", 17, 21, 25, 14},
        {IDC_START_Y, K::kEdit, L"", 57, 21, 25, 14},
        {-1, K::kLabel, L"X", 7, 23, 8, 8},
        {-1, K::kLabel, L"Y", 49, 23, 8, 8},
        {IDC_RADIUS, K::kEdit, L"", 35, 47, 25, 14},
        {-1, K::kLabel, L"Radius", 7, 50, 25, 8},
        {IDC_CHOOSE_COLOR, K::kPush, kChoseColor, 101, 48, 59, 14}}},
      {IDD_MI_CIRCLE,
       L"Mincher Circle",
       0,
       0,
       167,
       70,
       true,
       {{IDOK, K::kDefault, L"OK", 110, 7, 50, 14},
        {IDCANCEL, K::kPush, L"Cancel", 110, 24, 50, 14},
        {-1, K::kLabel, L"Center:", 7, 7, 26, 8},
        {IDC_START_X, K::kEdit, L"", 17, 21, 25, 14},
        {IDC_START_Y, K::kEdit, L"", 57, 21, 25, 14},
        {-1, K::kLabel, L"X", 7, 23, 8, 8},
        {-1, K::kLabel, L"Y", 49, 23, 8, 8},
        {IDC_RADIUS, K::kEdit, L"", 35, 47, 25, 14},
        {-1, K::kLabel, L"Radius", 7, 50, 25, 8},
        {IDC_CHOOSE_COLOR, K::kPush, kChoseColor, 101, 48, 59, 14}}},
      {IDD_FILTER,
       L"Усреднение без изменения разрешения",
       0,
       0,
       177,
       71,
       true,
       {{IDOK, K::kDefault, L"OK", 120, 7, 50, 14},
        {IDCANCEL, K::kPush, L"Cancel", 120, 24, 50, 14},
        {-1, K::kGroupBox, L"Тип маски", 7, 7, 108, 57},
        {IDC_MASK_EVEN, K::kRadio, L"{1,1,1, 1,1,1, 1,1,1}", 15, 22, 84, 10},
        {IDC_MASK_CENTRE, K::kRadio, L"{1,1,1, 1,2,1, 1,1,1}", 15, 34, 84, 10},
        {IDC_MASK_WEIGHTED, K::kRadio, L"{1,2,1, 2,4,2, 1,2,1}", 15, 46, 84, 10}}},
  };
}

// Reads an extended dialog template (DLGTEMPLATEEX and its items).
class TemplateReader {
 public:
  // Keeps a position in bytes that it does not own. The layout has fields of varying length, so a
  // field can be reached only by reading all those before it, in order.
  explicit TemplateReader(const BYTE* data) : at_(data) {}
  template <typename T>
  T Read() {
    T value;
    // The copy needs no alignment of the source and leaves the position just past the field. T
    // must be a plain type with the exact size of the stored field, such as WORD, DWORD or short.
    std::memcpy(&value, at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  // A string or an ordinal; ordinals come back as "#n".
  std::wstring ReadSzOrOrd() {
    // The first WORD decides the form: 0 is an empty string, 0xFFFF announces an ordinal in the
    // next WORD, and anything else is already the first character. The WORDs FFFF 0080 thus come
    // back as "#128".
    const WORD first = Read<WORD>();
    if (first == 0) return L"";
    if (first == 0xFFFF) return L"#" + std::to_wstring(Read<WORD>());
    std::wstring text(1, static_cast<wchar_t>(first));
    // Reads up to and including the terminating zero, so the position is at the next field when
    // the text is returned.
    for (WORD c = Read<WORD>(); c != 0; c = Read<WORD>()) text += static_cast<wchar_t>(c);
    return text;
  }
  // Items start on 4-byte boundaries counted from the start of the template, hence the base
  // argument. From offset 70 it moves to 72; at 72 it stays.
  void AlignTo4(const BYTE* base) {
    while ((at_ - base) % 4 != 0) ++at_;
  }

 private:
  const BYTE* at_;
};

// The fields of an item that the checks compare. Class and title are kept as ReadSzOrOrd returns
// them, so either may be a text or "#n".
struct TemplateItem {
  DWORD style;
  int id;
  std::wstring windowClass;
  std::wstring title;
  int x, y, cx, cy;
};

// The class of a template item: an ordinal of a predefined class, or its name.
bool IsClass(const std::wstring& windowClass, int ordinal, const wchar_t* name) {
  // Templates may store a predefined class by number or by name. Ordinal 0x80 is compared in
  // decimal as "#128", the way ReadSzOrOrd writes it; names are compared without regard to case,
  // as window classes are.
  return windowClass == L"#" + std::to_wstring(ordinal) ||
         ::lstrcmpiW(windowClass.c_str(), name) == 0;
}

// Translates a table kind into demands on class and style bits. Only the bits that tell the kinds
// apart, or that a user would notice, are tested; other styles are ignored.
bool KindMatches(Kind kind, const TemplateItem& item) {
  const DWORD s = item.style;
  const bool button = IsClass(item.windowClass, 0x80, L"Button");
  const bool edit = IsClass(item.windowClass, 0x81, L"Edit");
  const bool label = IsClass(item.windowClass, 0x82, L"Static");
  const bool tab = (s & WS_TABSTOP) != 0;
  switch (kind) {
    case Kind::kDefault:
      // The button types are numbers in the low bits, not independent flags, so they must be
      // masked out and compared whole. The push button type is 0 and could not be found by testing
      // a bit.
      return button && (s & BS_TYPEMASK) == BS_DEFPUSHBUTTON && tab;
    case Kind::kPush:
      return button && (s & BS_TYPEMASK) == BS_PUSHBUTTON && tab;
    case Kind::kGroupBox:
      return button && (s & BS_TYPEMASK) == BS_GROUPBOX;
    case Kind::kRadio:
      return button && (s & BS_TYPEMASK) == BS_AUTORADIOBUTTON && !tab;
    case Kind::kLabel:
      // Without SS_NOPREFIX a label treats "&" as the mark of a mnemonic. The two label kinds
      // differ in this bit alone.
      return label && (s & SS_TYPEMASK) == SS_LEFT && (s & SS_NOPREFIX) == 0;
    case Kind::kLabelNoPrefix:
      return label && (s & SS_TYPEMASK) == SS_LEFT && (s & SS_NOPREFIX) != 0;
    case Kind::kIcon:
      // The title of an icon control is the ordinal of its icon, so this ties the control to the
      // program's own icon group. The callers skip the title comparison for icons for that reason.
      return label && (s & SS_TYPEMASK) == SS_ICON &&
             item.title == L"#" + std::to_wstring(IDI_VELNOR);
    case Kind::kEdit:  // single line, bordered, tab stop, no scrolling
      return edit && (s & WS_BORDER) && tab && (s & ES_MULTILINE) == 0 &&
             (s & ES_AUTOHSCROLL) == 0 && (s & ES_NUMBER) == 0;
    case Kind::kNumberEdit:
      return edit && (s & WS_BORDER) && tab && (s & ES_MULTILINE) == 0 && (s & ES_AUTOHSCROLL) &&
             (s & ES_NUMBER);
  }
  return false;
}

// Returning FALSE leaves each message to the dialog manager, so the created dialogs show what the
// template alone produces.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

struct ParsedDialog {
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::wstring caption;
  int points = 0;
  std::wstring face;
  std::vector<TemplateItem> items;
};

// Templates are filed in the module by language as well as by id, so the russian column of the
// table decides under which language ParseDialog looks.
WORD LanguageOf(bool russian) {
  return russian ? MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT)
                 : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}

// The dialog template id in the given language, as the module holds it.
std::optional<ParsedDialog> ParseDialog(int id, WORD language) {
  const HRSRC found = ::FindResourceExA(Module(), RT_DIALOG, MAKEINTRESOURCEA(id), language);
  if (found == nullptr) return std::nullopt;
  const auto* base = static_cast<const BYTE*>(::LockResource(::LoadResource(Module(), found)));
  TemplateReader reader(base);
  // An extended template opens with the WORDs 1 and 0xFFFF. The operands run left to right, so the
  // two reads take them in order, and any mismatch ends the parse before bytes are misread as
  // other fields.
  if (reader.Read<WORD>() != 1 || reader.Read<WORD>() != 0xFFFF) return std::nullopt;  // not EX
  ParsedDialog dialog;
  // Fields that no check needs are still read, because each read moves the position on to the next
  // one.
  reader.Read<DWORD>();  // helpID
  reader.Read<DWORD>();  // exStyle
  dialog.style = reader.Read<DWORD>();
  const WORD items = reader.Read<WORD>();
  dialog.x = reader.Read<short>();
  dialog.y = reader.Read<short>();
  dialog.cx = reader.Read<short>();
  dialog.cy = reader.Read<short>();
  // The menu and class fields must both be empty. A template that names either is reported as no
  // dialog at all, which the callers' has_value check turns into a failure.
  if (!reader.ReadSzOrOrd().empty()) return std::nullopt;  // a menu
  if (!reader.ReadSzOrOrd().empty()) return std::nullopt;  // a class of its own
  dialog.caption = reader.ReadSzOrOrd();
  // The font fields exist only when this style bit is set. Reading them without it would swallow
  // the start of the first item; the size then stays 0 and the face empty.
  if (dialog.style & DS_SETFONT) {
    dialog.points = reader.Read<WORD>();
    reader.Read<WORD>();  // weight
    reader.Read<BYTE>();  // italic
    reader.Read<BYTE>();  // charset
    dialog.face = reader.ReadSzOrOrd();
  }
  for (WORD i = 0; i < items; ++i) {
    // The strings and the extra data of the previous item, or the header's strings, can end at any
    // even or odd offset, so the position is aligned before each item and not after it.
    reader.AlignTo4(base);
    TemplateItem item{};
    reader.Read<DWORD>();  // helpID
    reader.Read<DWORD>();  // exStyle
    item.style = reader.Read<DWORD>();
    item.x = reader.Read<short>();
    item.y = reader.Read<short>();
    item.cx = reader.Read<short>();
    item.cy = reader.Read<short>();
    // Extended templates store the id as a DWORD. A stored 0xFFFFFFFF becomes -1 here, which is
    // how the tables write it.
    item.id = static_cast<int>(reader.Read<DWORD>());
    item.windowClass = reader.ReadSzOrOrd();
    item.title = reader.ReadSzOrOrd();
    // The count of creation data bytes that follow the item. They are skipped one by one, so that
    // the next item is found whatever their number.
    const WORD extra = reader.Read<WORD>();
    for (WORD b = 0; b < extra; ++b) reader.Read<BYTE>();
    dialog.items.push_back(item);
  }
  return dialog;
}

CHECK_CASE(DialogTemplatesMatchTheirTables) {
  for (const ExpectedDialog& expected : Dialogs()) {
    std::printf("  dialog %d\n", expected.id);
    const auto dialog = ParseDialog(expected.id, LanguageOf(expected.russian));
    if (!CHECK(dialog.has_value())) continue;
    CHECK(std::tie(dialog->x, dialog->y, dialog->cx, dialog->cy) ==
          std::tie(expected.x, expected.y, expected.cx, expected.cy));
    CHECK(dialog->caption == expected.caption);
    // WS_CAPTION consists of two bits, so the masked style is compared with the whole mask; a test
    // for nonzero would pass with only part of the frame present.
    const DWORD frame = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;
    CHECK_EQ(dialog->style & frame, frame);
    // Every dialog but the About box is a popup.
    CHECK_EQ((dialog->style & WS_POPUP) != 0, expected.id != IDD_ABOUT);
    CHECK_EQ(dialog->points, expected.id == IDD_ABOUT ? 9 : 8);
    CHECK_EQ(Narrow(dialog->face),
             std::string(expected.id == IDD_ABOUT ? "System" : "MS Shell Dlg"));

    CHECK_EQ(dialog->items.size(), expected.controls.size());
    // Stops at the shorter list, so a missing or additional control fails the size check above
    // without an index running past either vector.
    for (std::size_t i = 0; i < dialog->items.size() && i < expected.controls.size(); ++i) {
      const TemplateItem& item = dialog->items[i];
      const ControlRow& want = expected.controls[i];
      CHECK_EQ(item.id, want.id);
      if (!CHECK(KindMatches(want.kind, item)))
        std::printf("    control %d style %08lx class %s\n", want.id, item.style,
                    Narrow(item.windowClass).c_str());
      if (want.text != nullptr && want.kind != Kind::kIcon) CHECK(item.title == want.text);
      if (!CHECK(std::tie(item.x, item.y, item.cx, item.cy) ==
                 std::tie(want.x, want.y, want.cx, want.cy)))
        std::printf("    control %d at (%d, %d, %d, %d)\n", want.id, item.x, item.y, item.cx,
                    item.cy);
      // One group: no control of the filter dialog starts a new one.
      if (expected.id == IDD_FILTER) CHECK_EQ(item.style & WS_GROUP, 0ul);
    }
  }
}

std::wstring Wide(std::string_view utf8) {
  // UTF-16 never needs more units than UTF-8 has bytes, so the input size is always enough room. A
  // three-letter Cyrillic word takes 6 bytes and yields 3 units, and the string is then cut to 3.
  // Empty input converts to length 0 and an empty string.
  std::wstring wide(utf8.size(), L'\0');
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(length));
  return wide;
}

// Maps the model's control kinds onto this test's own, so that KindMatches can judge both tables
// by the same style rules. A kind added to the model needs a case here, or it is judged as a
// label.
Kind KindOf(velnor::ControlKind kind) {
  using M = velnor::ControlKind;
  switch (kind) {
    case M::kDefaultButton:
      return Kind::kDefault;
    case M::kPushButton:
      return Kind::kPush;
    case M::kLabel:
      return Kind::kLabel;
    case M::kLabelNoPrefix:
      return Kind::kLabelNoPrefix;
    case M::kIcon:
      return Kind::kIcon;
    case M::kEdit:
      return Kind::kEdit;
    case M::kScrollingDigitsEdit:
      return Kind::kNumberEdit;
    case M::kGroupBox:
      return Kind::kGroupBox;
    case M::kRadioButton:
      return Kind::kRadio;
  }
  return Kind::kLabel;
}

// The Qt program lays its dialogs, menu and accelerators out from the shell
// model's tables; the resources must say the same, so the two programs agree.
CHECK_CASE(ResourcesAgreeWithTheShellModelsTables) {
  // The expected table supplies only the ids and the language here; texts, sizes and fonts come
  // from the model. The dialog's own position is not compared.
  for (const ExpectedDialog& expected : Dialogs()) {
    const velnor::DialogTemplate* model = velnor::FindDialogTemplate(expected.id);
    const auto dialog = ParseDialog(expected.id, LanguageOf(expected.russian));
    if (!CHECK(model != nullptr && dialog.has_value())) continue;
    CHECK(dialog->caption == Wide(model->caption));
    CHECK(std::tie(dialog->cx, dialog->cy) == std::tie(model->width, model->height));
    CHECK_EQ(Narrow(dialog->face), std::string(model->fontName));
    CHECK_EQ(dialog->points, model->fontPoints);
    CHECK_EQ(expected.russian, model->russian);
    // Both lists are indexed together below, so a dialog with differing counts is left out of the
    // control checks after the failure is recorded.
    if (!CHECK_EQ(dialog->items.size(), model->controls.size())) continue;
    for (std::size_t i = 0; i < dialog->items.size(); ++i) {
      const TemplateItem& item = dialog->items[i];
      const velnor::ControlTemplate& want = model->controls[i];
      CHECK_EQ(item.id, want.id);
      CHECK(KindMatches(KindOf(want.kind), item));
      if (want.kind != velnor::ControlKind::kIcon) CHECK(item.title == Wide(want.text));
      CHECK(std::tie(item.x, item.y, item.cx, item.cy) ==
            std::tie(want.x, want.y, want.width, want.height));
    }
  }

  const HMENU menu = ::LoadMenuA(Module(), MAKEINTRESOURCEA(IDR_MAIN_MENU));
  if (!CHECK(menu != nullptr)) return;
  if (CHECK_EQ(::GetMenuItemCount(menu), static_cast<int>(velnor::kMainMenu.size()))) {
    for (std::size_t p = 0; p < velnor::kMainMenu.size(); ++p) {
      const velnor::MenuPopup& popup = velnor::kMainMenu[p];
      char text[64] = {};
      ::GetMenuStringA(menu, static_cast<UINT>(p), text, 64, MF_BYPOSITION);
      CHECK_EQ(std::string(text), std::string(popup.text));
      const HMENU items = ::GetSubMenu(menu, static_cast<int>(p));
      if (!CHECK_EQ(::GetMenuItemCount(items), static_cast<int>(popup.items.size()))) continue;
      for (std::size_t i = 0; i < popup.items.size(); ++i) {
        const velnor::MenuItem& item = popup.items[i];
        const UINT id = ::GetMenuItemID(items, static_cast<int>(i));
        // A separator has neither command nor text to compare, so only its type is checked and the
        // rest of the pass is skipped.
        if (item.IsSeparator()) {
          CHECK(::GetMenuState(items, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR);
          continue;
        }
        CHECK_EQ(static_cast<int>(id), item.command);
        ::GetMenuStringA(items, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        CHECK_EQ(std::string(text), std::string(item.text));
        const bool checked =
            ::GetMenuState(items, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED;
        // Popups count from 0, so 3 is "Quick draw". The check mark must be on the start tool
        // there, and every other item compared must be without one.
        CHECK_EQ(checked, item.command == velnor::kStartTool && p == 3);
      }
    }
  }
  ::DestroyMenu(menu);

  const HACCEL table = ::LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(IDR_ACCELERATORS));
  ACCEL entries[8] = {};
  const int count = ::CopyAcceleratorTableA(table, entries, 8);
  // Unlike the check against the fixed pair of keys, this one also requires the same order as in
  // the model, entry by entry. Equal counts keep both indexes in range.
  if (CHECK_EQ(count, static_cast<int>(velnor::kAccelerators.size()))) {
    for (int i = 0; i < count; ++i) {
      CHECK_EQ(static_cast<int>(entries[i].key),
               static_cast<int>(velnor::kAccelerators[i].character));
      CHECK_EQ(static_cast<int>(entries[i].cmd), velnor::kAccelerators[i].command);
    }
  }
}

// What a user sees: each dialog created from its resource, with its caption
// and control texts read back as UTF-16, Cyrillic included.
CHECK_CASE(DialogsLoadWithReadableTexts) {
  for (const ExpectedDialog& expected : Dialogs()) {
    const HWND dialog =
        ::CreateDialogParamW(Module(), MAKEINTRESOURCEW(expected.id), nullptr, QuietDialogProc, 0);
    if (!CHECK(dialog != nullptr)) continue;
    wchar_t caption[64] = {};
    ::GetWindowTextW(dialog, caption, 64);
    CHECK(std::wstring(caption) == expected.caption);
    std::size_t index = 0;
    // The dialog manager creates the controls in template order and GetWindow walks them in that
    // order, so child and table row share an index.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT), ++index) {
      if (!CHECK(index < expected.controls.size())) break;
      const ControlRow& want = expected.controls[index];
      CHECK_EQ(::GetDlgCtrlID(child), want.id);
      if (want.text != nullptr && want.kind != Kind::kIcon) {
        wchar_t text[64] = {};
        ::GetWindowTextW(child, text, 64);
        CHECK(std::wstring(text) == want.text);
      }
      // Its place in pixels is its place in dialog units, converted with the
      // dialog's own font (position and size each converted on its own).
      RECT wanted{want.x, want.y, want.cx, want.cy};
      ::MapDialogRect(dialog, &wanted);
      // GetWindowRect answers in screen coordinates. The rectangle is passed on as two points and
      // converted to the dialog's client area, the system in which the template places its
      // controls.
      RECT got{};
      ::GetWindowRect(child, &got);
      ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&got), 2);
      CHECK_EQ(got.left, wanted.left);
      CHECK_EQ(got.top, wanted.top);
      if (want.kind != Kind::kIcon) {  // an icon control takes its icon's size
        // MapDialogRect scales each field on its own, so the right field, which was given cx, now
        // holds a width and not an edge. With a horizontal base unit of 6, a width of 50 units
        // becomes 50 * 6 / 4 = 75 pixels.
        CHECK_EQ(got.right - got.left, wanted.right);
        CHECK_EQ(got.bottom - got.top, wanted.bottom);
      }
      // A label shows its whole text on its one line: a label too narrow
      // wraps its last word onto a line below, out of sight ("Grid").
      if (want.kind == Kind::kLabel && want.text != nullptr) {
        // A fresh device context does not carry the dialog's font, so that font is selected before
        // measuring; otherwise the width would be that of another face. The old font is put back
        // before the context is released.
        const HDC dc = ::GetDC(dialog);
        const HGDIOBJ font =
            ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0)));
        // DT_CALCRECT draws nothing and only extends this rectangle. It starts at 0, so its right
        // edge is the width the text needs on a single line.
        RECT measured{};
        const std::wstring text(want.text);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
                    DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        ::SelectObject(dc, font);
        ::ReleaseDC(dialog, dc);
        if (!CHECK(measured.right <= got.right - got.left))
          std::printf("    label \"%s\" needs %ld pixels, has %ld\n", Narrow(text).c_str(),
                      static_cast<long>(measured.right), static_cast<long>(got.right - got.left));
      }
    }
    // Catches a dialog with too few children, which the loop alone would pass over in silence.
    CHECK_EQ(index, expected.controls.size());
    ::DestroyWindow(dialog);
  }
}

}  // namespace

int main(int argc, char** argv) { return check::RunChecks(argc, argv); }
