// The dialog procedures: each forwards its dialog's opening, its colour
// button and its OK to the shell model and shows what the model answers.
#include <string>
#include <string_view>

#include "frontends/win32/main_window.h"
#include "frontends/win32/resource.h"
#include "shell/commands.h"

namespace {

// The dialog that RunDialog has open; one procedure serves two dialogs.
int runningDialog = 0;

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                        nullptr, nullptr);
  return utf8;
}

// The controls of an open dialog as the model sees them. Texts go whole and
// as UTF-8; the model cuts them to the fields' buffers itself.
class DialogItems final : public velnor::DialogControls {
 public:
  explicit DialogItems(HWND dialog) : dialog_(dialog) {}

  std::string Text(int controlId) const override {
    const HWND item = ::GetDlgItem(dialog_, controlId);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(item)) + 1, L'\0');
    const UINT copied =
        ::GetDlgItemTextW(dialog_, controlId, text.data(), static_cast<int>(text.size()));
    text.resize(copied);
    return Utf8(text);
  }
  void SetText(int controlId, std::string_view text) override {
    ::SetDlgItemTextW(dialog_, controlId, Wide(text).c_str());
  }
  bool IsChecked(int controlId) const override {
    return ::SendDlgItemMessageW(dialog_, controlId, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  void SetChecked(int controlId, bool checked) override {
    ::SendDlgItemMessageW(dialog_, controlId, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED,
                          0);
  }

 private:
  HWND dialog_;
};

// The model's refusal, in a message box with the dialog's caption.
void ShowMessage(HWND dialog, const std::string& message) {
  wchar_t caption[128] = {};
  ::GetWindowTextW(dialog, caption, 128);
  ::MessageBoxW(dialog, Wide(message).c_str(), caption, MB_OK | MB_ICONWARNING);
}

// The body of the four dialogs that the model runs. They answer FALSE to
// every message, WM_INITDIALOG included.
INT_PTR ModelDialog(HWND dialog, UINT message, WPARAM wParam) {
  velnor::Shell& shell = TheShell();
  switch (message) {
    case WM_INITDIALOG: {
      DialogItems items(dialog);
      shell.OnDialogInit(runningDialog, items);
      break;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          DialogItems items(dialog);
          const velnor::DialogOutcome outcome = shell.OnDialogOk(runningDialog, items);
          if (!outcome.message.empty()) ShowMessage(dialog, outcome.message);
          if (outcome.close) ::EndDialog(dialog, IDOK);
          break;
        }
        case IDCANCEL:  // the Cancel button, Esc and the close box: nothing changes
          ::EndDialog(dialog, IDCANCEL);
          break;
        case IDC_CHOOSE_COLOR:
          if (HIWORD(wParam) == BN_CLICKED)
            shell.OnDialogButton(runningDialog, IDC_CHOOSE_COLOR, dialog);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

DLGPROC ProcedureOf(int dialogId) {
  switch (dialogId) {
    case IDD_ABOUT:
      return AboutDlgProc;
    case IDD_SETUP:
      return SetupDlgProc;
    case IDD_DDA_LINE:
    case IDD_BRE_LINE:
      return LineDlgProc;
    case IDD_BRE_CIRCLE:
    case IDD_MI_CIRCLE:
      return CircleDlgProc;
    case IDD_FILTER:
      return FilterDlgProc;
    default:
      return nullptr;
  }
}

}  // namespace

void RunDialog(int dialogId, HWND owner) {
  const DLGPROC procedure = ProcedureOf(dialogId);
  if (procedure == nullptr) return;
  const int outer = runningDialog;
  runningDialog = dialogId;
  // The wide call: the templates are Unicode, and the ANSI one would turn the
  // Cyrillic texts into question marks on any code page but a Cyrillic one.
  ::DialogBoxParamW(appInstance, MAKEINTRESOURCEW(dialogId), owner, procedure, 0);
  runningDialog = outer;
}

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

INT_PTR CALLBACK SetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return ModelDialog(dialog, message, wParam);
}

INT_PTR CALLBACK LineDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return ModelDialog(dialog, message, wParam);
}

INT_PTR CALLBACK CircleDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return ModelDialog(dialog, message, wParam);
}

INT_PTR CALLBACK FilterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return ModelDialog(dialog, message, wParam);
}
