/*
 * Creates the child page that edits one build step in place: a command line for Extern and Launch,
 * a plug-in choice for Convert and Download. A plug-in may bring its own settings page, nested in
 * the step page and sharing a text buffer with it. The step is written when the step page is
 * destroyed, so it must stay at its address until then.
 */
#include "step_pages.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "dialog_controls.h"
#include "fixed_text.h"
#include "options_dialog_ids.h"
#include "plugin_step.h"

namespace zede::wren {

namespace {

// Allocated by createStepPage. From WM_INITDIALOG on it belongs to the page, which deletes it at
// WM_DESTROY.
struct PluginPageState {
  BuildStep* step;
  const PluginHost* plugins;
  StepKind kind;
  // Empty until WM_INITDIALOG, where the list of plug-ins on offer is built and the step's text is
  // read.
  std::optional<PluginStep> editing;
  // An index into both the offered list and the host's list for this kind; negative when no
  // plug-in is chosen.
  int chosen = kNoPlugin;
  HWND pluginPage = nullptr;
  // The plug-in keeps this address while its page lives and writes its
  // settings here when the page goes.
  char settings[plugin::kSettingsBufferSize] = "";
};

// Keeps the host's order, so that chosenPage can use an index into this list on the host's own.
std::vector<StepPlugin> stepPlugins(StepKind kind, const PluginHost& plugins) {
  std::vector<StepPlugin> offered;
  if (kind == StepKind::Download) {
    for (const DownloaderEntry& d : plugins.downloaders()) offered.push_back({d.name, d.identifier, 0, d.defaults});
  } else {
    for (const ConverterEntry& c : plugins.converters()) offered.push_back({c.name, "", c.caps.format, c.caps.defaults});
  }
  return offered;
}

// The module and page procedure of the chosen plug-in, false for none.
bool chosenPage(const PluginPageState& state, HMODULE& module, DLGPROC& procedure) {
  if (state.chosen < 0) return false;
  if (state.kind == StepKind::Download) {
    const DownloaderEntry& d = state.plugins->downloaders()[size_t(state.chosen)];
    module = d.module;
    procedure = d.configure;
  } else {
    const ConverterEntry& c = state.plugins->converters()[size_t(state.chosen)];
    module = c.module;
    procedure = c.configure;
  }
  // A plug-in without a settings page can still be chosen; its frame then stays empty.
  return module && procedure;
}

void closePluginPage(PluginPageState& state) {
  if (state.pluginPage) DestroyWindow(state.pluginPage);
  state.pluginPage = nullptr;
}

void openPluginPage(HWND page, PluginPageState& state) {
  // The old page must go before the buffer is filled, since it writes its settings there as it
  // closes. In the other order the new plug-in would start with the old one's settings.
  closePluginPage(state);
  copyText(state.settings, state.editing->settingsFor(state.chosen));
  HMODULE module = nullptr;
  DLGPROC procedure = nullptr;
  if (!chosenPage(state, module, procedure)) return;
  // The template is looked up in the plug-in's module, not in the application's. The page receives
  // the address of the shared buffer as its parameter.
  state.pluginPage = CreateDialogParamA(module, MAKEINTRESOURCEA(plugin::kSettingsPageResource), page, procedure,
                                        LPARAM(state.settings));
  if (state.pluginPage) placeOverFrame(state.pluginPage, page, IDC_STEP_PLUGIN_FRAME);
}

INT_PTR CALLBACK pluginStepProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = pageState<PluginPageState>(page);
  switch (message) {
    case WM_INITDIALOG: {
      state = reinterpret_cast<PluginPageState*>(lParam);
      SetWindowLongPtrA(page, DWLP_USER, LONG_PTR(state));
      // Has to precede the uses of editing below, including the one in openPluginPage.
      state->editing.emplace(state->kind, stepPlugins(state->kind, *state->plugins), state->step->text);
      const std::vector<StepPlugin>& offered = state->editing->plugins();
      for (size_t i = 0; i < offered.size(); ++i) addComboEntry(page, IDC_STEP_PLUGIN, offered[i].name, LPARAM(i));
      state->chosen = state->editing->named();
      SendDlgItemMessageA(page, IDC_STEP_PLUGIN, CB_SETCURSEL, WPARAM(state->chosen), 0);
      // Selecting an entry from code sends no CBN_SELCHANGE, so the plug-in's page is opened
      // directly.
      openPluginPage(page, *state);
      return TRUE;
    }
    case WM_COMMAND:
      if (state && LOWORD(wParam) == IDC_STEP_PLUGIN && HIWORD(wParam) == CBN_SELCHANGE) {
        const int selected = comboSelection(page, IDC_STEP_PLUGIN);
        // The entry's data is the plug-in's index, which holds even if the entries are shown in
        // another order.
        state->chosen = selected < 0 ? kNoPlugin : int(comboData(page, IDC_STEP_PLUGIN, selected));
        openPluginPage(page, *state);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (!state) return FALSE;
      // The plug-in page first: its settings arrive in the buffer as it goes.
      closePluginPage(*state);
      // The plug-in filled this buffer, so the last byte is set to zero to give the text an end
      // inside it whatever was written.
      state->settings[sizeof state->settings - 1] = '\0';
      *state->step = state->editing->closedStep(state->chosen, state->settings);
      SetWindowLongPtrA(page, DWLP_USER, 0);
      delete state;
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK commandStepProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  auto* step = pageState<BuildStep>(page);
  switch (message) {
    case WM_INITDIALOG:
      step = reinterpret_cast<BuildStep*>(lParam);
      SetWindowLongPtrA(page, DWLP_USER, LONG_PTR(step));
      // One character less than the array, which leaves room for the closing zero: an array of 256
      // would allow 255.
      limitText(page, IDC_STEP_COMMAND, sizeof step->text - 1);
      setDialogItemText(page, IDC_STEP_COMMAND, step->text);
      return TRUE;
    case WM_DESTROY:
      if (!step) return FALSE;
      copyText(step->text, dialogItemText(page, IDC_STEP_COMMAND));
      SetWindowLongPtrA(page, DWLP_USER, 0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

HWND createStepPage(HWND parent, HINSTANCE instance, BuildStep& step, const PluginHost& plugins) {
  const auto kind = static_cast<StepKind>(step.kind);
  if (kind == StepKind::Extern || kind == StepKind::Launch)
    return CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_COMMAND_STEP), parent, commandStepProc, LPARAM(&step));
  // The kind is a number stored in the step, so a value outside the four known kinds gets no page;
  // the caller must expect null.
  if (kind != StepKind::Convert && kind != StepKind::Download) return nullptr;
  auto* state = new PluginPageState{&step, &plugins, kind, std::nullopt};
  const int page = kind == StepKind::Download ? IDD_DOWNLOAD_STEP : IDD_CONVERT_STEP;
  HWND made = CreateDialogParamA(instance, MAKEINTRESOURCEA(page), parent, pluginStepProc, LPARAM(state));
  // Without a window the page never saw its state, nor will release it.
  if (!made) delete state;
  return made;
}

}  // namespace zede::wren
