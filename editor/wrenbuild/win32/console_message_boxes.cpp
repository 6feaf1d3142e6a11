/*
 * Replaces a loaded module's calls of MessageBoxA and MessageBoxW by overwriting their slots in
 * its import address table. The replacements print caption and text to standard output, flush, and
 * return the answer defaultMessageBoxAnswer picks from the box type. Only the table of the module
 * passed in changes, so each plug-in needs its own call, made after it is loaded and before it
 * shows a box.
 */
#include "console_message_boxes.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace zede::wren {

namespace {

// The buttons of each box type, in order; MB_DEFBUTTONn picks one of them.
struct BoxButtons {
  UINT type;
  // Unused places stay 0, which is no button's ID; defaultMessageBoxAnswer relies on that.
  int buttons[3];
};
constexpr BoxButtons kBoxButtons[] = {
    {MB_OK, {IDOK}},
    {MB_OKCANCEL, {IDOK, IDCANCEL}},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
    {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}},
};

void print(const std::string& caption, const std::string& text) {
  std::printf("%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stdout);
}

std::string narrow(LPCWSTR text) {
  if (!text) return std::string();
  int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // With -1 the length counts the closing zero: "OK" gives 3, and the string gets 2. Null text or
  // a failed conversion gives an empty string.
  std::string result(length > 0 ? length - 1 : 0, '\0');
  if (length > 1) WideCharToMultiByte(CP_ACP, 0, text, -1, &result[0], length, nullptr, nullptr);
  return result;
}

int WINAPI consoleMessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  print(caption ? caption : "Error", text ? text : "");
  return defaultMessageBoxAnswer(type);
}

int WINAPI consoleMessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  print(caption ? narrow(caption) : "Error", narrow(text));
  return defaultMessageBoxAnswer(type);
}

// The module's import address table entry of dll!function, or null.
ULONG_PTR* importEntry(HMODULE module, const char* dll, const char* function) {
  BYTE* base = reinterpret_cast<BYTE*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!imports.VirtualAddress) return nullptr;
  for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name; ++entry) {
    if (_stricmp(reinterpret_cast<char*>(base + entry->Name), dll) != 0) continue;
    auto* bound = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
    // The loader has overwritten the FirstThunk entries with addresses, so the names are read from
    // the parallel OriginalFirstThunk list while both pointers advance together.
    auto* named = entry->OriginalFirstThunk ? reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk)
                                            : bound;
    for (; named->u1.AddressOfData; ++named, ++bound) {
      // An import by ordinal has no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(named->u1.Ordinal)) continue;
      auto* name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + named->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<char*>(name->Name), function) == 0)
        return reinterpret_cast<ULONG_PTR*>(&bound->u1.Function);
    }
  }
  return nullptr;
}

void redirect(HMODULE module, const char* function, void* replacement) {
  ULONG_PTR* entry = importEntry(module, "user32.dll", function);
  DWORD protection;
  // The table may lie in a read-only page, so it is made writable for the one store and then given
  // its old protection back. A module that does not import the function is left as it is.
  if (!entry || !VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection)) return;
  *entry = reinterpret_cast<ULONG_PTR>(replacement);
  VirtualProtect(entry, sizeof *entry, protection, &protection);
}

}  // namespace

// MB_YESNO | MB_DEFBUTTON2 is 0x104: kind 4, chosen 1, so IDNO. A default button the box does not
// have, such as the second of MB_OK, falls back to the first, and an unlisted type answers IDOK.
int defaultMessageBoxAnswer(UINT type) {
  const UINT kind = type & MB_TYPEMASK;
  const UINT chosen = (type & MB_DEFMASK) >> 8;  // MB_DEFBUTTON1 is 0, 2 is 0x100...
  for (const BoxButtons& box : kBoxButtons) {
    if (box.type != kind) continue;
    int answer = chosen < 3 ? box.buttons[chosen] : 0;
    return answer ? answer : box.buttons[0];
  }
  return IDOK;
}

void answerMessageBoxesOnConsole(HMODULE plugin) {
  redirect(plugin, "MessageBoxA", reinterpret_cast<void*>(consoleMessageBoxA));
  redirect(plugin, "MessageBoxW", reinterpret_cast<void*>(consoleMessageBoxW));
}

}  // namespace zede::wren
