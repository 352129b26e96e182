#include <windows.h>

#include <algorithm>
#include <string>

#include "InOutError.h"
#include "SystemFile.h"
#include "WideText.h"

namespace {

// ReadFile and WriteFile count in DWORDs.
constexpr std::size_t kLargestTransfer = 1U << 30;

// The system's own error number, as Windows users know it (32 a sharing
// violation, 112 a full disk).
[[noreturn]] void RaiseLastError() { throw EInOutError(static_cast<int>(GetLastError())); }

// Both files admit other readers only: an output that is the input under
// another name (letter case, "..\", a hard link) meets the input's handle and
// fails with a sharing violation before it is emptied.
HANDLE OpenOrRaise(const std::string& name, DWORD access, DWORD disposition, DWORD flags) {
  const HANDLE handle =
      CreateFileW(WideText(name).c_str(), access, FILE_SHARE_READ, nullptr, disposition, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) RaiseLastError();
  return handle;
}

// A handle of our own for a standard stream, so that closing it leaves the
// process's stream open. The handle is the raw stream: no text mode turns
// LF into CR LF or stops reading at a Ctrl-Z.
HANDLE DuplicateOrRaise(DWORD standardStream) {
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), GetStdHandle(standardStream), GetCurrentProcess(), &copy, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    RaiseLastError();
  }
  return copy;
}

// The folder ends in a backslash.
std::wstring TemporaryFolder() {
  std::wstring folder(MAX_PATH + 1, L'\0');
  const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  if (length == 0) RaiseLastError();
  folder.resize(length);
  return folder;
}

}  // namespace

int TSystemFile::WriteAll(const char* data, std::size_t size) const {
  while (size > 0) {
    DWORD done = 0;
    if (!WriteFile(handle_, data, static_cast<DWORD>(std::min(size, kLargestTransfer)), &done, nullptr)) {
      return static_cast<int>(GetLastError());
    }
    data += done;
    size -= done;
  }
  return 0;
}

int TSystemFile::Close() {
  if (!IsOpen()) return 0;
  return CloseHandle(Release()) ? 0 : static_cast<int>(GetLastError());
}

TSystemFile TSystemFile::OpenInput(const std::string& name) {
  return TSystemFile(OpenOrRaise(name, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN));
}

// No other handle may open the file, and the system deletes it with the
// last handle, which it closes itself when the process dies. The user's
// temporary folder keeps it from other users. A name taken by another run
// or process is passed over for the next number.
TSystemFile TSystemFile::CreateTemporary() {
  const std::wstring stem = TemporaryFolder() + L"quillmask-" + std::to_wstring(GetCurrentProcessId()) + L"-";
  for (unsigned number = 0;; ++number) {
    const HANDLE handle =
        CreateFileW((stem + std::to_wstring(number) + L".tmp").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return TSystemFile(handle);
    if (GetLastError() != ERROR_FILE_EXISTS) RaiseLastError();
  }
}

TSystemFile TSystemFile::StandardInput() { return TSystemFile(DuplicateOrRaise(STD_INPUT_HANDLE)); }

std::size_t TSystemFile::Read(char* destination, std::size_t size) const {
  DWORD got = 0;
  if (!ReadFile(handle_, destination, static_cast<DWORD>(std::min(size, kLargestTransfer)), &got, nullptr)) {
    // The writing end of a pipe was closed: the input ends here.
    if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
    RaiseTransferError(static_cast<int>(GetLastError()));
  }
  return got;
}

bool TSystemFile::CanSeek() const { return GetFileType(handle_) == FILE_TYPE_DISK; }

void TSystemFile::SeekToStart() const {
  if (!SetFilePointerEx(handle_, LARGE_INTEGER{}, nullptr, FILE_BEGIN)) {
    RaiseTransferError(static_cast<int>(GetLastError()));
  }
}

TSystemFile TSystemFile::CreateOutput(const std::string& name) {
  return TSystemFile(OpenOrRaise(name, GENERIC_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
}

TSystemFile TSystemFile::StandardOutput() { return TSystemFile(DuplicateOrRaise(STD_OUTPUT_HANDLE)); }

void RaiseTransferError(int systemError) { throw EInOutError(systemError); }
