// A window with every control of the kit, laid out the way Nuvex lays out a panel. Used for the
// screenshots in docs/ (see screenshots.sh): it shows the window, prints its screen rectangle,
// and closes itself after the given number of seconds.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "kit/ui.h"

namespace {

// The box it returns is already inside main with its caption on top, so callers only append the
// control. Its spacing of 1 keeps the caption close to that control, against the 6 that
// BuildWindow puts between groups.
uiBox* Captioned(uiBox* main, const char* caption) {
    uiBox* box = uiNewVerticalBox();
    uiBoxSetSpacing(box, 1);
    uiBoxAppend(box, uiControl(uiNewLabel(caption)), 0);
    uiBoxAppend(main, uiControl(box), 0);
    return box;
}

// The row takes whatever width the vertical box hands out, and the 0 (not stretchy) leaves the
// control at its own width inside it. Without the row a combo box or spinbox would be pulled
// across the whole panel.
uiControl* Natural(uiControl* c) {
    uiBox* row = uiNewHorizontalBox();
    uiBoxAppend(row, c, 0);
    return uiControl(row);
}

void AddPicker(uiBox* main) {
    uiBox* box = Captioned(main, "Input file");
    uiGrid* grid = uiNewGrid();
    uiEntry* entry = uiNewEntry();
    uiEntrySetPlaceholder(entry, "Drop a file here");
    uiEntrySetAcceptDrops(entry, 1);
    // Column 0 expands horizontally and column 1 does not, so the field takes the spare width and
    // the button keeps its own.
    uiGridAppend(grid, uiControl(entry), 0, 0, 1, 1, 1, uiAlignFill, 0, uiAlignFill);
    uiGridAppend(grid, uiControl(uiNewButton("Browse")), 1, 0, 1, 1, 0, uiAlignFill, 0,
                 uiAlignFill);
    uiGridSetSpacing(grid, 2, 0);
    uiBoxAppend(box, uiControl(grid), 0);
    uiControlSetTooltip(uiControl(entry), "The file to convert");
}

void AddChoices(uiBox* main) {
    uiCombobox* combo = uiNewCombobox();
    for (const char* item : {"Fast", "Small", "Balanced"}) uiComboboxAppend(combo, item);
    uiComboboxSetSelected(combo, 0);
    uiBoxAppend(Captioned(main, "Optimisation"), Natural(uiControl(combo)), 0);

    uiRadioButtons* radio = uiNewRadioButtons();
    for (const char* item : {"PNG", "JPEG", "WebP"}) uiRadioButtonsAppend(radio, item);
    // Indexes count from 0, so 1 marks "JPEG", just as 0 picked "Fast" above.
    uiRadioButtonsSetSelected(radio, 1);
    uiBoxAppend(Captioned(main, "Format"), Natural(uiControl(radio)), 0);

    uiBox* check_box = uiNewVerticalBox();
    uiCheckbox* check = uiNewCheckbox("Overwrite existing files");
    uiCheckboxSetChecked(check, 1);
    uiBoxAppend(check_box, uiControl(check), 0);
    uiBoxAppend(main, uiControl(check_box), 0);

    uiBox* items = uiNewVerticalBox();
    for (const char* item : {"Keep metadata", "Strip colour profile"})
        uiBoxAppend(items, uiControl(uiNewCheckbox(item)), 0);
    uiBoxAppend(Captioned(main, "Options"), uiControl(items), 0);
}

void AddNumbers(uiBox* main) {
    uiSpinbox* quality = uiNewSpinboxDoubleEx(0, 100, 0, 5, 0);
    uiSpinboxSetValue(quality, 85);
    uiBoxAppend(Captioned(main, "Quality"), Natural(uiControl(quality)), 0);
    uiSpinbox* scale = uiNewSpinboxDoubleEx(0.1, 4, 2, 0.25, 1);
    // The plain setter takes a whole number, so a fraction such as 1.5 has to go through the
    // double one.
    uiSpinboxSetValueDouble(scale, 1.5);
    uiBoxAppend(Captioned(main, "Scale"), Natural(uiControl(scale)), 0);

    uiBox* text = Captioned(main, "Output name");
    uiEntry* name = uiNewEntry();
    uiEntrySetText(name, "result.png");
    uiBoxAppend(text, uiControl(name), 0);
    // Nothing checks the field: the message is shown even though the name is filled in, so that
    // red text appears in the picture.
    uiLabel* error = uiNewLabel("Output name should not be empty.");
    uiLabelSetTextColor(error, 1.0, 0.0, 0.0);
    uiBoxAppend(text, uiControl(error), 0);
    uiBoxAppend(main, uiControl(uiNewLabel("Static text: converted files go beside the input.")),
                0);
}

// Returning 1 lets the kit destroy the window, and uiQuit makes uiMainStep return 0, which ends
// the loop in wmain before its time is up.
int OnClosing(uiWindow*, void*) {
    uiQuit();
    return 1;
}

// The window as Nuvex builds it: a grid holding the main box and, under it, the run button.
uiWindow* BuildWindow() {
    // Menus have to exist before the first window is created, because the kit fixes the menu bar
    // at that point.
    uiMenu* menu = uiNewMenu("Menu");
    uiMenuAppendItem(menu, "Convert");
    uiMenuAppendQuitItem(menu);
    uiMenuAppendCheckItem(uiNewMenu("Debug"), "Safe Mode");
    uiWindow* window = uiNewWindow("Nuvex", 200, 1, 1);
    uiWindowOnClosing(window, OnClosing, nullptr);

    uiGrid* grid = uiNewGrid();
    uiGridSetSpacing(grid, 7, 7);
    uiBox* main = uiNewVerticalBox();
    uiBoxSetSpacing(main, 6);
    AddPicker(main);
    AddChoices(main);
    AddNumbers(main);
    uiGridAppend(grid, uiControl(main), 0, 0, 1, 1, 1, uiAlignFill, 1, uiAlignFill);
    uiButton* run = uiNewButton("Convert");
    uiButtonSetMinSize(run, 90, 24);
    uiGridAppend(grid, uiControl(run), 0, 1, 1, 1, 0, uiAlignCenter, 0, uiAlignFill);
    uiWindowSetChild(window, uiControl(grid));
    uiWindowSetDefaultButton(window, run);
    uiControlShow(uiControl(window));
    uiWindowSetMargined(window, 1);
    // The height of 1 is only nominal, as in uiNewWindow, so wmain reads the real size back from
    // the window.
    uiWindowSetContentSize(window, 400, 1);
    return window;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    uiInitOptions options = {};
    if (const char* err = uiInit(&options)) {
        std::fprintf(stderr, "error initializing the kit: %s\n", err);
        // The message belongs to the kit and is freed only after it has been printed.
        uiFreeInitError(err);
        return 1;
    }
    uiWindow* window = BuildWindow();
    HWND hwnd = reinterpret_cast<HWND>(uiControlHandle(uiControl(window)));
    // The flags make the call ignore the zero size and the null z-order handle, so only the
    // position changes.
    SetWindowPos(hwnd, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT r;
    GetWindowRect(hwnd, &r);
    std::printf("%ld %ld %ld %ld %u\n", r.left, r.top, r.right - r.left, r.bottom - r.top,
                GetDpiForWindow(hwnd));
    // Output to a pipe is buffered, so without the flush a reader would get the rectangle only
    // when the program exits and the window is gone.
    std::fflush(stdout);

    DWORD seconds = argc > 1 ? static_cast<DWORD>(_wtoi(argv[1])) : 5;
    DWORD end = GetTickCount() + seconds * 1000;
    // uiMainStep(1) blocks until a message arrives. The timer sends one about every 100 ms, so the
    // loop rechecks the time even when nobody touches the window.
    SetTimer(nullptr, 0, 100, nullptr);
    while (GetTickCount() < end && uiMainStep(1)) {
    }
    return 0;
}
