#pragma once

#include <rapidjson/document.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/component.h"
#include "exec/execute_result.h"
#include "kit/ui.h"
#include "startup/window_documents.h"
#include "window/box_sink.h"
#include "window/output_panel.h"
#include "window/panel_conditions.h"
#include "window/window_place.h"

namespace nuvex {

// The whole GUI: it shows the panel of one GuiEntry of a loaded definition at a time,
// validates, saves and runs its command, and opens help entries. One per process, made after
// the kit has started; the event loop runs outside it.
class MainWindow {
  public:
    // Takes the loaded documents; their notices and error are logged and shown, through
    // `boxes`, once the window exists and before its panel. Every later box goes there too.
    MainWindow(WindowDocuments documents, BoxSink boxes);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Replaces the window's content with the panel of the entry at `index` of "gui".
    void UpdatePanel(uint32_t index);
    // Content width 200, or the current width with keep_width; at least 400 with a wide
    // component. The height snaps to the content.
    void ResizeWindow(bool keep_width);

    // The run button: validate, save, run.
    void OnRunClicked();
    // Validates every component in panel order; logs each failure, shows the first in a box.
    bool ValidateComponents();
    // The command line of the shown entry with the components' current texts.
    std::string BuildCommand() const;
    // Runs the command (refused in safe mode) with the window disabled, and reports the outcome.
    void RunCommand();
    // Opens the help entry at `index` of "help" with its default application.
    void OpenHelp(size_t index);
    // Stores every component's value and "_mode" into the configuration and writes it out.
    void SaveConfig();
    // The window's place: noted after the program sized it, kept in the configuration for the
    // shown GUI once the user changed it, and given back to that GUI's window at the next start
    // when it still fits the screen.
    void KeepWindowPlace();
    void RestoreWindowPlace();

    void ShowMessage(const std::string& title, const std::string& text);
    void ShowError(const std::string& title, const std::string& text);

  private:
    struct MenuContext {
        MainWindow* window;
        uint32_t index;
    };
    struct ChangeContext {
        MainWindow* window;
        size_t position;
    };

    void ShowLoadResult(const WindowDocuments& documents);
    void WriteConfig();
    WindowPlace CurrentPlace() const;
    bool UserPlacedWindow() const;
    void ForgetUserPlace();
    uint32_t SavedGuiIndex() const;
    void BuildMenus();
    void CreateWindow();
    void ShowWindow();
    const rapidjson::Value& ShownEntry() const;
    uiGrid* BuildPanel(const rapidjson::Value& entry);
    void AppendRunButton(uiGrid* panel, const rapidjson::Value& entry);
    // Reads the panel's conditions, settles them and follows the components they name.
    void FollowConditions(const rapidjson::Value& entry);
    // Drops the components, after stopping the change reports of their controls.
    void ForgetComponents();
    void ComponentChanged(size_t position);
    static void OnComponentChanged(void* data);
    ExecuteResult ExecuteWhileDisabled(const std::string& command);
    // A watched run has ended: the fields and the run button take input again, and the button
    // the keyboard focus.
    void GiveBackRunButton();
    // The same after a Stop, once the button has rested.
    void RestAfterStop();
    static int OnRestEnded(void* data);
    // During a run: asks whether to stop the command and close the window once it has ended.
    void AskToStopAndClose();
    // The run has ended after the user asked to close: the window goes, and the loop ends.
    void CloseAfterRun();
    ExecuteResult OpenWhileDisabled(const std::string& target);
    static void HandlePendingEvents();

    static void OnGuiItemClicked(uiMenuItem* sender, uiWindow* window, void* data);
    static void OnHelpItemClicked(uiMenuItem* sender, uiWindow* window, void* data);
    static void OnRunButtonClicked(uiButton* sender, void* data);
    static int OnClosing(uiWindow* sender, void* data);
    static int OnShouldQuit(void* data);

    rapidjson::Document definition_;
    uint32_t gui_index_ = 0;
    rapidjson::Document config_;
    BoxSink boxes_;
    uiWindow* window_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    PanelConditions conditions_;
    // The handler data of the components that conditions name; the components point into it.
    std::vector<ChangeContext> change_contexts_;
    uiGrid* grid_ = nullptr;
    uiBox* components_box_ = nullptr;
    // The output view of an entry with "show_output", or null.
    std::unique_ptr<OutputPanel> output_;
    uiButton* run_button_ = nullptr;
    uiMenuItem* safe_mode_item_ = nullptr;

    // True while a command runs: the window is disabled then, and the handlers that could
    // rebuild the panel, start the command again or close the window do nothing.
    bool running_ = false;
    // Set to end the running command's whole process tree: by the Stop button, or by the answer
    // to the close question.
    std::atomic<bool> stop_{false};
    // The user chose to stop the command and close the window.
    bool close_after_run_ = false;
    // How often the user had moved or sized the window when this GUI was shown, and whether
    // this GUI's window was given its kept place: either makes the place the user's.
    int placements_at_show_ = 0;
    bool user_placed_ = false;
    // The kit timer that ends the run button's rest after a Stop (0 while it does not rest);
    // stopped with the window, whose handler it calls.
    struct RestTimer {
        int id = 0;
        RestTimer() = default;
        RestTimer(const RestTimer&) = delete;
        RestTimer& operator=(const RestTimer&) = delete;
        ~RestTimer() { uiTimerStop(id); }
    } rest_;
    // The menu items' handler data; the kit keeps pointers into it.
    std::vector<std::unique_ptr<MenuContext>> menu_contexts_;
};

}  // namespace nuvex
