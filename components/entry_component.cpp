#include "components/entry_component.h"

#include <vector>

#include "base/json_member.h"
#include "components/filter_text.h"

namespace nuvex {

const char kDefaultFilterText[] = "any files (*.*)|*.*";

uiWindow* ToplevelOf(uiControl* control) {
    while (control && !uiControlToplevel(control)) control = uiControlParent(control);
    return uiWindow(control);
}

EntryComponent::EntryComponent(uiBox* box, const rapidjson::Value& entry, Picker picker)
    : CaptionedComponent(box, entry), picker_(picker) {
    needs_wide_window_ = true;
    uiEntry* field = uiNewEntry();
    // Set before anything else uses the field, since entry() and AppendPickerRow both work from
    // widget_.
    widget_ = uiControl(field);
    if (picker_ != Picker::None) {
        uiEntryOnFilesDropped(field, OnFilesDropped, this);
        uiEntrySetAcceptDrops(field, 1);
    }
    uiEntrySetText(field, GetStringOr(entry, "default", ""));
    uiEntrySetPlaceholder(field, GetStringOr(entry, "placeholder", ""));
    NameByCaption(widget_);
    if (picker_ == Picker::None) {
        // The text box spans the panel's whole width.
        uiBoxAppend(box, widget_, 0);
    } else {
        AppendPickerRow(box, entry);
    }
    SetTooltipFrom(widget_, entry);
}

void EntryComponent::AppendPickerRow(uiBox* box, const rapidjson::Value& entry) {
    uiButton* button = uiNewButton(GetStringOr(entry, "button", "Browse"));
    uiButtonOnClicked(button, OnBrowseClicked, this);
    // Its caption alone ("Browse") does not say what it browses for; the field's does.
    uiControlSetAccessibleDescription(uiControl(button), label_.c_str());
    uiGrid* row = uiNewGrid();
    // Only the entry's column expands, so it takes the spare width while the button in column 1
    // keeps its natural size.
    uiGridAppend(row, widget_, 0, 0, 1, 1, 1, uiAlignFill, 0, uiAlignFill);
    uiGridAppend(row, uiControl(button), 1, 0, 1, 1, 0, uiAlignFill, 0, uiAlignFill);
    uiGridSetSpacing(row, 2, 0);
    uiBoxAppend(box, uiControl(row), 0);
}

// uiEntryText returns an allocated string that the caller owns, so it goes through TakeKitText
// instead of straight into a std::string.
std::string EntryComponent::ArgumentText() const { return TakeKitText(uiEntryText(entry())); }

void EntryComponent::RestoreSaved(const rapidjson::Value& saved) {
    const rapidjson::Value* value = FindSaved(saved, id_);
    // A missing or non-string saved value leaves the default set by the constructor.
    if (value && value->IsString()) uiEntrySetText(entry(), value->GetString());
}

void EntryComponent::TakePath(const char* path) {
    if (!path) return;
    uiEntrySetText(entry(), path);
    // The kit reports the user's typing only; a path chosen or dropped is a change too.
    NotifyChanged();
}

void EntryComponent::Browse() {
    // The folder dialog gets an all-empty parameter record: no start folder, name or filter.
    uiFileDialogParams params = {};
    // The parent window is looked up at each click, because the box need not be inside a window
    // yet when the constructor runs.
    char* path = uiOpenFolderWithParams(ToplevelOf(widget_), &params);
    TakePath(path);
    // Released last, as TakePath still reads the string.
    uiFreeText(path);
}

void EntryComponent::OnBrowseClicked(uiButton*, void* data) {
    // The constructor registered an EntryComponent pointer, so the cast must name that same type;
    // the virtual call then reaches FileComponent::Browse for a file picker.
    static_cast<EntryComponent*>(data)->Browse();
}

void EntryComponent::TakeDroppedPaths(int count, const char* const* paths) {
    if (count > 0 && paths) TakePath(paths[0]);
}

void EntryComponent::OnFilesDropped(uiEntry*, int count, const char* const* names, void* data) {
    static_cast<EntryComponent*>(data)->TakeDroppedPaths(count, names);
}

// The filter text is set only after the base constructor has built the controls, so nothing in
// that constructor may depend on it.
FileComponent::FileComponent(uiBox* box, const rapidjson::Value& entry)
    : EntryComponent(box, entry, Picker::File),
      filter_text_(GetStringOr(entry, "extension", kDefaultFilterText)) {}

void FileComponent::Browse() {
    const std::vector<FileFilter> filters = ParseFilterText(filter_text_);
    // The kit takes C arrays that point into the parsed filters, which outlive the dialog.
    std::vector<std::vector<const char*>> patterns(filters.size());
    std::vector<uiFileDialogParamsFilter> kit_filters(filters.size());
    for (size_t i = 0; i < filters.size(); ++i) {
        for (const std::string& pattern : filters[i].patterns) {
            patterns[i].push_back(pattern.c_str());
        }
        // Each pattern list is complete before its data() is taken, since a later push_back could
        // move the array. The default filter text gives one entry here, named "any files (*.*)"
        // with the single pattern "*.*".
        kit_filters[i] = {filters[i].name.c_str(), patterns[i].size(), patterns[i].data()};
    }
    uiFileDialogParams params = {};
    params.filterCount = kit_filters.size();
    params.filters = kit_filters.empty() ? nullptr : kit_filters.data();
    char* path = uiOpenFileWithParams(ToplevelOf(widget_), &params);
    TakePath(path);
    uiFreeText(path);
}

}  // namespace nuvex
