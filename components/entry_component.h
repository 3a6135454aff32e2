#pragma once

#include <string>

#include "components/component.h"

namespace nuvex {

// A single-line entry whose text is the value: the text box, and the path pickers, which add a
// Browse button beside the entry and take paths dropped from the desktop shell.
class EntryComponent : public CaptionedComponent {
  public:
    enum class Picker { None, File, Folder };

    EntryComponent(uiBox* box, const rapidjson::Value& entry, Picker picker);

    std::string ArgumentText() const override;
    void RestoreSaved(const rapidjson::Value& saved) override;

    uiEntry* entry() const { return uiEntry(widget_); }

    // Puts a path chosen or dropped by the user into the entry.
    void TakePath(const char* path);
    // The drop handler: of the paths dropped from the shell the first one is kept; folders and
    // files alike, and an empty drop changes nothing.
    void TakeDroppedPaths(int count, const char* const* paths);

  protected:
    // The Browse button's action: the open dialog of the picker's kind.
    virtual void Browse();

  private:
    void AppendPickerRow(uiBox* box, const rapidjson::Value& entry);
    static void OnBrowseClicked(uiButton* sender, void* data);
    static void OnFilesDropped(uiEntry* sender, int count, const char* const* names, void* data);

    Picker picker_;
};

// The file picker: its Browse dialog offers the types of its filter text ("extension").
class FileComponent : public EntryComponent {
  public:
    FileComponent(uiBox* box, const rapidjson::Value& entry);

    const std::string& filter_text() const { return filter_text_; }

  protected:
    void Browse() override;

  private:
    std::string filter_text_;
};

// The filter text of a file picker without "extension".
extern const char kDefaultFilterText[];

// The window that holds `control`, found by walking up its parents; null when it sits in none.
uiWindow* ToplevelOf(uiControl* control);

}  // namespace nuvex
