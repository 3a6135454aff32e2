// The controls' state both ways between the kit and what the user sees and clicks, and enabling,
// seen through the probe: the rules every backend follows.
#include <string>
#include <vector>

#include "tests/kit/kit_probe.h"
#include "tests/kit/kit_window.h"

namespace kittest {
namespace {

using kitprobe::Click;
using kitprobe::IsChecked;
using kitprobe::IsEnabled;
using kitprobe::NaturalOf;
using kitprobe::PlaceOf;
using kitprobe::Pump;
using kitprobe::Px;
using kitprobe::Rect;
using kitprobe::TextOf;

// Fixture for tests that need no particular layout. Column stacks the controls from top to bottom
// and shows the box, so a test creates and fills its controls first and reads them through the
// probe afterwards.
class ProbeControlTest : public WindowFixture {
  protected:
    uiBox* Column(std::initializer_list<uiControl*> controls) {
        uiBox* box = uiNewVerticalBox();
        for (uiControl* c : controls) uiBoxAppend(box, c, 0);
        Show(uiControl(box));
        return box;
    }
};

// Each text goes into all four kinds of control and must read back unchanged. A toolkit that takes
// & or _ as the mark of an access key would drop or underline it unless the kit escapes it.
TEST_F(ProbeControlTest, TextsGoInAndComeOutAsGiven) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {{"plain", "Run"},
                 {"ampersand shown, not underlining", "Check & go"},
                 {"underscore shown, not underlining", "_Open_file"},
                 {"non-ASCII", "Größe ✓ 10 × 20"},
                 {"empty", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uiLabel* label = uiNewLabel(c.text);
        uiButton* button = uiNewButton(c.text);
        uiCheckbox* check = uiNewCheckbox(c.text);
        uiEntry* entry = uiNewEntry();
        uiEntrySetText(entry, c.text);
        Column({uiControl(label), uiControl(button), uiControl(check), uiControl(entry)});
        for (uiControl* control :
             {uiControl(label), uiControl(button), uiControl(check), uiControl(entry)})
            EXPECT_EQ(TextOf(control), c.text);
        // The probe above reads what the user sees; these getters read what the program gets back.
        // Escaping done for the screen must not leak into them.
        EXPECT_EQ(Take(uiButtonText(button)), c.text);
        EXPECT_EQ(Take(uiEntryText(entry)), c.text);
    }
}

// A saved value may be longer than a native entry can hold; the entry's text is still all of
// it, and a shorter text set afterwards is the text again.
TEST_F(ProbeControlTest, EntryTextIsNeverCut) {
    // 70000 bytes, a two-byte é and END make 70005 bytes, and the tail shows whether the end
    // survived. The literal is split after \xA9 because a hex escape takes in every hex digit that
    // follows, and the E of END is one.
    const std::string long_text = std::string(70000, 'a') +
                                  "\xC3\xA9"
                                  "END";
    uiEntry* entry = uiNewEntry();
    uiEntrySetText(entry, long_text.c_str());
    Column({uiControl(entry)});
    EXPECT_EQ(Take(uiEntryText(entry)), long_text);
    // Once a short text is set, nothing of the long one may come back from the getter.
    uiEntrySetText(entry, "short");
    EXPECT_EQ(Take(uiEntryText(entry)), "short");
}

TEST_F(ProbeControlTest, ChangedTextsShowAtOnce) {
    uiLabel* label = uiNewLabel("before");
    uiButton* button = uiNewButton("before");
    Column({uiControl(label), uiControl(button)});
    // Taken before the texts change, as the measure for the width check below.
    int width = PlaceOf(uiControl(button)).width;
    uiLabelSetText(label, "after, and longer");
    uiButtonSetText(button, "after, and much longer than before");
    EXPECT_EQ(TextOf(uiControl(label)), "after, and longer");
    EXPECT_EQ(TextOf(uiControl(button)), "after, and much longer than before");
    // The texts were checked before this on purpose, since they must change without the loop
    // running. The new width is read only after pending events, and with them the layout, have
    // been handled.
    Pump();
    EXPECT_GT(PlaceOf(uiControl(button)).width, width);
    uiWindowSetTitle(window_, "Renamed ✓");
    EXPECT_EQ(TextOf(uiControl(window_)), "Renamed ✓");
}

// What OnClicked saw. Several buttons may share one of these, and the count is then the sum over
// all of them.
struct ButtonClicks {
    int count = 0;
    uiButton* sender = nullptr;
};

// The data pointer must be the ButtonClicks given to uiButtonOnClicked, and it has to outlive the
// last click.
void OnClicked(uiButton* sender, void* data) {
    auto* c = static_cast<ButtonClicks*>(data);
    ++c->count;
    c->sender = sender;
}

// Items appended at once are items as any other: after those appended one by one, in order,
// the pick kept, the box as wide as its widest item.
TEST_F(ProbeControlTest, ComboItemsAppendedAtOnce) {
    // The yardstick for the width: it holds only "first" and the widest item, so both boxes can be
    // equally wide only if the items appended at once were measured too.
    uiCombobox* one_by_one = uiNewCombobox();
    uiCombobox* at_once = uiNewCombobox();
    uiComboboxAppend(at_once, "first");
    uiComboboxSetSelected(at_once, 0);
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i) texts.push_back("item " + std::to_string(i));
    // "first" already sits at index 0, so texts[i] becomes item i + 1: this one is item 1235, and
    // texts[4999] is item 5000, the last.
    texts[1234] = "the widest item of the whole list";
    std::vector<const char*> items;
    // These pointers borrow from texts, which must not change until the items have been appended.
    for (const std::string& text : texts) items.push_back(text.c_str());
    uiComboboxAppendItems(at_once, items.data(), static_cast<int>(items.size()));
    uiComboboxAppendItems(at_once, nullptr, 3);  // nothing to append
    uiComboboxAppend(one_by_one, "first");
    uiComboboxAppend(one_by_one, "the widest item of the whole list");
    Column({uiControl(one_by_one), uiControl(at_once)});

    // The pick was made before 5000 items were added behind it, and must still be there.
    EXPECT_EQ(uiComboboxSelected(at_once), 0);
    EXPECT_EQ(TextOf(uiControl(at_once)), "first");
    uiComboboxSetSelected(at_once, 1235);
    EXPECT_EQ(TextOf(uiControl(at_once)), "the widest item of the whole list");
    uiComboboxSetSelected(at_once, 5000);
    EXPECT_EQ(TextOf(uiControl(at_once)), "item 4999");
    uiComboboxSetSelected(at_once, 5001);  // out of range: ignored
    // This also shows that the null array above added nothing: three more items would have put
    // 5001 in range and moved the pick.
    EXPECT_EQ(uiComboboxSelected(at_once), 5000);
    EXPECT_EQ(NaturalOf(uiControl(at_once)).width, NaturalOf(uiControl(one_by_one)).width);
}

// State set by the program is read through the probe, and clicks made as the user are read through
// the kit's getters.
TEST_F(ProbeControlTest, CheckComboRadioAndButtonStateGoesBothWays) {
    uiCheckbox* check = uiNewCheckbox("Check");
    uiCombobox* combo = uiNewCombobox();
    uiRadioButtons* radio = uiNewRadioButtons();
    for (const char* item : {"Fast", "Small", "Balanced"}) {
        uiComboboxAppend(combo, item);
        uiRadioButtonsAppend(radio, item);
    }
    uiButton* button = uiNewButton("Press");
    ButtonClicks clicks;
    uiButtonOnClicked(button, OnClicked, &clicks);
    Column({uiControl(check), uiControl(combo), uiControl(radio), uiControl(button)});

    uiCheckboxSetChecked(check, 1);
    EXPECT_TRUE(IsChecked(uiControl(check)));
    // The box was checked by the program, so the click has to clear it. A click working from a
    // stale state would leave it checked.
    Click(uiControl(check));
    EXPECT_EQ(uiCheckboxChecked(check), 0);
    EXPECT_FALSE(IsChecked(uiControl(check)));

    // Adding items picks none of them: -1 stands for no pick, and the shown text is empty.
    EXPECT_EQ(uiComboboxSelected(combo), -1);
    EXPECT_EQ(TextOf(uiControl(combo)), "");
    uiComboboxSetSelected(combo, 2);
    EXPECT_EQ(TextOf(uiControl(combo)), "Balanced");
    uiComboboxSetSelected(combo, 3);  // out of range: ignored
    // Only -1 clears the pick. Other negative numbers are ignored like those past the end, so 2
    // stays picked.
    uiComboboxSetSelected(combo, -2);
    EXPECT_EQ(uiComboboxSelected(combo), 2);
    uiComboboxSetSelected(combo, -1);
    EXPECT_EQ(uiComboboxSelected(combo), -1);
    EXPECT_EQ(TextOf(uiControl(combo)), "");

    EXPECT_EQ(uiRadioButtonsSelected(radio), -1);
    uiRadioButtonsSetSelected(radio, 1);
    EXPECT_EQ(uiRadioButtonsSelected(radio), 1);
    // The radio buttons follow the combo box's rules: 5 is past the three items and ignored, while
    // -1 clears.
    uiRadioButtonsSetSelected(radio, 5);
    EXPECT_EQ(uiRadioButtonsSelected(radio), 1);
    uiRadioButtonsSetSelected(radio, -1);
    EXPECT_EQ(uiRadioButtonsSelected(radio), -1);

    Click(uiControl(button));
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(clicks.sender, button);
}

// Two states are told apart here: uiControlEnabled gives a control's own flag, and IsEnabled what
// the user meets, which also depends on the containers. The outer box holds the inner box (entry
// and off) and the button.
TEST_F(ProbeControlTest, EachControlKeepsItsOwnEnabledStateUnderItsContainers) {
    uiBox* outer = uiNewVerticalBox();
    uiBox* inner = uiNewHorizontalBox();
    uiEntry* entry = uiNewEntry();
    uiButton* off = uiNewButton("Off");
    uiButton* button = uiNewButton("On");
    ButtonClicks clicks;
    uiButtonOnClicked(button, OnClicked, &clicks);
    uiButtonOnClicked(off, OnClicked, &clicks);
    uiBoxAppend(inner, uiControl(entry), 1);
    uiBoxAppend(inner, uiControl(off), 0);
    uiBoxAppend(outer, uiControl(inner), 0);
    uiBoxAppend(outer, uiControl(button), 0);
    Show(uiControl(outer));
    EXPECT_EQ(uiControlEnabled(uiControl(entry)), 1);  // controls start enabled
    uiControlDisable(uiControl(off));
    EXPECT_FALSE(IsEnabled(uiControl(off)));
    // A click on a disabled button must not reach its handler. Both buttons count into the same
    // clicks, so the count at the end covers this one too.
    Click(uiControl(off));
    EXPECT_EQ(clicks.count, 0);

    // The steps build on each other, so their order matters. Enabling the inner box in the third
    // changes only its own flag; the entry comes back in the fourth, when the window is enabled as
    // well.
    struct Step {
        const char* name;
        uiControl* target;
        bool enable;
        bool entry, off, button;  // IsEnabled afterwards
    } steps[] = {
        {"disable the inner box", uiControl(inner), false, false, false, true},
        {"disable the window", uiControl(window_), false, false, false, false},
        {"enable the inner box inside the disabled window", uiControl(inner), true, false, false,
         false},
        {"enable the window", uiControl(window_), true, true, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        (s.enable ? uiControlEnable : uiControlDisable)(s.target);
        EXPECT_EQ(uiControlEnabled(s.target), s.enable ? 1 : 0);
        EXPECT_EQ(IsEnabled(uiControl(entry)), s.entry);
        EXPECT_EQ(IsEnabled(uiControl(off)), s.off);
        EXPECT_EQ(IsEnabled(uiControl(button)), s.button);
        // The steps touch containers only, so the children's own flags stay as they were: the
        // entry's at 1 and off's at 0. That is why off stays disabled when everything around it is
        // enabled.
        EXPECT_EQ(uiControlEnabled(uiControl(entry)), 1);
        EXPECT_EQ(uiControlEnabled(uiControl(off)), 0);
    }

    // A control put into a disabled container is disabled with it, and freed with it.
    uiControlDisable(uiControl(outer));
    uiCheckbox* late = uiNewCheckbox("Late");
    uiBoxAppend(outer, uiControl(late), 0);
    EXPECT_FALSE(IsEnabled(uiControl(late)));
    // Its own flag is still 1, so enabling the outer box is enough to make it usable.
    EXPECT_EQ(uiControlEnabled(uiControl(late)), 1);
    uiControlRedraw(uiControl(window_));
    uiControlEnable(uiControl(outer));
    EXPECT_TRUE(IsEnabled(uiControl(late)));
    Click(uiControl(button));
    EXPECT_EQ(clicks.count, 1);
}

// Calls without a result must simply return, and the getters must give 0, a null parent or an
// empty text.
TEST_F(ProbeControlTest, NullControlsAreIgnored) {
    uiControlShow(nullptr);
    uiControlDisable(nullptr);
    uiControlRedraw(nullptr);
    uiBoxAppend(nullptr, nullptr, 0);
    uiControlDestroy(nullptr);
    EXPECT_EQ(uiControlVisible(nullptr), 0);
    EXPECT_EQ(uiControlEnabled(nullptr), 0);
    EXPECT_EQ(uiControlHandle(nullptr), 0u);
    EXPECT_EQ(uiControlParent(nullptr), nullptr);
    EXPECT_EQ(Take(uiEntryText(nullptr)), "");
    EXPECT_EQ(Take(uiSpinboxValueText(nullptr)), "");
    EXPECT_EQ(uiCheckboxChecked(nullptr), 0);
}

}  // namespace
}  // namespace kittest
