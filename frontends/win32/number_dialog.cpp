/*
 * Builds a dialog template in memory, runs it modally and hands back the number entered. AskNumber
 * writes the header and four items through TemplateWriter, then passes a DialogState on its own
 * stack to NumberDlgProc. The procedure keeps that pointer in the dialog's DWLP_USER slot, fills
 * the edit field from the request, and writes the result back before it ends the dialog with IDOK.
 * The writing order matters, because Windows reads the template strictly in sequence.
 */
#include "frontends/win32/number_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kLabelId = 1000;

// Dialog templates are a packed sequence of WORDs: a header, then each
// item, every item DWORD-aligned.
class TemplateWriter {
 public:
  void Word(WORD value) { words_.push_back(value); }
  void Dword(DWORD value) {
    // Low word first, so that the two WORDs read back in memory as one little-endian DWORD.
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  void Text(const std::wstring& text) {
    for (wchar_t c : text) Word(static_cast<WORD>(c));
    Word(0);
  }
  // Pads with at most one zero WORD, counted from the template's start. With the title "Scale" the
  // header takes 11 + 6 + 1 + 13 = 31 words, so one is added and the first item starts at word 32.
  void AlignToDword() {
    if (words_.size() % 2 != 0) Word(0);
  }
  // One item in dialog units; classAtom is one of the predefined classes
  // (0x0080 button, 0x0081 edit, 0x0082 static).
  void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom,
            const std::wstring& text) {
    AlignToDword();
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);  // extended style
    for (short value : {x, y, cx, cy}) Word(static_cast<WORD>(value));
    Word(id);
    // 0xFFFF announces that the next WORD is a class atom and not the first character of a class
    // name.
    Word(0xFFFF);
    Word(classAtom);
    Text(text);
    Word(0);  // no creation data
  }
  // Points into the vector, so it holds only until the next word is written or the writer is
  // destroyed.
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  std::vector<WORD> words_;
};

// Borrows the caller's request, and value changes only when OK is accepted.
struct DialogState {
  const NumberDialogRequest* request;
  int value;
};

INT_PTR CALLBACK NumberDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Still null for messages that arrive before WM_INITDIALOG, so only the cases after it may use
  // it.
  auto* state = reinterpret_cast<DialogState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      state = reinterpret_cast<DialogState*>(lParam);
      ::SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
      const HWND edit = ::GetDlgItem(dialog, kNumberDialogEdit);
      const HWND spin = ::CreateWindowExW(
          0, UPDOWN_CLASSW, nullptr,
          WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS |
              UDS_NOTHOUSANDS,
          0, 0, 0, 0, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kNumberDialogSpin)),
          reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(dialog, GWLP_HINSTANCE)), nullptr);
      ::SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
      ::SendMessageW(spin, UDM_SETRANGE32, state->request->minimum, state->request->maximum);
      ::SendMessageW(spin, UDM_SETPOS32, 0, state->request->value);
      ::SetDlgItemInt(dialog, kNumberDialogEdit, static_cast<UINT>(state->request->value), TRUE);
      ::SetFocus(edit);
      ::SendMessageW(edit, EM_SETSEL, 0, -1);
      // TRUE would let the dialog manager set the focus itself and undo the selection made above.
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        BOOL read = FALSE;
        const int typed = static_cast<int>(::GetDlgItemInt(dialog, kNumberDialogEdit, &read, TRUE));
        const NumberDialogRequest& request = *state->request;
        // A number beyond the range is not quietly made another one: a
        // scale of 0 would export a picture unlike what was asked for.
        if (read && (typed < request.minimum || typed > request.maximum)) {
          ::MessageBoxW(dialog, request.outOfRangeText.c_str(), request.title.c_str(),
                        MB_OK | MB_ICONWARNING);
          const HWND edit = ::GetDlgItem(dialog, kNumberDialogEdit);
          ::SetFocus(edit);
          ::SendMessageW(edit, EM_SETSEL, 0, -1);
          // Returns without EndDialog, so the dialog stays open with the refused number selected
          // for retyping.
          return TRUE;
        }
        // An empty or unreadable field keeps the value offered.
        const int value = read ? typed : request.value;
        // A typed number is already in range here, so the clamp only matters for an offered value
        // that lies outside it.
        state->value = std::clamp(value, request.minimum, request.maximum);
        ::EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

std::optional<int> AskNumber(HWND owner, const NumberDialogRequest& request) {
  TemplateWriter writer;
  constexpr short kWidth = 200;
  constexpr short kHeight = 62;
  writer.Dword(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  writer.Dword(0);  // extended style
  // Must equal the number of Item calls below; the spin control is not among them, since
  // WM_INITDIALOG creates it.
  writer.Word(4);   // items
  for (short value : {short{0}, short{0}, kWidth, kHeight}) writer.Word(static_cast<WORD>(value));
  writer.Word(0);  // no menu
  writer.Word(0);  // the dialog class
  writer.Text(request.title);
  // The point size and font name belong here only because the style has DS_SETFONT.
  writer.Word(8);  // points
  writer.Text(L"MS Shell Dlg");
  writer.Item(SS_LEFT, 7, 7, kWidth - 14, 10, kLabelId, 0x0082, request.label);
  writer.Item(ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 7, 20, 60, 13,
              kNumberDialogEdit, 0x0081, L"");
  // OK spans x 88 to 138 and Cancel 143 to 193, which leaves a margin of 7 units at the right.
  writer.Item(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, kWidth - 112, kHeight - 21, 50, 14, IDOK,
              0x0080, L"OK");
  writer.Item(BS_PUSHBUTTON | WS_TABSTOP, kWidth - 57, kHeight - 21, 50, 14, IDCANCEL, 0x0080,
              L"Cancel");

  DialogState state{&request, request.value};
  const HINSTANCE instance =
      owner != nullptr ? reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(owner, GWLP_HINSTANCE))
                       : ::GetModuleHandleW(nullptr);
  const INT_PTR answer = ::DialogBoxIndirectParamW(instance, writer.get(), owner, NumberDlgProc,
                                                   reinterpret_cast<LPARAM>(&state));
  // Covers a failure to create the dialog as well as Cancel.
  if (answer != IDOK) return std::nullopt;
  return state.value;
}
