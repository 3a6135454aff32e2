// The text view and the progress bar on the real controls of every backend: lines in and out,
// before and after the native control exists, and values of the bar.
#include <string>

#include "tests/kit/kit_probe.h"
#include "tests/kit/kit_window.h"

namespace kittest {
namespace {

// Checks that line edits in a text view and values of a progress bar reach both the kit's getters
// and what the probe reads from the control. Each test builds its controls, hands them to Show and
// then compares. EditLines is one script with a fixed final text, so a view filled before Show and
// one filled after it must end up alike.
class OutputControlsTest : public WindowFixture {};

// The same edits, once on a view that has not been shown yet and once on one that has.
void EditLines(uiTextView* t) {
    uiTextViewAppendLines(t, "first\nsecond", 0);
    uiTextViewAppendLines(t, "Grüße ✓", 0);
    // An empty string still adds a line, so the count is 2 + 1 + 1 + 1 = 5.
    uiTextViewAppendLines(t, "", 0);
    uiTextViewAppendLines(t, "last", 0);
    EXPECT_EQ(uiTextViewLineCount(t), 5);
    EXPECT_EQ(Take(uiTextViewText(t)), "first\nsecond\nGrüße ✓\n\nlast");
    uiTextViewRemoveLines(t, 0, 1);
    EXPECT_EQ(Take(uiTextViewText(t)), "second\nGrüße ✓\n\nlast");
    uiTextViewRemoveLines(t, 1, 1);
    EXPECT_EQ(Take(uiTextViewText(t)), "second\n\nlast");
    // Only two lines follow "second", so a count of 5 must stop at the end.
    uiTextViewRemoveLines(t, 1, 5);
    EXPECT_EQ(Take(uiTextViewText(t)), "second");
    uiTextViewAppendLines(t, "again", 0);
    EXPECT_EQ(Take(uiTextViewText(t)), "second\nagain");
    // A replacement stays one line: the text from the newline on is dropped, and index 2, past the
    // last line, changes nothing.
    uiTextViewReplaceLine(t, 0, "(1 earlier)\nignored");
    uiTextViewReplaceLine(t, 1, "");
    uiTextViewReplaceLine(t, 2, "beyond");
    EXPECT_EQ(Take(uiTextViewText(t)), "(1 earlier)\n");
    uiTextViewReplaceLine(t, 1, "again");
    uiTextViewClear(t);
    // A cleared view has no lines, unlike one holding a single empty line.
    EXPECT_EQ(uiTextViewLineCount(t), 0);
    EXPECT_EQ(Take(uiTextViewText(t)), "");
    uiTextViewAppendLines(t, "after clearing", 0);
    EXPECT_EQ(Take(uiTextViewText(t)), "after clearing");
}

TEST_F(OutputControlsTest, ATextViewKeepsItsLinesBeforeAndAfterItShows) {
    uiTextView* before = uiNewTextView();
    EditLines(before);
    uiTextView* after = uiNewTextView();
    uiBox* box = uiNewVerticalBox();
    uiBoxAppend(box, uiControl(before), 1);
    uiBoxAppend(box, uiControl(after), 1);
    Show(uiControl(box));
    // The edits came before Show, so the text must carry over into the native control.
    EXPECT_EQ(Take(uiTextViewText(before)), "after clearing");
    EXPECT_EQ(kitprobe::TextOf(uiControl(before)), "after clearing");
    EditLines(after);
    kitprobe::Pump();
    EXPECT_EQ(kitprobe::TextOf(uiControl(after)), "after clearing");
}

TEST_F(OutputControlsTest, ATextViewHasItsNaturalSizeAndStaysUsableBesideADisabledBox) {
    uiTextView* t = uiNewTextView();
    uiBox* fields = uiNewVerticalBox();
    uiBoxAppend(fields, uiControl(uiNewEntry()), 0);
    uiBox* box = uiNewVerticalBox();
    uiBoxAppend(box, uiControl(fields), 0);
    uiBoxAppend(box, uiControl(t), 0);
    Show(uiControl(box));
    EXPECT_EQ(kitprobe::NaturalOf(uiControl(t)).width, kitprobe::Px(480));
    EXPECT_EQ(kitprobe::NaturalOf(uiControl(t)).height, kitprobe::Px(200));
    // The view is a sibling of this box, not its child, so disabling must not reach it.
    uiControlDisable(uiControl(fields));
    kitprobe::Pump();
    EXPECT_TRUE(kitprobe::IsEnabled(uiControl(t)));
}

TEST_F(OutputControlsTest, AProgressBarShowsItsValueOrActivity) {
    uiProgressBar* p = uiNewProgressBar();
    uiProgressBarSetValue(p, 30);  // before the native control exists
    Show(uiControl(p));
    EXPECT_EQ(uiProgressBarValue(p), 30);
    EXPECT_EQ(kitprobe::TextOf(uiControl(p)), "30");
    // -1 switches to activity instead of a value; setting 42 afterwards must switch back.
    uiProgressBarSetValue(p, -1);
    kitprobe::Pump();
    EXPECT_EQ(kitprobe::TextOf(uiControl(p)), "activity");
    uiProgressBarSetValue(p, 42);
    kitprobe::Pump();
    EXPECT_EQ(kitprobe::TextOf(uiControl(p)), "42");
}

}  // namespace
}  // namespace kittest
