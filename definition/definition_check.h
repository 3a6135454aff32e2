#pragma once

#include <rapidjson/document.h>

#include "base/json_placeholder.h"
#include "base/op_result.h"

namespace nuvex {

// Checks the whole GUI definition and normalises it in place: aliases become canonical keys,
// components get "type_int", commands are parsed, "not_recommended" is written. A definition
// that asks for another program version logs one warning line. `root` must be an object.
OpResult CheckDefinition(rapidjson::Document& root);

// Each component's "type_int", for a definition read to be checked (LoadJsonFile, CopyJson):
// the check then writes it where it stands instead of growing every component by a member.
extern const JsonPlaceholder kComponentTypePlace;

// The "gui" array: present, not empty, each entry checked in order until one fails.
void CheckGuiEntries(OpResult& result, rapidjson::Document& root);

// One GuiEntry: its own keys, its components, their ids and the command template.
void CheckGuiEntry(OpResult& result, rapidjson::Value& entry,
                   rapidjson::Document::AllocatorType& allocator);

}  // namespace nuvex
