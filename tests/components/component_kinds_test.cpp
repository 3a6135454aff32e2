// The component kinds on the real kit controls: what each one puts into the command from its
// definition's defaults, which saved values it takes back, what it stores, and how validation
// shows its error label.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/json_file.h"
#include "components/create_component.h"
#include "components/entry_component.h"
#include "definition/definition_check.h"
#include "kit/ui.h"
#include "tests/support/kit_environment.h"

namespace nuvex {

namespace {

// The component's "id", or a name no id has, which the command takes positionally.
std::string IdOf(const std::string& component) {
    // This is a plain text search, so the definition must have no blank around the colon. In
    // `"id":"c"` the value starts 6 characters after the match and ends before the next quote.
    const std::string key = "\"id\":\"";
    const size_t at = component.find(key);
    if (at == std::string::npos) return "positional";
    const size_t start = at + key.size();
    return component.substr(start, component.find('"', start) - start);
}

// One component made from its definition text as the window makes it: checked with a whole
// definition around it, then built into a box of its own.
class Made {
  public:
    explicit Made(const std::string& component) {
        // Static texts and components with a "platforms" list get the bare command "run"; the
        // others are named in it by a placeholder.
        const bool input = component.find("static_text") == std::string::npos &&
                           component.find("\"platforms\"") == std::string::npos;
        // For a component with the id "c" this gives `{"gui":[{"label":"G","command":"run
        // %c%","components":[...]}]}`.
        const std::string text = std::string(R"({"gui":[{"label":"G","command":")") +
                                 (input ? "run %" + IdOf(component) + "%" : "run") +
                                 R"(","components":[)" + component + "]}]}";
        ok_ = ParseJsonText(text.c_str(), definition_).ok;
        // A definition that does not parse skips the check, so `message_` stays empty and only
        // `ok_` tells of the failure.
        if (ok_) {
            const OpResult checked = CheckDefinition(definition_);
            ok_ = checked.ok;
            message_ = checked.msg;
        }
        // The box is made even after a failure, so the destructor has one to destroy in either
        // case. `component_` then stays null: callers must assert `ok()` before they use `*` or
        // `->`.
        box_ = uiNewVerticalBox();
        if (ok_) component_ = CreateComponent(box_, definition_["gui"][0]["components"][0]);
    }
    ~Made() {
        // Members are destroyed only after this body has run, so without the reset the component
        // would outlive the box it was built into.
        component_.reset();
        uiControlDestroy(uiControl(box_));
    }
    bool ok() const { return ok_; }
    const std::string& message() const { return message_; }
    Component& operator*() const { return *component_; }
    Component* operator->() const { return component_.get(); }

  private:
    // Kept as a member because the component is created from a reference into this document, which
    // thus lives at least as long as the component.
    rapidjson::Document definition_;
    bool ok_ = false;
    std::string message_;
    uiBox* box_ = nullptr;
    std::unique_ptr<Component> component_;
};

struct DefaultCase {
    const char* component;
    const char* text;  // ArgumentText right after construction
    bool wide;
};

TEST(ComponentKinds, ArgumentTextFromTheDefinitionsDefaults) {
    // Item defaults outside the list wrap round as unsigned numbers: 4 among three items is 4 mod
    // 3 = 1, "b"; -1 counts as 4294967295, which is 1 mod 2 ("b") but 0 mod 3 ("a"). Numbers are
    // clamped instead: 500 becomes the default maximum 100, and "min" 10 with "max" 1 is swapped
    // to 1..10, so the value is 1. An item without a "value" gives its label, and checked items
    // are joined without a separator, hence the blanks inside " --x".
    const DefaultCase cases[] = {
        {R"({"type":"static_text","label":"Read me"})", "", false},
        {R"({"type":"int","label":"Elsewhere","platforms":["nowhere"]})", "", false},
        {R"({"type":"text","label":"T","id":"c","default":"  a b "})", "  a b ", true},
        {R"({"type":"text_box","label":"T","id":"c"})", "", true},
        {R"({"type":"file","label":"F","id":"c"})", "", true},
        {R"({"type":"dir","label":"D","id":"c","default":"."})", ".", true},
        {R"({"type":"combo","label":"C","id":"c",
             "items":[{"label":"Fast","value":"-O2"},{"label":"Small"}]})",
         "-O2", false},
        {R"({"type":"choice","label":"C","id":"c","default":1,
             "items":[{"label":"Fast","value":"-O2"},{"label":"Small"}]})",
         "Small", false},
        {R"({"type":"combo","label":"C","id":"c","default":4,
             "items":[{"label":"a"},{"label":"b"},{"label":"c"}]})",
         "b", false},
        {R"({"type":"radio","label":"R","id":"c","default":-1,
             "items":[{"label":"a"},{"label":"b"}]})",
         "b", false},
        {R"({"type":"radio","label":"R","id":"c","default":-1,
             "items":[{"label":"a"},{"label":"b"},{"label":"c"}]})",
         "a", false},
        {R"({"type":"combo","label":"C","id":"c","items":[]})", "", false},
        {R"({"type":"check","label":"--verbose","id":"c","default":true})", "--verbose", false},
        {R"({"type":"check","label":"Verbose","id":"c","value":"-v"})", "", false},
        {R"({"type":"checks","label":"A","id":"c","items":[{"label":"x","value":" --x",
             "default":true},{"label":"y"},{"label":"z","value":" --z","default":true}]})",
         " --x --z", false},
        {R"({"type":"check_array","label":"A","id":"c","items":[]})", "", false},
        {R"({"type":"int","label":"I","id":"c","min":10,"max":1})", "1", false},
        {R"({"type":"integer","label":"I","id":"c","default":500})", "100", false},
        {R"({"type":"int","label":"I","id":"c","min":-5,"default":-3})", "-3", false},
        {R"({"type":"float","label":"F","id":"c"})", "0.0", false},
        {R"({"type":"float","label":"F","id":"c","digits":3,"default":0.5})", "0.500", false},
        {R"({"type":"float","label":"F","id":"c","min":1,"max":2,"digits":0})", "1", false},
    };
    for (const DefaultCase& c : cases) {
        Made made(c.component);
        ASSERT_TRUE(made.ok()) << c.component << ": " << made.message();
        EXPECT_EQ(made->ArgumentText(), c.text) << c.component;
        EXPECT_EQ(made->needs_wide_window(), c.wide) << c.component;
    }
}

struct SavedCase {
    const char* component;
    // JSON text, put into an object under "c", the id that the cases share.
    const char* saved;   // the value under the component's id in gui_config.json
    const char* text;    // ArgumentText after RestoreSaved
    const char* stored;  // what StoreSaved writes back, compact JSON
};

TEST(ComponentKinds, RestoreSavedTakesOnlyItsOwnTypeAndStoreSavedWritesIt) {
    const char* text = R"({"type":"text","label":"T","id":"c","default":"d"})";
    const char* combo =
        R"({"type":"combo","label":"C","id":"c","items":[{"label":"a"},{"label":"b"},{"label":"c"}]})";
    const char* radio =
        R"({"type":"radio","label":"R","id":"c","items":[{"label":"a"},{"label":"b"},{"label":"c"}]})";
    const char* check = R"({"type":"check","label":"on","id":"c"})";
    const char* checks = R"({"type":"check_array","label":"A","id":"c","items":[
        {"label":"x"},{"label":"y","default":true},{"label":"z","default":true}]})";
    const char* integer = R"({"type":"int","label":"I","id":"c","default":5})";
    const char* decimal = R"({"type":"float","label":"F","id":"c","default":1.5})";
    // A value of the wrong type leaves the default in place: 7.0 is no int and 3 is no float,
    // while 1e1 is one and shows as 10.0. A combo index past the items is not wrapped as a default
    // would be; 5 leaves the first item. An int is clamped, 1000 to 100. Check arrays are taken
    // entry by entry: from `[true,"x",false,true]` x becomes true, y keeps its default true, z
    // becomes false and the fourth entry is ignored.
    const SavedCase cases[] = {
        {text, R"("saved")", "saved", R"("saved")"},
        {text, "5", "d", R"("d")"},
        {R"({"type":"file","label":"F","id":"c"})", R"("C:\\a b.txt")", "C:\\a b.txt",
         R"("C:\\a b.txt")"},
        {R"({"type":"folder","label":"D","id":"c"})", "true", "", R"("")"},
        {combo, "2", "c", "2"},
        {combo, "5", "a", "0"},
        {combo, "-1", "a", "0"},
        {combo, R"("2")", "a", "0"},
        {radio, "1", "b", "1"},
        {radio, "1.0", "a", "0"},
        {check, "true", "on", "true"},
        {check, R"("true")", "", "false"},
        {check, "1", "", "false"},
        {checks, R"([true,"x",false,true])", "xy", "[true,true,false]"},
        {checks, "[false]", "yz", "[false,true,true]"},
        {checks, "true", "yz", "[false,true,true]"},
        {integer, "7", "7", "7"},
        {integer, "7.0", "5", "5"},
        {integer, "1000", "100", "100"},
        {decimal, "3.0", "3.0", "3.0"},
        {decimal, "3", "1.5", "1.5"},
        {decimal, "1e1", "10.0", "10.0"},
    };
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " saved " + c.saved);
        Made made(c.component);
        ASSERT_TRUE(made.ok()) << made.message();
        rapidjson::Document saved;
        ASSERT_TRUE(ParseJsonText((std::string(R"({"c":)") + c.saved + "}").c_str(), saved).ok);
        made->RestoreSaved(saved);
        EXPECT_EQ(made->ArgumentText(), c.text);
        // Starts as an empty object, so the comparison also shows that nothing but the component's
        // own member is written.
        rapidjson::Document out(rapidjson::kObjectType);
        made->StoreSaved(out, out.GetAllocator());
        EXPECT_EQ(JsonToString(out), std::string(R"({"c":)") + c.stored + "}");
    }
}

// The saved member is taken out (the last member moves into its place) and put back at the
// end; the others are kept, and kinds that save nothing leave the object alone.
TEST(ComponentKinds, StoreSavedPutsTheMemberLast) {
    // The int has the id "x", yet the member "x" stays 0: on a platform outside its list a
    // component does not overwrite what was saved.
    const struct {
        const char* component;
        const char* stored;
    } cases[] = {
        {R"({"type":"check","label":"on","id":"x","default":true})",
         R"({"c":3,"a":1,"b":2,"x":true})"},
        {R"({"type":"static_text","label":"x"})", R"({"x":0,"a":1,"b":2,"c":3})"},
        {R"({"type":"int","label":"x","id":"x","platforms":["nowhere"]})",
         R"({"x":0,"a":1,"b":2,"c":3})"},
    };
    for (const auto& c : cases) {
        Made made(c.component);
        ASSERT_TRUE(made.ok()) << c.component << ": " << made.message();
        rapidjson::Document saved;
        ASSERT_TRUE(ParseJsonText(R"({"x":0,"a":1,"b":2,"c":3})", saved).ok);
        made->StoreSaved(saved, saved.GetAllocator());
        EXPECT_EQ(JsonToString(saved), c.stored) << c.component;
    }
}

TEST(ComponentKinds, ComponentsWithoutIdShareTheIdOfTheirLabel) {
    Made made(R"({"type":"text","label":"abc","default":"v"})");
    ASSERT_TRUE(made.ok()) << made.message();
    // The id depends on the label alone, so relabelling such a component cuts it off from its
    // saved value.
    EXPECT_EQ(made->id(), "_1134309195");
    rapidjson::Document saved;
    ASSERT_TRUE(ParseJsonText(R"({"_1134309195":"from before"})", saved).ok);
    made->RestoreSaved(saved);
    EXPECT_EQ(made->ArgumentText(), "from before");
}

// The error label appears on the first failure, keeps showing with the newer message on the
// next one without a layout change, and goes away on a pass.
TEST(ComponentKinds, RunValidationShowsAndHidesTheErrorLabel) {
    Made made(R"({"type":"text","label":"N","id":"c",
                  "validator":{"not_empty":true,"regex":"^[0-9]+$"}})");
    ASSERT_TRUE(made.ok()) << made.message();
    // The cast is not checked at run time; it holds for the kinds built on an entry, such as
    // "text" here.
    uiEntry* entry = static_cast<EntryComponent&>(*made).entry();
    // The steps share one component, so their order matters: "34" expects no layout change only
    // because "12" has already removed the label. The empty text would fail the regex too, but the
    // message comes from "not_empty".
    const struct {
        const char* text;
        bool passes;
        bool layout_changed;
        const char* error;
    } steps[] = {
        {"", false, true, "Empty string is NOT allowed."},
        {"12a", false, false, "Regex match failed for pattern: ^[0-9]+$"},
        {"12", true, true, ""},
        {"34", true, false, ""},
    };
    EXPECT_FALSE(uiControlVisible(uiControl(made->error_label())));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        uiEntrySetText(entry, step.text);
        // Reset for each step, since RunValidation leaves a true value standing.
        bool layout_changed = false;
        EXPECT_EQ(made->RunValidation(layout_changed), step.passes);
        EXPECT_EQ(layout_changed, step.layout_changed);
        EXPECT_EQ(made->error_text(), step.error);
        // After a pass `error_label()` is null, and uiControlVisible is expected to return 0 for
        // it.
        EXPECT_EQ(uiControlVisible(uiControl(made->error_label())) != 0, !step.passes);
        // Only a label that shows exists: assistive technology would read a hidden one.
        EXPECT_EQ(made->error_label() != nullptr, !step.passes);
    }
    // The flag is only ever set, never cleared.
    bool layout_changed = true;
    // The entry still holds "34", which changes no layout, so the true must be the caller's own.
    // One flag can therefore gather the result of several components.
    EXPECT_TRUE(made->RunValidation(layout_changed));
    EXPECT_TRUE(layout_changed);
}

TEST(ComponentKinds, OnlyComponentsThatShowControlsHaveABoxToShowIn) {
    // An empty "platforms" list matches no platform, so it hides the component just as an unknown
    // name does.
    const struct {
        const char* component;
        bool shown;
    } cases[] = {
        {R"({"type":"text","label":"T"})", true},
        {R"({"type":"static_text","label":"S"})", true},
        {R"({"type":"int","label":"E","platforms":[]})", false},
        {R"({"type":"check","label":"E","platforms":["nowhere"]})", false},
    };
    for (const auto& c : cases) {
        Made made(c.component);
        ASSERT_TRUE(made.ok()) << c.component << ": " << made.message();
        EXPECT_EQ(made->box() != nullptr, c.shown) << c.component;
    }
}

TEST(ComponentKinds, APlainComponentValidatesTheEmptyText) {
    // The validator runs although the component is not for this platform. With no control to read,
    // the text is empty and "not_empty" fails.
    Made made(
        R"({"type":"int","label":"E","platforms":["nowhere"],"validator":{"not_empty":true}})");
    ASSERT_TRUE(made.ok()) << made.message();
    bool layout_changed = false;
    EXPECT_FALSE(made->RunValidation(layout_changed));
    EXPECT_EQ(made->error_text(), "Empty string is NOT allowed.");
    // It shows nothing, not even its error: the message box tells it.
    EXPECT_EQ(made->error_label(), nullptr);
    // No label was added, so the window has nothing to lay out again.
    EXPECT_FALSE(layout_changed);
}

TEST(ComponentKinds, APathPickerKeepsTheFirstDroppedPath) {
    for (const char* kind : {"file", "folder"}) {
        SCOPED_TRACE(kind);
        Made made(std::string(R"({"label":"P","id":"c","default":"typed","type":")") + kind +
                  "\"}");
        ASSERT_TRUE(made.ok()) << made.message();
        auto& picker = static_cast<EntryComponent&>(*made);
        // With a count of 0 the array pointer may be null, so it must not be read; the typed text
        // stays.
        picker.TakeDroppedPaths(0, nullptr);
        EXPECT_EQ(picker.ArgumentText(), "typed");
        const char* const dropped[] = {"C:\\one.txt", "C:\\two", "C:\\three.txt"};
        // A drop replaces the typed text, and the paths after the first are ignored.
        picker.TakeDroppedPaths(3, dropped);
        EXPECT_EQ(picker.ArgumentText(), "C:\\one.txt");
    }
}

}  // namespace

}  // namespace nuvex
