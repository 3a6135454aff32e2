// The rules of kit/ui.h that the front applies for every backend, checked over a fake backend:
// null and wrong handles, index ranges, what containers take, clamped numbers, the event
// handlers, menus, the loop, and failures that must not escape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "kit/core/loop_state.h"
#include "kit/front/backend.h"
#include "kit/ui.h"
#include "tests/kit/front/fake_backend.h"

namespace kit {
namespace {

using fake::Fake;
using fake::FakeBox;
using fake::FakeButton;
using fake::FakeChoice;
using fake::FakeControl;
using fake::FakeEntry;
using fake::FakeGrid;
using fake::FakeLabel;
using fake::FakeProgressBar;
using fake::FakeScroll;
using fake::FakeSpinbox;
using fake::FakeTextView;
using fake::FakeWindow;

// Every test begins with default answers and empty logs, so a flag such as throw_on_new set by one
// test does not reach the next.
class FrontTest : public ::testing::Test {
  protected:
    void SetUp() override { fake::Reset(); }
};

// Takes a text the kit returned, releasing it.
std::string Taken(char* text) {
    // The copy has to be made before the text is released. Null turns into "(null)", both because
    // std::string cannot be built from a null pointer and because a missing text must not pass for
    // an empty one.
    std::string out = text ? text : "(null)";
    uiFreeText(text);
    return out;
}

// Most calls here have no result to compare: they pass by returning. The getters must give a value
// the caller can use without a check.
TEST_F(FrontTest, NullHandlesAreIgnoredAndGettersGiveTheirEmptyAnswer) {
    uiControlDestroy(nullptr);
    uiControlShow(nullptr);
    uiControlHide(nullptr);
    uiControlEnable(nullptr);
    uiControlDisable(nullptr);
    uiControlSetTooltip(nullptr, "tip");
    uiControlRedraw(nullptr);
    uiControlSetAccessibleDescription(nullptr, "d");
    EXPECT_EQ(uiControlHandle(nullptr), 0u);
    EXPECT_EQ(uiControlParent(nullptr), nullptr);
    EXPECT_EQ(uiControlToplevel(nullptr), 0);
    EXPECT_EQ(uiControlVisible(nullptr), 0);
    EXPECT_EQ(uiControlEnabled(nullptr), 0);
    uiWindowSetTitle(nullptr, "t");
    uiWindowSetChild(nullptr, nullptr);
    uiWindowSetMargined(nullptr, 1);
    uiWindowSetContentSize(nullptr, 1, 1);
    uiWindowOnClosing(nullptr, nullptr, nullptr);
    uiWindowSetDefaultButton(nullptr, nullptr);
    // Preset to 7 so that the zeros below prove the function writes its outputs even when there is
    // no window.
    int width = 7, height = 7;
    uiWindowContentSize(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // The outputs may be null as well, together or with a null window.
    uiWindowContentSize(nullptr, nullptr, nullptr);
    uiBoxAppend(nullptr, nullptr, 1);
    uiBoxSetSpacing(nullptr, 1);
    uiGridAppend(nullptr, nullptr, 0, 0, 1, 1, 0, uiAlignFill, 0, uiAlignFill);
    uiGridSetSpacing(nullptr, 1, 1);
    uiScrollViewSetChild(nullptr, nullptr);
    uiComboboxAppendItems(nullptr, nullptr, 1);
    uiLabelSetText(nullptr, "x");
    uiLabelSetTextColor(nullptr, 1, 0, 0);
    uiLabelSetFor(nullptr, nullptr);
    uiLabelSetDescribes(nullptr, nullptr);
    // An empty text and not a null one; for null, Taken would give "(null)".
    EXPECT_EQ(Taken(uiEntryText(nullptr)), "");
    uiEntrySetText(nullptr, "x");
    uiEntrySetPlaceholder(nullptr, "x");
    uiEntrySetAcceptDrops(nullptr, 1);
    uiEntryOnFilesDropped(nullptr, nullptr, nullptr);
    EXPECT_EQ(Taken(uiButtonText(nullptr)), "");
    uiButtonSetText(nullptr, "x");
    uiButtonOnClicked(nullptr, nullptr, nullptr);
    uiButtonSetMinSize(nullptr, 1, 1);
    EXPECT_EQ(uiCheckboxChecked(nullptr), 0);
    uiCheckboxSetChecked(nullptr, 1);
    uiComboboxAppend(nullptr, "x");
    // -1 says that nothing is selected; 0 would name the first item.
    EXPECT_EQ(uiComboboxSelected(nullptr), -1);
    uiComboboxSetSelected(nullptr, 0);
    uiRadioButtonsAppend(nullptr, "x");
    EXPECT_EQ(uiRadioButtonsSelected(nullptr), -1);
    uiRadioButtonsSetSelected(nullptr, 0);
    EXPECT_EQ(uiSpinboxValue(nullptr), 0);
    EXPECT_EQ(uiSpinboxValueDouble(nullptr), 0.0);
    uiSpinboxSetValue(nullptr, 1);
    uiSpinboxSetValueDouble(nullptr, 1.0);
    EXPECT_EQ(Taken(uiSpinboxValueText(nullptr)), "");
    // Without a menu there is no item to hand out, and the null that comes back may be passed on
    // to the item functions, as the next lines do.
    EXPECT_EQ(uiMenuAppendItem(nullptr, "x"), nullptr);
    EXPECT_EQ(uiMenuAppendCheckItem(nullptr, "x"), nullptr);
    EXPECT_EQ(uiMenuAppendQuitItem(nullptr), nullptr);
    uiMenuItemOnClicked(nullptr, nullptr, nullptr);
    EXPECT_EQ(uiMenuItemChecked(nullptr), 0);
    uiFreeText(nullptr);
    uiFreeInitError(nullptr);
}

TEST_F(FrontTest, NullTextsReachTheBackendAsEmptyOnes) {
    uiButton* b = uiNewButton(nullptr);
    EXPECT_EQ(Taken(uiButtonText(b)), "");
    uiButtonSetText(b, "Run");
    EXPECT_EQ(Taken(uiButtonText(b)), "Run");
    uiButtonSetText(b, nullptr);
    // Reads the fake's own field, so this checks what the backend was given and not what the
    // getter makes of it.
    EXPECT_EQ(Fake<FakeButton>(b)->text, "");
    uiControlSetTooltip(uiControl(b), "tip");
    // The C interface has no getter for the tooltip, so the test goes to the Node. The cast runs
    // through void* because the handle type is unrelated to Node as far as the compiler knows.
    EXPECT_EQ(static_cast<Node*>(static_cast<void*>(b))->tooltip(), "tip");
    uiControlSetTooltip(uiControl(b), nullptr);
    EXPECT_EQ(static_cast<Node*>(static_cast<void*>(b))->tooltip(), "");
    uiWindow* w = uiNewWindow(nullptr, 10, 10, 0);
    EXPECT_EQ(Fake<FakeWindow>(w)->title, "");
    uiControlDestroy(uiControl(b));
    uiControlDestroy(uiControl(w));
}

// Two valid links are made, then three that must be refused; the lists in the fakes show that only
// the valid ones reached the backend.
TEST_F(FrontTest, ALabelNamesOrExplainsAnotherControlOnly) {
    uiLabel* caption = uiNewLabel("Name");
    uiLabel* error = uiNewLabel("Required");
    uiEntry* field = uiNewEntry();
    Node* field_node = static_cast<Node*>(static_cast<void*>(field));
    uiLabelSetFor(caption, uiControl(field));
    uiLabelSetDescribes(error, uiControl(field));
    // Refused in turn: a label that would name itself, a null control, and an entry passed where a
    // label is expected.
    uiLabelSetFor(caption, uiControl(caption));
    uiLabelSetFor(caption, nullptr);
    uiLabelSetDescribes(reinterpret_cast<uiLabel*>(field), uiControl(caption));
    EXPECT_EQ(Fake<FakeLabel>(caption)->names, std::vector<Node*>{field_node});
    EXPECT_TRUE(Fake<FakeLabel>(caption)->describes.empty());
    EXPECT_EQ(Fake<FakeLabel>(error)->describes, std::vector<Node*>{field_node});
    // A description reaches the backend when it changes; NULL clears it.
    uiControlSetAccessibleDescription(uiControl(field), "Browse for the input");
    // The same text again is no change. Of the three calls only the first and the clearing one
    // count, which gives the 2 expected below.
    uiControlSetAccessibleDescription(uiControl(field), "Browse for the input");
    EXPECT_EQ(field_node->description(), "Browse for the input");
    uiControlSetAccessibleDescription(uiControl(field), nullptr);
    EXPECT_EQ(field_node->description(), "");
    EXPECT_EQ(Fake<FakeControl>(field)->description_changes, 2);
    for (void* c :
         {static_cast<void*>(caption), static_cast<void*>(error), static_cast<void*>(field)})
        uiControlDestroy(static_cast<uiControl*>(c));
}

// The casts make handles whose static type is wrong. The front has to look at the object behind
// the handle, and on a mismatch setters do nothing while getters answer as they do for null.
TEST_F(FrontTest, AHandleOfAnotherKindIsIgnored) {
    uiBox* box = uiNewVerticalBox();
    uiButton* button = uiNewButton("b");
    uiButtonSetText(reinterpret_cast<uiButton*>(box), "x");
    EXPECT_EQ(Taken(uiButtonText(reinterpret_cast<uiButton*>(box))), "");
    EXPECT_EQ(uiCheckboxChecked(reinterpret_cast<uiCheckbox*>(button)), 0);
    EXPECT_EQ(uiComboboxSelected(reinterpret_cast<uiCombobox*>(button)), -1);
    // The button must not gain a parent, since a box cannot act as a window; the next append tries
    // the same with a button in the place of a box.
    uiWindowSetChild(reinterpret_cast<uiWindow*>(box), uiControl(button));
    EXPECT_EQ(uiControlParent(uiControl(button)), nullptr);
    uiBoxAppend(reinterpret_cast<uiBox*>(button), uiControl(box), 0);
    EXPECT_EQ(uiControlParent(uiControl(box)), nullptr);
    uiControlDestroy(uiControl(box));
    uiControlDestroy(uiControl(button));
}

TEST_F(FrontTest, APickOutsideTheListChangesNothing) {
    struct Case {
        int index;
        int picked;
    };
    // The rows build on each other: each starts from the pick the row before it left. With three
    // items, -1 to 2 are accepted. So 3 leaves the 2 in place, -2 leaves the -1, and 100 leaves
    // the 0; moving a row changes what is expected.
    const Case cases[] = {{1, 1}, {2, 2}, {3, 2}, {-1, -1}, {-2, -1}, {0, 0}, {100, 0}};
    uiCombobox* combo = uiNewCombobox();
    uiRadioButtons* radio = uiNewRadioButtons();
    for (const char* item : {"a", "b", "c"}) {
        uiComboboxAppend(combo, item);
        uiRadioButtonsAppend(radio, item);
    }
    // Both kinds of control get the same picks, as the same rule must hold for the two sets of C
    // functions.
    for (const Case& c : cases) {
        uiComboboxSetSelected(combo, c.index);
        uiRadioButtonsSetSelected(radio, c.index);
        EXPECT_EQ(uiComboboxSelected(combo), c.picked) << c.index;
        EXPECT_EQ(uiRadioButtonsSelected(radio), c.picked) << c.index;
    }
    EXPECT_EQ(Fake<FakeChoice>(combo)->items, (std::vector<std::string>{"a", "b", "c"}));
    uiControlDestroy(uiControl(combo));
    uiControlDestroy(uiControl(radio));
}

TEST_F(FrontTest, ControlsStartShownAndEnabledWindowsHidden) {
    uiWindow* w = uiNewWindow("w", 1, 1, 0);
    uiLabel* l = uiNewLabel("l");
    // A window is hidden until it is shown, so that it can be filled first; a label is visible
    // from the start even without a parent.
    EXPECT_EQ(uiControlVisible(uiControl(w)), 0);
    EXPECT_EQ(uiControlVisible(uiControl(l)), 1);
    EXPECT_EQ(uiControlEnabled(uiControl(l)), 1);
    EXPECT_EQ(uiControlToplevel(uiControl(w)), 1);
    EXPECT_EQ(uiControlToplevel(uiControl(l)), 0);
    EXPECT_NE(uiControlHandle(uiControl(l)), 0u);
    // A control hears of a change only; a window of every call.
    uiControlShow(uiControl(l));
    uiControlHide(uiControl(l));
    uiControlHide(uiControl(l));
    // The label was shown already, so the Show changed nothing, and of the two Hides only the
    // first did: one change in all.
    EXPECT_EQ(Fake<FakeControl>(l)->shown_changes, 1);
    EXPECT_EQ(uiControlVisible(uiControl(l)), 0);
    uiControlShow(uiControl(w));
    uiControlShow(uiControl(w));
    // The second Show of a visible window is passed on too, so the count is 2 where a label's
    // would be 1.
    EXPECT_EQ(Fake<FakeControl>(w)->shown_changes, 2);
    uiControlDisable(uiControl(l));
    EXPECT_EQ(uiControlEnabled(uiControl(l)), 0);
    uiControlEnable(uiControl(l));
    EXPECT_EQ(uiControlEnabled(uiControl(l)), 1);
    uiControlRedraw(uiControl(l));
    EXPECT_EQ(Fake<FakeControl>(l)->redraws, 1);
    uiControlDestroy(uiControl(w));
    uiControlDestroy(uiControl(l));
}

// Appending a control that already has a parent moves it: the old container hears of the removal
// and the new one becomes the parent.
TEST_F(FrontTest, AContainerTakesAControlOutOfItsOldOne) {
    uiBox* first = uiNewVerticalBox();
    uiBox* second = uiNewHorizontalBox();
    uiLabel* a = uiNewLabel("a");
    uiLabel* b = uiNewLabel("b");
    uiBoxAppend(first, uiControl(a), 1);
    uiBoxAppend(first, uiControl(b), 0);
    EXPECT_EQ(uiControlParent(uiControl(b)), uiControl(first));
    uiBoxAppend(second, uiControl(a), 0);
    EXPECT_EQ(uiControlParent(uiControl(a)), uiControl(second));
    // The label was the first child of its old box, hence index 0.
    EXPECT_EQ(Fake<FakeBox>(first)->removed, std::vector<size_t>{0});
    // The flag comes from the second append; the 1 given for the first box does not travel with
    // the label.
    EXPECT_EQ(Fake<FakeBox>(second)->stretchy, std::vector<bool>{false});
    // Destroying a control in a container takes it out first.
    uiControlDestroy(uiControl(b));
    // With its neighbour gone the remaining label had moved up from index 1 to 0, so the second
    // removal is also at 0.
    EXPECT_EQ(Fake<FakeBox>(first)->removed, (std::vector<size_t>{0, 0}));
    EXPECT_TRUE(static_cast<Node*>(static_cast<void*>(first))->children().empty());
    uiControlDestroy(uiControl(first));
    uiControlDestroy(uiControl(second));
}

// Taking a container from above would close a circle of parents, and destroying or walking such a
// tree would not end. Each refused append must leave both the parents and the backend untouched.
TEST_F(FrontTest, NoContainerTakesAWindowItselfOrAContainerAboveIt) {
    uiWindow* w = uiNewWindow("w", 1, 1, 0);
    uiBox* outer = uiNewVerticalBox();
    uiBox* inner = uiNewVerticalBox();
    uiBoxAppend(outer, uiControl(inner), 0);
    uiBoxAppend(inner, uiControl(outer), 0);
    uiBoxAppend(inner, uiControl(inner), 0);
    uiBoxAppend(inner, uiControl(w), 0);
    uiBoxAppend(inner, nullptr, 0);
    // The handle is a box and not a grid, so the call is refused for its kind alone, and outer
    // would not be allowed in any case.
    uiGridAppend(reinterpret_cast<uiGrid*>(inner), uiControl(outer), 0, 0, 1, 1, 0, uiAlignFill, 0,
                 uiAlignFill);
    EXPECT_EQ(uiControlParent(uiControl(outer)), nullptr);
    EXPECT_EQ(uiControlParent(uiControl(w)), nullptr);
    // Had one of the appends reached the backend, its flag would stand here.
    EXPECT_TRUE(Fake<FakeBox>(inner)->stretchy.empty());
    uiControlDestroy(uiControl(w));
    // Destroys inner as well, since outer holds it; a separate destroy of inner would use a freed
    // control.
    uiControlDestroy(uiControl(outer));
}

TEST_F(FrontTest, DestroyingAContainerDestroysWhatItHolds) {
    // The count covers the whole test program, so the test compares differences and not totals.
    int before = FakeControl::live;
    uiWindow* w = uiNewWindow("w", 1, 1, 0);
    uiBox* box = uiNewVerticalBox();
    uiGrid* grid = uiNewGrid();
    uiBoxAppend(box, uiControl(grid), 0);
    uiGridAppend(grid, uiControl(uiNewLabel("x")), 0, 0, 1, 1, 0, uiAlignFill, 0, uiAlignFill);
    uiWindowSetChild(w, uiControl(box));
    // The four are the window, the box, the grid and the label, which nothing but the grid refers
    // to.
    EXPECT_EQ(FakeControl::live, before + 4);
    // One call on the window has to bring down the whole chain, from the box through the grid to
    // the label.
    uiControlDestroy(uiControl(w));
    EXPECT_EQ(FakeControl::live, before);
}

// A replaced child is detached and stays alive, unlike in a scroll view, so the caller still owns
// it and has to destroy it.
TEST_F(FrontTest, AWindowHoldsOneChildAndNeverAWindow) {
    uiWindow* w = uiNewWindow("w", 1, 1, 0);
    uiWindow* other = uiNewWindow("o", 1, 1, 0);
    uiLabel* a = uiNewLabel("a");
    uiLabel* b = uiNewLabel("b");
    uiWindowSetChild(w, uiControl(a));
    EXPECT_EQ(uiControlParent(uiControl(a)), uiControl(w));
    uiWindowSetChild(w, uiControl(b));
    EXPECT_EQ(uiControlParent(uiControl(a)), nullptr);
    EXPECT_EQ(uiControlParent(uiControl(b)), uiControl(w));
    uiWindowSetChild(w, uiControl(other));
    // Passing a window empties the place: the old child is let go and the window is not taken in.
    EXPECT_EQ(uiControlParent(uiControl(b)), nullptr);
    EXPECT_EQ(uiControlParent(uiControl(other)), nullptr);
    // The label can go back in because being replaced did not destroy it.
    uiWindowSetChild(w, uiControl(a));
    uiWindowSetChild(w, nullptr);
    EXPECT_EQ(uiControlParent(uiControl(a)), nullptr);
    // One for each uiWindowSetChild on this window: the first label, the second, the refused
    // window, the first label again, and null. The refused window counts because it removed a
    // child.
    EXPECT_EQ(Fake<FakeWindow>(w)->content_changes, 5);
    uiWindowSetMargined(w, 1);
    // The argument is a yes or no, not a size: 1 gives a margin of 10. The content is told, as its
    // room has changed.
    EXPECT_EQ(Fake<FakeWindow>(w)->margin(), 10);
    EXPECT_EQ(Fake<FakeWindow>(w)->content_changes, 6);
    // By now the window holds nothing, so each of the four is destroyed on its own and none twice.
    for (void* c : {static_cast<void*>(w), static_cast<void*>(other), static_cast<void*>(a),
                    static_cast<void*>(b)})
        uiControlDestroy(static_cast<uiControl*>(c));
}

// The view owns its child: setting another or null destroys the old one, so a handle to a replaced
// child must not be used again.
TEST_F(FrontTest, AScrollViewHoldsOneChildAndDestroysTheOneItReplaces) {
    int before = FakeControl::live;
    uiScrollView* view = uiNewScrollView();
    uiWindow* w = uiNewWindow("w", 1, 1, 0);
    uiBox* first = uiNewVerticalBox();
    uiBox* second = uiNewVerticalBox();
    uiScrollViewSetChild(view, uiControl(first));
    EXPECT_EQ(uiControlParent(uiControl(first)), uiControl(view));
    // Setting the current child again has to be caught before the old child is destroyed, or the
    // view would be left holding a freed control.
    uiScrollViewSetChild(view, uiControl(first));  // the same child: nothing
    uiScrollViewSetChild(view, uiControl(w));      // no window goes in
    uiScrollViewSetChild(view, uiControl(view));
    // Only the first call changed anything. The other three were refused before the old child was
    // touched, unlike in a window, where a refused child still empties the place.
    EXPECT_EQ(Fake<FakeScroll>(view)->child_changes, 1);
    // The view, the window and both boxes are alive; the second box has no parent yet.
    EXPECT_EQ(FakeControl::live, before + 4);
    uiScrollViewSetChild(view, uiControl(second));
    EXPECT_EQ(FakeControl::live, before + 3);  // first is gone
    EXPECT_EQ(uiControlParent(uiControl(second)), uiControl(view));
    uiScrollViewSetChild(view, nullptr);
    // Null destroys the second box too, which leaves the view and the window.
    EXPECT_EQ(FakeControl::live, before + 2);
    // Counts the first box, its replacement and the null.
    EXPECT_EQ(Fake<FakeScroll>(view)->child_changes, 3);
    uiControlDestroy(uiControl(view));
    uiControlDestroy(uiControl(w));
}

TEST_F(FrontTest, ItemsAppendedAtOnceArriveInOneCallWithNullAsEmpty) {
    uiCombobox* combo = uiNewCombobox();
    uiComboboxAppend(combo, "a");
    // The null in the middle must become an empty item and not be skipped, or the items after it
    // would move to other indexes.
    const char* texts[] = {"b", nullptr, "d"};
    uiComboboxAppendItems(combo, texts, 3);
    // A count of 0 and a null array are both dropped by the front, so the backend sees one bulk
    // append.
    uiComboboxAppendItems(combo, texts, 0);
    uiComboboxAppendItems(combo, nullptr, 3);
    EXPECT_EQ(Fake<FakeChoice>(combo)->items, (std::vector<std::string>{"a", "b", "", "d"}));
    EXPECT_EQ(Fake<FakeChoice>(combo)->bulk_appends, 1);
    // The last valid index of four items: the single one and the three that came in bulk, which
    // the range check has to count as well.
    uiComboboxSetSelected(combo, 3);
    EXPECT_EQ(uiComboboxSelected(combo), 3);
    uiControlDestroy(uiControl(combo));
}

// Raised to the smallest usable value and not refused: 0 for gaps, positions and sizes, 1 for
// spans.
TEST_F(FrontTest, NumbersTheLayoutCannotUseAreRaised) {
    uiBox* box = uiNewVerticalBox();
    uiBoxSetSpacing(box, -5);
    EXPECT_EQ(Fake<FakeBox>(box)->spacing, 0);
    uiGrid* grid = uiNewGrid();
    uiGridSetSpacing(grid, -1, 4);
    EXPECT_EQ(Fake<FakeGrid>(grid)->hgap, 0);
    EXPECT_EQ(Fake<FakeGrid>(grid)->vgap, 4);
    // Of the four numbers, the column -2 becomes 0, the row 3 stays, and the spans 0 and -1 both
    // become 1. The label is still placed, and the grid then owns it.
    uiGridAppend(grid, uiControl(uiNewLabel("x")), -2, 3, 0, -1, 1, uiAlignEnd, 0, uiAlignCenter);
    ASSERT_EQ(Fake<FakeGrid>(grid)->cells.size(), 1u);
    const GridCell& cell = Fake<FakeGrid>(grid)->cells[0];
    EXPECT_EQ(cell.left, 0);
    EXPECT_EQ(cell.top, 3);
    EXPECT_EQ(cell.xspan, 1);
    EXPECT_EQ(cell.yspan, 1);
    // The two expand flags and alignments differ, so a mix-up between horizontal and vertical
    // would show.
    EXPECT_TRUE(cell.hexpand);
    EXPECT_FALSE(cell.vexpand);
    EXPECT_EQ(cell.halign, uiAlignEnd);
    EXPECT_EQ(cell.valign, uiAlignCenter);
    uiButton* button = uiNewButton("b");
    // Width and height are raised separately: -3 becomes 0 while 20 stays.
    uiButtonSetMinSize(button, -3, 20);
    EXPECT_EQ(Fake<FakeButton>(button)->min_width, 0);
    EXPECT_EQ(Fake<FakeButton>(button)->min_height, 20);
    uiControlDestroy(uiControl(box));
    uiControlDestroy(uiControl(grid));
    uiControlDestroy(uiControl(button));
}

TEST_F(FrontTest, TheSpinboxNumberIsTheKitsAndItsFieldShowsIt) {
    // The range is -10 to 10 with one decimal, a step of 0.5 and no wrapping.
    uiSpinbox* s = uiNewSpinboxDoubleEx(-10.0, 10.0, 1, 0.5, 0);
    uiSpinboxSetValueDouble(s, -2.75);
    // The number keeps both decimals although the field shows one: precision limits the text, not
    // the value.
    EXPECT_DOUBLE_EQ(uiSpinboxValueDouble(s), -2.75);
    // Cut towards zero; rounding down would give -3.
    EXPECT_EQ(uiSpinboxValue(s), -2);
    // Compared with the field itself, so the test does not depend on how -2.75 is rounded for
    // display.
    EXPECT_EQ(Taken(uiSpinboxValueText(s)), Fake<FakeSpinbox>(s)->field);
    uiSpinboxSetValue(s, 99);
    // 99 is above the range and becomes the maximum; the precision of 1 then makes the text
    // "10.0".
    EXPECT_EQ(uiSpinboxValue(s), 10);
    EXPECT_EQ(Taken(uiSpinboxValueText(s)), "10.0");
    uiControlDestroy(uiControl(s));
}

TEST_F(FrontTest, HandlersHearTheirControlsEvents) {
    // Collects what the handlers report. They are plain function pointers that capture nothing, so
    // the object's address travels as the data argument.
    struct Heard {
        void* sender = nullptr;
        std::vector<std::string> names;
        int count = -1;
        bool terminated = false;
    } heard;
    uiButton* b = uiNewButton("b");
    // Must be harmless, because a user can click a button before a handler is set.
    Fake<FakeButton>(b)->Click();  // no handler yet
    uiButtonOnClicked(
        b, [](uiButton* sender, void* data) { static_cast<Heard*>(data)->sender = sender; },
        &heard);
    Fake<FakeButton>(b)->Click();
    // The sender has to be the very handle that uiNewButton gave, so that one handler can serve
    // several buttons.
    EXPECT_EQ(heard.sender, b);

    uiEntry* e = uiNewEntry();
    uiEntryOnFilesDropped(
        e,
        [](uiEntry* sender, int count, const char* const* names, void* data) {
            auto* h = static_cast<Heard*>(data);
            h->sender = sender;
            h->count = count;
            for (int i = 0; i < count; ++i) h->names.push_back(names[i]);
            // The entry after the last name must be null, so a handler may walk the names without
            // the count; with two names that is names[2].
            h->terminated = names[count] == nullptr;
        },
        &heard);
    Fake<FakeEntry>(e)->Dropped({"/a b", "/c"});
    EXPECT_EQ(heard.sender, e);
    EXPECT_EQ(heard.count, 2);
    EXPECT_EQ(heard.names, (std::vector<std::string>{"/a b", "/c"}));
    EXPECT_TRUE(heard.terminated);
    uiControlDestroy(uiControl(b));
    uiControlDestroy(uiControl(e));
}

// The handler's answer decides: 0 keeps the window and anything it returns as 1 here destroys it.
TEST_F(FrontTest, ClosingDestroysTheWindowOnlyWhenTheHandlerAllows) {
    int before = FakeControl::live;
    uiWindow* w = uiNewWindow("w", 1, 1, 0);
    Fake<FakeWindow>(w)->Closing();  // without a handler the window stays
    int answer = 0;
    uiWindowOnClosing(
        w, [](uiWindow*, void* data) { return *static_cast<int*>(data); }, &answer);
    Fake<FakeWindow>(w)->Closing();
    // The window is still there after two refused closings, one without a handler and one answered
    // with 0.
    EXPECT_EQ(FakeControl::live, before + 1);
    answer = 1;
    // Destroys the window, so its handle must not be used after this; that is why no
    // uiControlDestroy follows.
    Fake<FakeWindow>(w)->Closing();
    EXPECT_EQ(FakeControl::live, before);
}

// The window keeps a pointer to its default button, and the button carries the look. Both must
// change together, and the pointer must not outlive the button.
TEST_F(FrontTest, OnlyAButtonBecomesTheDefaultButtonAndADestroyedOneIsForgotten) {
    uiWindow* w = uiNewWindow("w", 1, 1, 0);
    uiWindow* other = uiNewWindow("o", 1, 1, 0);
    uiButton* b = uiNewButton("b");
    uiButton* c = uiNewButton("c");
    uiWindowSetDefaultButton(w, b);
    EXPECT_EQ(Fake<FakeWindow>(w)->default_button(), Fake<FakeButton>(b));
    EXPECT_TRUE(Fake<FakeButton>(b)->looks_default);
    uiWindowSetDefaultButton(w, c);
    // The old button loses the look when another takes over, so a window has one default button at
    // a time.
    EXPECT_FALSE(Fake<FakeButton>(b)->looks_default);
    EXPECT_TRUE(Fake<FakeButton>(c)->looks_default);
    // A handle that is no button acts like null: it clears the default instead of leaving the
    // previous button in place.
    uiWindowSetDefaultButton(w, reinterpret_cast<uiButton*>(other));
    EXPECT_EQ(Fake<FakeWindow>(w)->default_button(), nullptr);
    EXPECT_FALSE(Fake<FakeButton>(c)->looks_default);
    uiWindowSetDefaultButton(other, b);
    // The button is destroyed while it is the default of the other window, which must drop its
    // pointer before the memory is gone.
    uiControlDestroy(uiControl(b));
    EXPECT_EQ(Fake<FakeWindow>(other)->default_button(), nullptr);
    uiControlDestroy(uiControl(w));
    uiControlDestroy(uiControl(other));
    uiControlDestroy(uiControl(c));
}

// The fake throws std::bad_alloc for each of these. Callers of the C interface cannot catch it, so
// it has to end as a null handle.
TEST_F(FrontTest, ConstructorsThatFailGiveNull) {
    fake::State().throw_on_new = true;
    EXPECT_EQ(uiNewWindow("w", 1, 1, 0), nullptr);
    EXPECT_EQ(uiNewVerticalBox(), nullptr);
    EXPECT_EQ(uiNewGrid(), nullptr);
    EXPECT_EQ(uiNewButton("b"), nullptr);
    EXPECT_EQ(uiNewSpinboxDoubleEx(0, 1, 0, 1, 0), nullptr);
}

TEST_F(FrontTest, DialogsGetTheRequestWithoutNullsAndEmptyMeansCancelled) {
    // A null pattern in the middle is left out and does not end the list: of three entries, two
    // arrive.
    const char* patterns[] = {"*.png", nullptr, "*.jpg"};
    uiFileDialogParamsFilter filters[] = {{"Images", 3, patterns}, {nullptr, 0, nullptr}};
    uiFileDialogParams params = {nullptr, "a.png", 2, filters};
    // The dialog answer is still empty here, which stands for a cancelled dialog and gives NULL
    // instead of an empty path.
    EXPECT_EQ(uiOpenFileWithParams(nullptr, &params), nullptr);
    // A reference into the shared record, which the next dialog overwrites, so the checks on it
    // come before that dialog.
    const FileRequest& asked = fake::State().last_request;
    EXPECT_FALSE(asked.folders);
    EXPECT_EQ(asked.folder, "");
    EXPECT_EQ(asked.name, "a.png");
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[0].name, "Images");
    EXPECT_EQ(asked.filters[0].patterns, (std::vector<std::string>{"*.png", "*.jpg"}));
    EXPECT_EQ(asked.filters[1].name, "");
    fake::State().dialog_answer = "/home/u/pics";
    EXPECT_EQ(Taken(uiOpenFolderWithParams(nullptr, &params)), "/home/u/pics");
    EXPECT_TRUE(fake::State().last_request.folders);
    // The same parameters are passed again, but filters make no sense for folders and are not
    // handed on.
    EXPECT_TRUE(fake::State().last_request.filters.empty());
    // The parameters are optional; without them the request is an empty one.
    EXPECT_EQ(Taken(uiOpenFileWithParams(nullptr, nullptr)), "/home/u/pics");
    uiMsgBox(nullptr, nullptr, "all done");
    uiMsgBoxError(nullptr, "Oops", nullptr);
    // Nothing stands between the bars where the title or the text was null.
    EXPECT_EQ(fake::State().messages, (std::vector<std::string>{"info||all done", "error|Oops|"}));
}

// A check item has two steps, flipping the mark and running the handler. MenuChosen does both,
// while ToggleMenuCheck and RunMenuItem do one each.
TEST_F(FrontTest, ACheckItemChangesItsMarkBeforeItsHandlerHears) {
    uiMenu* menu = uiNewMenu("File");
    uiMenuItem* check = uiMenuAppendCheckItem(menu, "Wrap");
    uiMenuItem* plain = uiMenuAppendItem(menu, "Open");
    struct Heard {
        int checked = -1;
        uiWindow* window = nullptr;
        int calls = 0;
    } heard;
    auto handler = [](uiMenuItem* sender, uiWindow* window, void* data) {
        auto* h = static_cast<Heard*>(data);
        // Reads the mark from inside the handler, which proves that it was flipped before the
        // call.
        h->checked = uiMenuItemChecked(sender);
        h->window = window;
        ++h->calls;
    };
    uiMenuItemOnClicked(check, handler, &heard);
    uiMenuItemOnClicked(plain, handler, &heard);
    uiWindow* w = uiNewWindow("w", 1, 1, 1);
    // The handle is the address of the MenuItem, so the test can play the backend and report the
    // choice itself.
    auto* item = reinterpret_cast<MenuItem*>(check);
    MenuChosen(*item, static_cast<Node*>(static_cast<void*>(w)));
    EXPECT_EQ(heard.checked, 1);
    EXPECT_EQ(heard.window, w);
    EXPECT_EQ(fake::State().checks_shown, std::vector<int>{item->id});
    // A choice may come without a window. The handler still runs, gets null for it, and the mark
    // flips back to 0.
    MenuChosen(*item, nullptr);
    EXPECT_EQ(uiMenuItemChecked(check), 0);
    EXPECT_EQ(heard.window, nullptr);
    MenuChosen(*reinterpret_cast<MenuItem*>(plain), nullptr);
    // Two calls from the check item and one from the plain item, which share the handler and its
    // data.
    EXPECT_EQ(heard.calls, 3);
    EXPECT_EQ(uiMenuItemChecked(plain), 0);
    // The plain item has no mark, so only the two choices of the check item were shown.
    EXPECT_EQ(fake::State().checks_shown.size(), 2u);
    // A backend that runs handlers from its loop shows the mark at once and acts later.
    ToggleMenuCheck(*item);
    EXPECT_EQ(uiMenuItemChecked(check), 1);
    // Still 3: flipping the mark alone must not reach the handler.
    EXPECT_EQ(heard.calls, 3);
    // Runs the handler without a second flip, so the mark it sees is the 1 set above.
    RunMenuItem(*item, nullptr);
    EXPECT_EQ(heard.calls, 4);
    EXPECT_EQ(heard.checked, 1);
    uiControlDestroy(uiControl(w));
}

// Quitting is for good, so this comes last.
TEST_F(FrontTest, StartingOnceThenQuittingForGood) {
    // A failed start must leave the kit startable, so the failure comes first and a successful
    // start follows.
    fake::State().start_fails = true;
    const char* err = uiInit(nullptr);
    ASSERT_NE(err, nullptr);
    EXPECT_STREQ(err, "no display here");
    uiFreeInitError(err);
    fake::State().start_fails = false;
    uiInitOptions options = {};
    EXPECT_EQ(uiInit(&options), nullptr);
    EXPECT_EQ(uiInit(&options), nullptr);
    // One failed start and one successful; the second uiInit with a running kit succeeds without
    // asking the backend.
    EXPECT_EQ(fake::State().starts, 2);

    EXPECT_EQ(uiMainStep(0), 1);
    EXPECT_EQ(uiMainPending(), 0);
    fake::State().pending = true;
    EXPECT_EQ(uiMainPending(), 1);
    // The Quit item asks the handler first; a refusal keeps the loop going.
    int allow = 0;
    // The handler reads allow through its pointer at each call, so changing the variable later
    // changes the answer.
    uiOnShouldQuit([](void* data) { return *static_cast<int*>(data); }, &allow);
    uiMenuItem* quit = uiMenuAppendQuitItem(uiNewMenu("App"));
    MenuChosen(*reinterpret_cast<MenuItem*>(quit), nullptr);
    EXPECT_EQ(uiMainStep(1), 1);
    // A refused quit must not wake the loop, as there is nothing for it to notice.
    EXPECT_EQ(fake::State().wakeups, 0);
    allow = 1;
    MenuChosen(*reinterpret_cast<MenuItem*>(quit), nullptr);
    // The wakeup lets a loop that is waiting for events see that it should end.
    EXPECT_EQ(fake::State().wakeups, 1);
    // Remembered to show that the two steps after quitting return 0 without entering the backend.
    int steps = fake::State().steps;
    EXPECT_EQ(uiMainStep(1), 0);
    EXPECT_EQ(uiMainStep(0), 0);
    // The fake still answers that events are pending, so this 0 comes from the kit having quit.
    EXPECT_EQ(uiMainPending(), 0);
    // Quitting again does nothing more: the wakeups stay at 1.
    uiQuit();
    EXPECT_EQ(fake::State().steps, steps);
    EXPECT_EQ(fake::State().wakeups, 1);
}

// A handler's count of its calls and the answers it gives, one a call.
struct Ticks {
    std::vector<int> answers;
    size_t calls = 0;
    int stop_at_call = 0;  // the call during which the handler stops its own timer
    int id = 0;
};

// Counts first, so calls are numbered from 1 and a stop_at_call of 0 never matches. With the
// answers {1, 0}, call 1 gives 1, call 2 gives 0, and any later call gives 0 as well, which ends
// the timer.
int Tick(void* data) {
    auto* ticks = static_cast<Ticks*>(data);
    ++ticks->calls;
    if (static_cast<int>(ticks->calls) == ticks->stop_at_call) uiTimerStop(ticks->id);
    return ticks->calls <= ticks->answers.size() ? ticks->answers[ticks->calls - 1] : 0;
}

// The test plays the platform: TimerTick stands for one expiry, and its result says whether the
// timer goes on.
TEST_F(FrontTest, ATimerTicksUntilItsHandlerSaysNoOrItIsStopped) {
    Ticks twice{{1, 0}};
    twice.id = uiTimer(0, Tick, &twice);
    ASSERT_GT(twice.id, 0);
    ASSERT_EQ(fake::State().timers.size(), 1u);
    // The pair holds the id the kit gave out and the interval, so the backend hears the same id
    // that the caller got.
    EXPECT_EQ(fake::State().timers[0], std::make_pair(twice.id, 1));  // raised to 1 ms
    EXPECT_TRUE(TimerTick(twice.id));
    EXPECT_FALSE(TimerTick(twice.id));
    EXPECT_FALSE(TimerTick(twice.id));  // ended: the handler is not called again
    EXPECT_EQ(twice.calls, 2u);
    uiTimerStop(twice.id);  // ended already: the backend is not asked
    EXPECT_TRUE(fake::State().timers_stopped.empty());

    Ticks stopped{{1, 1}};
    stopped.id = uiTimer(500, Tick, &stopped);
    ASSERT_GT(stopped.id, 0);
    EXPECT_NE(stopped.id, twice.id);
    uiTimerStop(stopped.id);
    // The backend is stopped by its own handle, not by the kit's id. This was the second timer
    // started, so its handle is 2.
    EXPECT_EQ(fake::State().timers_stopped, std::vector<uintptr_t>{2});
    // A tick may still arrive after the stop; it must not reach the handler, whose count stays at
    // 0.
    EXPECT_FALSE(TimerTick(stopped.id));
    EXPECT_EQ(stopped.calls, 0u);

    // A handler that stops its own timer and asks for more still ends it.
    Ticks self{{1}, 0, 1};
    // The id has to be stored before the first tick, because the handler passes it to uiTimerStop.
    // It stops the timer during call 1 and then returns 1, and the stop has to win.
    self.id = uiTimer(10, Tick, &self);
    EXPECT_FALSE(TimerTick(self.id));
    EXPECT_EQ(self.calls, 1u);

    // Numbers that name no timer are ignored.
    uiTimerStop(0);
    uiTimerStop(-5);
    // 0 is the failure result, so no real timer may have it as its id; a missing handler and a
    // backend that refuses both give it.
    EXPECT_EQ(uiTimer(10, nullptr, nullptr), 0);
    fake::State().timer_fails = true;
    EXPECT_EQ(uiTimer(10, Tick, &self), 0);
}

// The view is given a very long line cut, and says so in its text; the line count is the same.
TEST_F(FrontTest, ATextViewShowsAVeryLongLineCut) {
    uiTextView* t = uiNewTextView();
    FakeTextView* view = Fake<FakeTextView>(t);
    const std::string shown(4096, 'x');
    // The middle line has 64096 characters, of which the first 4096 are kept; the y's are all
    // lost.
    uiTextViewAppendLines(t, ("a\n" + shown + std::string(60000, 'y') + "\nb").c_str(), 0);
    // The cut happens in the front, before the backend gets the lines, and the short lines on
    // either side are unchanged.
    EXPECT_EQ(view->lines, (std::vector<std::string>{"a", shown + " \xE2\x80\xA6", "b"}));
    EXPECT_EQ(uiTextViewLineCount(t), 3);
    uiControlDestroy(uiControl(t));
}

TEST_F(FrontTest, ATextViewTakesLinesSplitAtLineFeedsAndRemovesOnlyWhatItHolds) {
    uiTextView* t = uiNewTextView();
    FakeTextView* view = Fake<FakeTextView>(t);
    uiTextViewAppendLines(t, "one\ntwo", 0);
    // The line feed at the end begins another line, so this adds two, both marked.
    uiTextViewAppendLines(t, "err\n", 1);
    // Null counts as an empty text, and an empty text is one empty line.
    uiTextViewAppendLines(t, nullptr, 0);
    EXPECT_EQ(view->lines, (std::vector<std::string>{"one", "two", "!err", "!", ""}));
    EXPECT_EQ(uiTextViewLineCount(t), 5);
    // Five lines joined by four line feeds; the last is followed by the empty line that null
    // added.
    EXPECT_EQ(Taken(uiTextViewText(t)), "one\ntwo\n!err\n!\n");

    // The rows run on one view, each from what the row before left, so their order matters. The
    // first three change nothing. Then 99 lines from index 3 are cut down to the two that exist,
    // and the last row takes "one" away.
    const struct {
        int first, count;
        std::vector<std::string> left;
    } cases[] = {
        {-1, 1, {"one", "two", "!err", "!", ""}},  // before the first line
        {5, 1, {"one", "two", "!err", "!", ""}},   // past the last
        {1, 0, {"one", "two", "!err", "!", ""}},
        {3, 99, {"one", "two", "!err"}},  // up to the end
        {0, 1, {"two", "!err"}},
    };
    for (const auto& c : cases) {
        uiTextViewRemoveLines(t, c.first, c.count);
        EXPECT_EQ(view->lines, c.left) << c.first << " " << c.count;
    }
    // Clearing must reach the backend as well, since the count below is read from the lines it
    // holds.
    uiTextViewClear(t);
    EXPECT_EQ(uiTextViewLineCount(t), 0);
    uiTextViewScrollToEnd(t);
    EXPECT_EQ(view->scrolls, 1);
    uiControlDestroy(uiControl(t));
}

TEST_F(FrontTest, AProgressBarValueIsClampedAndMinusOneMeansActivity) {
    uiProgressBar* p = uiNewProgressBar();
    EXPECT_EQ(uiProgressBarValue(p), 0);
    // The range is 0 to 100, with -1 let through as a value of its own. Other negatives become 0,
    // so -7 does not turn into activity.
    const struct { int set, value; } cases[] = {{42, 42}, {101, 100}, {-1, -1}, {-7, 0}, {0, 0}};
    for (const auto& c : cases) {
        uiProgressBarSetValue(p, c.set);
        EXPECT_EQ(uiProgressBarValue(p), c.value) << c.set;
    }
    // The same value twice is shown once.
    const int shown = Fake<FakeProgressBar>(p)->shown_values;
    // The last row left the value at 0, so this sets nothing new and the fake must not be told
    // again.
    uiProgressBarSetValue(p, 0);
    EXPECT_EQ(Fake<FakeProgressBar>(p)->shown_values, shown);
    // A progress bar passed as a text view is ignored like any handle of the wrong kind.
    uiTextViewAppendLines(reinterpret_cast<uiTextView*>(p), "not a view", 0);
    uiControlDestroy(uiControl(p));
}

TEST_F(FrontTest, AQuestionGivesOneForYes) {
    uiWindow* w = uiNewWindow("t", 10, 10, 0);
    // Set before the call because the fake answers at once instead of waiting for a user.
    fake::State().question_answer = true;
    EXPECT_EQ(uiMsgBoxQuestion(w, "Quit", "Stop?"), 1);
    fake::State().question_answer = false;
    // The window is optional, and null texts arrive as empty ones, which leaves "question||" in
    // the log.
    EXPECT_EQ(uiMsgBoxQuestion(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(fake::State().messages,
              (std::vector<std::string>{"question|Quit|Stop?", "question||"}));
    uiControlDestroy(uiControl(w));
}

}  // namespace
}  // namespace kit
