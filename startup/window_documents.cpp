#include "startup/window_documents.h"

#include "base/json_file.h"
#include "base/json_walk.h"
#include "base/log_sink.h"
#include "container/exe_container.h"
#include "definition/default_definition.h"
#include "definition/definition_check.h"
#include "libs/env/ruvo_env.h"
#include "libs/env/ruvo_text.h"

namespace nuvex {

namespace {

constexpr char kDefinitionFile[] = "gui_definition.json";
constexpr char kConfigFile[] = "gui_config.json";
constexpr char kShadowWarning[] =
    "WARNING: Using embedded JSON. gui_definition.json was ignored.\n";

bool HasMembers(const rapidjson::Value& value) {
    return value.IsObject() && value.MemberCount() > 0;
}

std::string InFolder(const std::string& folder, const char* name) {
    return folder.empty() ? name : folder + "/" + name;
}

// The embedded definition wins over the file; the file is read only when the executable
// carries none (or a damaged one), and its absence is then the error.
OpResult FindDefinition(const DocumentSources& sources, WindowDocuments& documents) {
    const std::string definition_file = InFolder(sources.folder, kDefinitionFile);
    rapidjson::Document& definition = documents.definition;
    OpResult status;
    const bool file_exists = ruvoFileExists(definition_file.c_str()) != 0;
    ExeContainer container;
    OpResult read = container.Read(sources.executable);
    if (!read.ok) {
        WriteLog("[LoadDefinition] ERROR: " + read.msg + "\n");
        status = read;
    } else if (HasMembers(container.json)) {
        WriteLog("[LoadDefinition] Found JSON in the executable.\n");
        CopyJson(container.json, definition, &kComponentTypePlace);
        if (file_exists) documents.notices.push_back(kShadowWarning);
    } else {
        WriteLog("[LoadDefinition] Embedded JSON not found.\n");
        status = OpResult::Failure("");
    }
    if (!status.ok) {
        if (file_exists) {
            WriteLog("[LoadDefinition] Loaded gui_definition.json\n");
            status = LoadJsonFile(definition_file, definition, JsonDepth::kLimited,
                                  &kComponentTypePlace);
            if (!status.ok) definition.SetObject();
        } else {
            status = OpResult::Failure("gui_definition.json not found.");
        }
    }
    return status;
}

// A definition that could not be loaded or fails its check gives way to the built-in one.
void CheckDefinitionOrFallBack(WindowDocuments& documents) {
    if (!documents.config.IsObject()) documents.config.SetObject();
    if (documents.error.ok) documents.error = CheckDefinition(documents.definition);
    if (!documents.error.ok) ParseJsonText(kDefaultDefinition, documents.definition);
}

}  // namespace

WindowDocuments LoadWindowDocuments(const DocumentSources& sources) {
    WindowDocuments documents;
    documents.definition.SetObject();
    documents.config.SetObject();
    documents.error = FindDefinition(sources, documents);
    // Saved values are never lost to a member's depth: the members no component reads are
    // written back as they came.
    if (!LoadJsonFile(InFolder(sources.folder, kConfigFile), documents.config, JsonDepth::kAny)
             .ok) {
        documents.config.SetObject();
    }
    CheckDefinitionOrFallBack(documents);
    return documents;
}

WindowDocuments CheckWindowDocuments(const rapidjson::Value& definition,
                                     const rapidjson::Value& config) {
    WindowDocuments documents;
    documents.definition.CopyFrom(definition, documents.definition.GetAllocator());
    CopyJson(config, documents.config);
    if (!documents.definition.IsObject()) documents.definition.SetObject();
    CheckDefinitionOrFallBack(documents);
    return documents;
}

std::string RunningExecutable() {
    return TakeRuvo(ruvoGetExecutablePath()).value_or(std::string());
}

}  // namespace nuvex
