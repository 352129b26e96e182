#pragma once
// The check window on the Windows API: what "Controleren" found in a file.
// The summary on top, the findings below it, a line each, in a read-only
// memo that scrolls and whose text can be selected and copied (Ctrl+C, and
// the memo's own context menu), and the advice below them when there is
// any. Like the help window it is created once, hidden, and shown modally
// as often as asked; it opens centred on the screen the first time and
// where the user left it after that, and closing it only hides it. Its
// controls carry the IDs below, so that tests find them.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "CheckFilter.h"
#include "uForm.h"

// The findings of a check as the memo shows them: each as FindingLine
// words it, beginning with fileName, the lines parted by CR LF. Held in
// UTF-16, so that the memo takes them all in one go.
class TControlerenFindings final : public ICheckFindings {
 public:
  explicit TControlerenFindings(std::string fileName) : fileName_(std::move(fileName)) {}

  void Found(std::uint64_t line, TFindingKind kind, std::string_view record, std::string_view text) override;

  // The first kShownFindings findings, and a line that says how many more.
  std::wstring Text() const;

 private:
  std::string fileName_;
  std::wstring text_;
  std::uint64_t count_ = 0;
};

class TfrmControleren final : public TForm {
 public:
  enum Control : int { kLblControleren = 400, kMmControleren, kLblAdvies, kBbtnSluiten };

  explicit TfrmControleren(HWND owner);
  ~TfrmControleren() override;

  // Shows summary (UTF-8, its paragraphs parted by CR LF), the findings and
  // advice modally over owner; an empty advice hides its line.
  void ShowCheck(HWND owner, const std::string& summary, const TControlerenFindings& findings,
                 const std::string& advice);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ModalShown() override;
  void bbtnSluitenClick();

  HWND lblControleren = nullptr;
  HWND mmControleren = nullptr;
  HWND lblAdvies = nullptr;
};
