#include "base/json_member.h"
#include "base/log_sink.h"
#include "components/create_component.h"
#include "window/main_window.h"

namespace nuvex {

namespace {

constexpr int kNarrowWidth = 200;
constexpr int kWideWidth = 400;
constexpr int kComponentSpacing = 6;
constexpr size_t kRunLength = 64;

// A long panel's components sit in runs of kRunLength, a box each, with the same spacing between
// runs as inside them, so the panel looks as one box would. GTK looks over every child of a box
// whenever one of them reads its style, which a text field does each time it is greyed or
// restored: in one box, greying a panel of n fields took n * n. A short panel keeps one box.
class ComponentRuns {
  public:
    ComponentRuns(uiBox* panel, size_t count) : panel_(panel), in_runs_(count > kRunLength) {}

    void Append(uiBox* component) {
        if (!in_runs_) {
            uiBoxAppend(panel_, uiControl(component), 0);
            return;
        }
        if (!run_ || length_ == kRunLength) {
            run_ = uiNewVerticalBox();
            uiBoxSetSpacing(run_, kComponentSpacing);
            uiBoxAppend(panel_, uiControl(run_), 0);
            length_ = 0;
        }
        uiBoxAppend(run_, uiControl(component), 0);
        ++length_;
    }

  private:
    uiBox* panel_;
    bool in_runs_;
    uiBox* run_ = nullptr;
    size_t length_ = 0;
};

}  // namespace

const rapidjson::Value& MainWindow::ShownEntry() const { return definition_["gui"][gui_index_]; }

void MainWindow::UpdatePanel(uint32_t index) {
    gui_index_ = index;
    const rapidjson::Value& entry = ShownEntry();
    WriteLog(std::string("[UpdatePanel] Label: ") + GetStringOr(entry, "label", "") + "\n");
    WriteLog(std::string("[UpdatePanel] Command: ") + GetStringOr(entry, "command_str", "") + "\n");
    uiWindowSetTitle(window_, GetStringOr(entry, "window_name", "Nuvex"));

    uiGrid* old_grid = grid_;
    grid_ = BuildPanel(entry);
    uiWindowSetChild(window_, uiControl(grid_));
    if (old_grid) uiControlDestroy(uiControl(old_grid));
    // Enter presses the run button wherever the focus is in the panel.
    uiWindowSetDefaultButton(window_, run_button_);
}

uiGrid* MainWindow::BuildPanel(const rapidjson::Value& entry) {
    uiGrid* panel = uiNewGrid();
    uiGridSetSpacing(panel, 7, 7);
    uiBox* main_box = uiNewVerticalBox();
    uiBoxSetSpacing(main_box, kComponentSpacing);

    // The old panel's controls belong to the old grid; only the objects go here.
    ForgetComponents();
    const rapidjson::Value* elements = FindKey(entry, "components");
    if (elements && elements->IsArray()) {
        ComponentRuns runs(main_box, elements->Size());
        for (const rapidjson::Value& element : elements->GetArray()) {
            uiBox* box = uiNewVerticalBox();
            uiBoxSetSpacing(box, 1);
            std::unique_ptr<Component> component = CreateComponent(box, element);
            component->RestoreSaved(config_);
            // A component that shows nothing takes no room and no spacing either.
            if (component->box())
                runs.Append(box);
            else
                uiControlDestroy(uiControl(box));
            components_.push_back(std::move(component));
        }
    }
    components_box_ = main_box;
    FollowConditions(entry);
    output_.reset();
    if (GetBoolOr(entry, "show_output", false))
        output_ = std::make_unique<OutputPanel>(GetStringOr(entry, "progress_regex", ""));
    // A panel taller than the screen scrolls, and the run button below it stays in view. With
    // an output view, the view takes the room the user gives the window.
    uiScrollView* scroll = uiNewScrollView();
    uiScrollViewSetChild(scroll, uiControl(main_box));
    uiGridAppend(panel, uiControl(scroll), 0, 0, 1, 1, 1, uiAlignFill, output_ ? 0 : 1,
                 uiAlignFill);
    AppendRunButton(panel, entry);
    if (output_)
        uiGridAppend(panel, output_->control(), 0, 2, 1, 1, 1, uiAlignFill, 1, uiAlignFill);
    return panel;
}

void MainWindow::FollowConditions(const rapidjson::Value& entry) {
    conditions_.Build(entry, components_);
    change_contexts_.clear();
    change_contexts_.reserve(components_.size());
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!conditions_.Named(i)) continue;
        change_contexts_.push_back(ChangeContext{this, i});
        components_[i]->OnChanged(OnComponentChanged, &change_contexts_.back());
    }
    conditions_.Apply(components_);
}

void MainWindow::ForgetComponents() {
    // Their controls outlive them: the old panel's until it is destroyed, and a change they
    // report meanwhile must find no component.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (conditions_.Named(i)) components_[i]->OnChanged(nullptr, nullptr);
    }
    components_.clear();
    components_.shrink_to_fit();
}

void MainWindow::OnComponentChanged(void* data) {
    const ChangeContext* context = static_cast<const ChangeContext*>(data);
    context->window->ComponentChanged(context->position);
}

void MainWindow::ComponentChanged(size_t position) {
    // A window being destroyed settles nothing.
    if (!window_ || !conditions_.Changed(components_, position)) return;
    // The window keeps the user's width and fits its height to what now shows.
    ResizeWindow(true);
}

void MainWindow::AppendRunButton(uiGrid* panel, const rapidjson::Value& entry) {
    run_button_ = uiNewButton(GetStringOr(entry, "button", "Run"));
    uiButtonSetMinSize(run_button_, 90, 24);
    uiButtonOnClicked(run_button_, OnRunButtonClicked, this);
    uiGridAppend(panel, uiControl(run_button_), 0, 1, 1, 1, 0, uiAlignCenter, 0, uiAlignFill);
}

void MainWindow::ResizeWindow(bool keep_width) {
    int width = kNarrowWidth;
    if (keep_width) {
        int current_width = 0, current_height = 0;
        uiWindowContentSize(window_, &current_width, &current_height);
        if (current_width > width) width = current_width;
    }
    for (const std::unique_ptr<Component>& component : components_) {
        if (component->needs_wide_window() && width < kWideWidth) width = kWideWidth;
    }
    // The kit raises both to what the content needs, so height 1 snaps to the content.
    uiWindowSetContentSize(window_, width, 1);
}

}  // namespace nuvex
