#include "definition/definition_check.h"

#include <array>
#include <string>
#include <vector>

#include "base/log_sink.h"
#include "definition/command_template.h"
#include "definition/component_schema.h"
#include "definition/condition.h"
#include "definition/help_entries.h"
#include "definition/id_index.h"
#include "definition/key_access.h"
#include "definition/member_index.h"
#include "definition/program_info.h"
#include "definition/version.h"
#include "validation/validator.h"

namespace nuvex {

namespace {

using Allocator = rapidjson::Document::AllocatorType;

// The keys of a GuiEntry that the check reads, in the order of kEntryKeys.
namespace EntryKey {
enum : int {
    Label,
    Button,
    WindowName,
    WindowTitle,
    Title,
    CheckExitCode,
    ExitSuccess,
    ShowLastLine,
    ShowSuccessDialog,
    CheckStderr,
    ShowOutput,
    ProgressRegex,
    Components,
    Component,
    ComponentArray,
    Count
};
}  // namespace EntryKey

constexpr std::array<KeyName, EntryKey::Count> kNamesOfEntryKeys = {{
    {EntryKey::Label, "label"},
    {EntryKey::Button, "button"},
    {EntryKey::WindowName, "window_name"},
    {EntryKey::WindowTitle, "window_title"},
    {EntryKey::Title, "title"},
    {EntryKey::CheckExitCode, "check_exit_code"},
    {EntryKey::ExitSuccess, "exit_success"},
    {EntryKey::ShowLastLine, "show_last_line"},
    {EntryKey::ShowSuccessDialog, "show_success_dialog"},
    {EntryKey::CheckStderr, "check_stderr"},
    {EntryKey::ShowOutput, "show_output"},
    {EntryKey::ProgressRegex, "progress_regex"},
    {EntryKey::Components, "components"},
    {EntryKey::Component, "component"},
    {EntryKey::ComponentArray, "component_array"},
}};
static_assert(InKeyOrder(kNamesOfEntryKeys));
const KeyTable kEntryKeys(kNamesOfEntryKeys);

// A pattern the run's output is matched against line by line must be caught now, not at the
// first line of a run.
void CheckProgressPattern(OpResult& result, const rapidjson::Value* pattern) {
    // A missing key is allowed, and a value of another type is the business of the type check
    // before this call, so neither is tried as a pattern.
    if (!pattern || !pattern->IsString()) return;
    const std::string text(pattern->GetString(), pattern->GetStringLength());
    if (IsUsableRegex(text)) return;
    result.ok = false;
    result.msg = "['progress_regex'] should be a valid regex pattern. (" + text + ")";
}

// Every check here runs, so the message is that of the last failing key.
void CheckEntryKeys(OpResult& result, rapidjson::Value& entry, Allocator& allocator) {
    MemberIndex keys(entry, kEntryKeys);
    keys.Check(result, EntryKey::Label, JsonType::String, "", kRequired);
    keys.Check(result, EntryKey::Button, JsonType::String, "", kOptional);
    keys.ApplyAlias(EntryKey::WindowTitle, EntryKey::WindowName, allocator);
    keys.ApplyAlias(EntryKey::Title, EntryKey::WindowName, allocator);
    // Comes after both aliases, so a title given under another name is checked here too. The
    // prefix is empty because these keys sit directly in the entry.
    keys.Check(result, EntryKey::WindowName, JsonType::String, "", kOptional);
    keys.Check(result, EntryKey::CheckExitCode, JsonType::Boolean, "", kOptional);
    keys.Check(result, EntryKey::ExitSuccess, JsonType::Int, "", kOptional);
    keys.Check(result, EntryKey::ShowLastLine, JsonType::Boolean, "", kOptional);
    keys.Check(result, EntryKey::ShowSuccessDialog, JsonType::Boolean, "", kOptional);
    keys.Check(result, EntryKey::CheckStderr, JsonType::Boolean, "", kOptional);
    keys.Check(result, EntryKey::ShowOutput, JsonType::Boolean, "", kOptional);
    keys.Check(result, EntryKey::ProgressRegex, JsonType::String, "", kOptional);
    // The pointer from Find is used at once, before the aliases below can move the members.
    CheckProgressPattern(result, keys.Find(EntryKey::ProgressRegex));
    keys.ApplyAlias(EntryKey::Component, EntryKey::Components, allocator);
    keys.ApplyAlias(EntryKey::ComponentArray, EntryKey::Components, allocator);
    // Must follow the aliases, or an entry that has only "component" would fail as lacking the
    // required key.
    keys.Check(result, EntryKey::Components, JsonType::ObjectArray, "", kRequired);
}

// The platform's own command ("command_win", "command_linux") replaces "command".
void ApplyPlatformCommand(OpResult& result, rapidjson::Value& entry, Allocator& allocator) {
    // Where PlatformName is "win" this looks for "command_win"; without that key the entry's
    // "command" is left as it is.
    const std::string key = std::string("command_") + PlatformName;
    const rapidjson::Value* platform_command = FindKey(entry, key);
    if (!platform_command) return;
    CheckJsonType(result, entry, key, JsonType::String, "", kRequired);
    if (!result.ok) return;
    // The text is copied into the allocator first, because `platform_command` points into the
    // entry that SetKey is about to change.
    rapidjson::Value copy(platform_command->GetString(), platform_command->GetStringLength(),
                          allocator);
    SetKey(entry, "command", std::move(copy), allocator);
}

}  // namespace

const JsonPlaceholder kComponentTypePlace{{"gui", "components"}, "type_int"};

// The message comes from the first part that fails, as the parts after it are not reached. Edits
// are not undone on failure, so the document is in its normal form only when the result is ok.
OpResult CheckDefinition(rapidjson::Document& root) {
    OpResult result;
    CheckVersion(result, root);
    if (!result.ok) return result;
    // This only writes to the log and leaves the result alone. Testing for "recommended" first
    // also guards the operator[] below, which needs an existing member.
    if (HasKey(root, "recommended") && GetBoolOr(root, "not_recommended", false)) {
        WriteLog("[LoadDefinition] Warning: Version " +
                 std::string(StringView(root["recommended"])) + " is recommended.\n");
    }
    CheckGuiEntries(result, root);
    if (!result.ok) return result;
    CheckHelp(result, root);
    return result;
}

void CheckGuiEntries(OpResult& result, rapidjson::Document& root) {
    CheckJsonType(result, root, "gui", JsonType::ObjectArray, "", kRequired);
    if (!result.ok) return;
    rapidjson::Value& entries = root["gui"];
    // An empty list is refused, so after a successful check there is at least one entry.
    if (entries.Empty()) {
        result.ok = false;
        result.msg = "The size of [\"gui\"] should NOT be zero.";
        return;
    }
    for (rapidjson::Value& entry : entries.GetArray()) {
        CheckGuiEntry(result, entry, root.GetAllocator());
        // Entries after the first bad one stay unchecked and without their derived keys.
        if (!result.ok) return;
    }
}

void CheckGuiEntry(OpResult& result, rapidjson::Value& entry, Allocator& allocator) {
    CheckEntryKeys(result, entry, allocator);
    if (!result.ok) return;

    std::vector<std::string> ids;
    std::vector<ComponentType> types;
    rapidjson::Value& components = *FindKey(entry, "components");
    ids.reserve(components.Size());
    types.reserve(components.Size());
    for (rapidjson::Value& component : components.GetArray()) {
        CheckComponentKeys(result, component, allocator, ids, &types);
        if (!result.ok) return;
    }
    // One index serves the duplicate check and the placeholders.
    const IdIndex index(ids);
    CheckDuplicatedIds(result, index);
    if (!result.ok) return;
    CheckConditions(result, components);
    if (!result.ok) return;

    ApplyPlatformCommand(result, entry, allocator);
    if (!result.ok) return;
    CheckJsonType(result, entry, "command", JsonType::String, "", kRequired);
    if (!result.ok) return;
    ParseCommand(result, entry, index, types, allocator);
}

}  // namespace nuvex
