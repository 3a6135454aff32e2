#include "window/main_window.h"

#include <utility>

#include "base/json_member.h"
#include "base/log_sink.h"

namespace nuvex {

namespace {

const rapidjson::Value& ArrayOrEmpty(const rapidjson::Value& object, const char* key) {
    static const rapidjson::Value empty(rapidjson::kArrayType);
    const rapidjson::Value* value = FindKey(object, key);
    return value && value->IsArray() ? *value : empty;
}

}  // namespace

MainWindow::MainWindow(WindowDocuments documents, BoxSink boxes)
    : definition_(std::move(documents.definition)),
      config_(std::move(documents.config)),
      boxes_(std::move(boxes)) {
    const uint32_t first = SavedGuiIndex();
    BuildMenus();
    CreateWindow();
    ShowLoadResult(documents);
    UpdatePanel(first);
    ResizeWindow(false);
    RestoreWindowPlace();
    ShowWindow();
}

MainWindow::~MainWindow() {
    // Without the window its controls are gone, and report nothing.
    if (window_)
        ForgetComponents();
    else
        components_.clear();
    // The window normally is gone already (closed, or destroyed before quitting); one that is
    // not must not outlive the handlers' data.
    if (window_) uiControlDestroy(uiControl(window_));
}

void MainWindow::ShowLoadResult(const WindowDocuments& documents) {
    for (const std::string& notice : documents.notices) {
        WriteLog("[LoadDefinition] " + notice);
        ShowMessage("Warning", notice);
    }
    if (!documents.error.ok) {
        WriteLog("[LoadDefinition] Error: " + documents.error.msg + "\n");
        ShowError("Error", documents.error.msg);
    }
}

uint32_t MainWindow::SavedGuiIndex() const {
    const rapidjson::Value* mode = FindKey(config_, "_mode");
    if (!mode || !mode->IsInt()) return 0;
    const uint32_t index = static_cast<uint32_t>(mode->GetInt());
    return index < ArrayOrEmpty(definition_, "gui").Size() ? index : 0;
}

void MainWindow::BuildMenus() {
    const rapidjson::Value& guis = ArrayOrEmpty(definition_, "gui");
    uiMenu* menu = uiNewMenu("Menu");
    if (guis.Size() > 1) {
        for (rapidjson::SizeType i = 0; i < guis.Size(); ++i) {
            uiMenuItem* item = uiMenuAppendItem(menu, GetStringOr(guis[i], "label", ""));
            menu_contexts_.push_back(std::make_unique<MenuContext>(MenuContext{this, i}));
            uiMenuItemOnClicked(item, OnGuiItemClicked, menu_contexts_.back().get());
        }
    }
    uiMenuAppendQuitItem(menu);

    const rapidjson::Value& helps = ArrayOrEmpty(definition_, "help");
    if (helps.Size() > 0) {
        uiMenu* help = uiNewMenu("Help");
        for (rapidjson::SizeType i = 0; i < helps.Size(); ++i) {
            uiMenuItem* item = uiMenuAppendItem(help, GetStringOr(helps[i], "label", ""));
            menu_contexts_.push_back(std::make_unique<MenuContext>(MenuContext{this, i}));
            uiMenuItemOnClicked(item, OnHelpItemClicked, menu_contexts_.back().get());
        }
    }

    uiMenu* debug = uiNewMenu("Debug");
    safe_mode_item_ = uiMenuAppendCheckItem(debug, "Safe Mode");
}

void MainWindow::CreateWindow() {
    window_ = uiNewWindow("Nuvex", 200, 1, 1);
    uiWindowOnClosing(window_, OnClosing, this);
    uiOnShouldQuit(OnShouldQuit, this);
    uiWindowSetMargined(window_, 1);
}

// The window first shows with its panel built, so the user never sees it empty or growing; a
// box that must come before the panel shows it early, since boxes belong to a shown window.
void MainWindow::ShowWindow() {
    if (!uiControlVisible(uiControl(window_))) uiControlShow(uiControl(window_));
}

void MainWindow::ShowMessage(const std::string& title, const std::string& text) {
    ShowWindow();
    boxes_(window_, WindowBox{WindowBox::Kind::Message, title, text});
}

void MainWindow::ShowError(const std::string& title, const std::string& text) {
    ShowWindow();
    boxes_(window_, WindowBox{WindowBox::Kind::Error, title, text});
}

void MainWindow::OnGuiItemClicked(uiMenuItem*, uiWindow*, void* data) {
    const MenuContext* context = static_cast<const MenuContext*>(data);
    MainWindow* self = context->window;
    // The running command's components must stay as they are until it has ended.
    if (self->running_) return;
    self->KeepWindowPlace();
    self->UpdatePanel(context->index);
    self->ResizeWindow(false);
    self->RestoreWindowPlace();
}

void MainWindow::OnHelpItemClicked(uiMenuItem*, uiWindow*, void* data) {
    const MenuContext* context = static_cast<const MenuContext*>(data);
    if (context->window->running_) return;
    context->window->OpenHelp(context->index);
}

int MainWindow::OnClosing(uiWindow*, void* data) {
    MainWindow* self = static_cast<MainWindow*>(data);
    // During a run the window stays: the command's result still has a window to show in, or,
    // when the user chose to stop it, the window goes once it has ended.
    if (self->running_) {
        self->AskToStopAndClose();
        return 0;
    }
    self->KeepWindowPlace();
    uiQuit();
    self->window_ = nullptr;  // the kit destroys it once this returns
    return 1;
}

int MainWindow::OnShouldQuit(void* data) {
    MainWindow* self = static_cast<MainWindow*>(data);
    if (self->running_) {
        self->AskToStopAndClose();
        return 0;
    }
    self->KeepWindowPlace();
    if (self->window_) uiControlDestroy(uiControl(self->window_));
    self->window_ = nullptr;
    return 1;
}

}  // namespace nuvex
