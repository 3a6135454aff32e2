/* Nuvex's native-control GUI kit.
 *
 * A small C interface with one backend per platform (kit/win32/, kit/gtk/). Every text that goes
 * in or comes out is UTF-8. Texts returned by the kit are heap blocks the caller releases with
 * uiFreeText. Sizes, spacings and margins are in device-independent pixels (1/96 inch); the
 * backend scales them to the DPI of the window that shows the control.
 *
 * Controls form a tree: a window holds one child, boxes and grids hold many. A control belongs to
 * at most one parent; destroying a container destroys everything in it. Nothing here throws; calls
 * with a NULL control are ignored (getters return 0 or an empty text).
 *
 * When a call cannot be done (memory runs out, the system refuses a native control), it fails
 * without a word and leaves the kit usable: a constructor returns NULL, a function returning a
 * text returns NULL, a getter of a number returns 0 (an index -1), and a setter or an append
 * changes nothing or only part of what it was asked. A function below says so where it differs.
 *
 * All functions must be called from the thread that called uiInit.
 */
#ifndef NUVEX_KIT_UI_H
#define NUVEX_KIT_UI_H

#include <stddef.h>
#include <stdint.h>

#ifdef _WIN32
#define UI_API __declspec(dllexport)
#else
#define UI_API __attribute__((visibility("default")))
#endif

/* Nothing the kit does throws; in C++ its functions say so. */
#ifdef __cplusplus
#define UI_NOEXCEPT noexcept
#else
#define UI_NOEXCEPT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- start and event loop ------------------------------------------------------------------ */

typedef struct uiInitOptions {
    size_t Size; /* reserved; pass an all-zero record */
} uiInitOptions;

/* Starts the kit. Returns NULL on success, else an error text to release with uiFreeInitError
 * (also when memory ran out: then the text is not on the heap, and uiFreeInitError knows it). */
UI_API const char* uiInit(uiInitOptions* options) UI_NOEXCEPT;
UI_API void uiFreeInitError(const char* err) UI_NOEXCEPT;

/* Handles one event. With wait non-zero it blocks until an event arrives; with 0 it returns at once
 * when none is pending. Returns 0 once uiQuit was called (then and on every later call), else 1.
 * An event whose handling fails is dropped, and the call returns 1. */
UI_API int uiMainStep(int wait) UI_NOEXCEPT;
/* 1 while an event waits to be handled, else 0; also 0 once uiQuit was called. A caller that
 * handles the pending events between other work stops with it, rather than with a step that
 * finds none. */
UI_API int uiMainPending(void) UI_NOEXCEPT;

/* Asks the loop to end: the next uiMainStep returns 0. */
UI_API void uiQuit(void) UI_NOEXCEPT;

/* The handler the kit asks before quitting on its own (its quit menu item). A non-zero result
 * allows the quit; the handler may destroy windows before it returns. */
UI_API void uiOnShouldQuit(int (*f)(void* data), void* data) UI_NOEXCEPT;

/* Calls f from the event loop once milliseconds (at least 1) have passed, and again every
 * milliseconds for as long as f returns non-zero. Returns the timer's id, above 0, or 0 when it
 * cannot be started. */
UI_API int uiTimer(int milliseconds, int (*f)(void* data), void* data) UI_NOEXCEPT;
/* Stops the timer before its next call; f may stop its own timer. Ids of timers that have ended
 * and 0 are ignored. */
UI_API void uiTimerStop(int id) UI_NOEXCEPT;

/* Releases a text returned by the kit. NULL is allowed. */
UI_API void uiFreeText(char* text) UI_NOEXCEPT;

/* ---- controls in general ------------------------------------------------------------------- */

typedef struct uiControl uiControl;
#define uiControl(this) ((uiControl*)(this))

/* Destroys the control and, for containers, all its children. A control that still sits in a
 * container is taken out of it first, so the container stays valid. */
UI_API void uiControlDestroy(uiControl* c) UI_NOEXCEPT;
/* The native handle: a GtkWidget* with GTK; on Windows the control's first HWND (a spinbox's
 * field, a radio group's first button), 0 for boxes and grids, which have none, and 0 for a combo
 * box, radio group or spinbox before its first layout in a shown window. */
UI_API uintptr_t uiControlHandle(uiControl* c) UI_NOEXCEPT;
/* The container that holds the control, or NULL. */
UI_API uiControl* uiControlParent(uiControl* c) UI_NOEXCEPT;
/* 1 for a top-level window, else 0. */
UI_API int uiControlToplevel(uiControl* c) UI_NOEXCEPT;
/* The control's own shown state (1 shown, 0 hidden), whatever its parents' state. Controls start
 * shown, windows start hidden. A hidden control takes no room in its container. */
UI_API int uiControlVisible(uiControl* c) UI_NOEXCEPT;
UI_API void uiControlShow(uiControl* c) UI_NOEXCEPT;
UI_API void uiControlHide(uiControl* c) UI_NOEXCEPT;
/* Shows text when the pointer rests on the control (on every button of a radio group); NULL or an
 * empty text removes the tooltip. For controls, not boxes and grids (on Windows these have no
 * window for the pointer to rest on). */
UI_API void uiControlSetTooltip(uiControl* c, const char* tooltip) UI_NOEXCEPT;
/* What assistive technology says of the control after its name, such as what a "Browse" button
 * browses for; NULL or an empty text removes it. */
UI_API void uiControlSetAccessibleDescription(uiControl* c, const char* text) UI_NOEXCEPT;
/* Enabling. A disabled control is drawn greyed and takes no mouse or keyboard input; disabling a
 * container or a window disables everything in it (a disabled window also ignores its menus and
 * its default button, though it still paints). Each control keeps its own enabled state:
 * enabling a container gives its children back their own state, and a control put into a
 * disabled container is disabled with it. Controls start enabled. */
UI_API void uiControlEnable(uiControl* c) UI_NOEXCEPT;
UI_API void uiControlDisable(uiControl* c) UI_NOEXCEPT;
/* The control's own enabled state (1 or 0), whatever its parents' state. */
UI_API int uiControlEnabled(uiControl* c) UI_NOEXCEPT;
/* Gives the control the keyboard focus, as a click on it would: at once when its window is the
 * active one, else when the window is next activated. Nothing for a control that is hidden,
 * disabled (or in a hidden or disabled container), in no window, or that takes no focus (labels,
 * boxes, grids). */
UI_API void uiControlFocus(uiControl* c) UI_NOEXCEPT;
/* Calls f after the user changed the value of an entry, check box, combo box, radio group or
 * spinbox (each keystroke, pick, check and step); the program's own changes through the kit are
 * not reported. Ignored for other controls. */
UI_API void uiControlOnChanged(uiControl* c, void (*f)(uiControl* sender, void* data),
                               void* data) UI_NOEXCEPT;
/* Repaints the control and everything in it now, background and frame included, without
 * waiting for the event loop: for code that changed what is shown and will not return to the
 * loop at once. */
UI_API void uiControlRedraw(uiControl* c) UI_NOEXCEPT;

/* ---- windows ------------------------------------------------------------------------------- */

typedef struct uiWindow uiWindow;
typedef struct uiButton uiButton;
#define uiWindow(this) ((uiWindow*)(this))

/* A hidden top-level window whose content area is at least width x height. With hasMenubar
 * non-zero it shows every menu made so far with uiNewMenu (make all menus first). */
UI_API uiWindow* uiNewWindow(const char* title, int width, int height, int hasMenubar) UI_NOEXCEPT;
UI_API void uiWindowSetTitle(uiWindow* w, const char* title) UI_NOEXCEPT;
/* Makes child the window's content; a previous child is taken out (not destroyed) and becomes
 * parentless. NULL only takes the previous child out. */
UI_API void uiWindowSetChild(uiWindow* w, uiControl* child) UI_NOEXCEPT;
UI_API void uiWindowSetMargined(uiWindow* w, int margined) UI_NOEXCEPT;
/* The content area's size. Setting it raises each dimension to the smallest size that shows the
 * whole content; the user can never make the window smaller than that either. */
UI_API void uiWindowContentSize(uiWindow* w, int* width, int* height) UI_NOEXCEPT;
UI_API void uiWindowSetContentSize(uiWindow* w, int width, int height) UI_NOEXCEPT;
/* Where the window is: the top-left corner of its frame on the screen, in 1/96 inch. Setting it
 * moves the window there (a window manager may still place it otherwise). */
UI_API void uiWindowPosition(uiWindow* w, int* x, int* y) UI_NOEXCEPT;
UI_API void uiWindowSetPosition(uiWindow* w, int x, int y) UI_NOEXCEPT;
/* The work area of the screen the window is on (the whole screen less task bars and panels),
 * in the units of uiWindowPosition. */
UI_API void uiWindowWorkArea(uiWindow* w, int* x, int* y, int* width, int* height) UI_NOEXCEPT;
/* How many times the user (or a window manager for the user) has moved or resized the window
 * since it was made; the program's own sizing and placing, and the content growing the window,
 * do not count. */
UI_API int uiWindowUserPlacements(uiWindow* w) UI_NOEXCEPT;
/* Called when the user closes the window, also while it is disabled. A non-zero result lets the
 * kit destroy the window; 0 keeps it open. Without a handler the window stays open. */
UI_API void uiWindowOnClosing(uiWindow* w, int (*f)(uiWindow* sender, void* data),
                              void* data) UI_NOEXCEPT;

/* The button that Enter presses wherever the focus is in the window (shown with the default
 * button's frame). NULL clears it; destroying the button clears it too. */
UI_API void uiWindowSetDefaultButton(uiWindow* w, uiButton* b) UI_NOEXCEPT;

/* ---- menus --------------------------------------------------------------------------------- */

typedef struct uiMenu uiMenu;
typedef struct uiMenuItem uiMenuItem;
#define uiMenu(this) ((uiMenu*)(this))
#define uiMenuItem(this) ((uiMenuItem*)(this))

/* Menus live as long as the program and belong to the menu bar of every window created after
 * them, in the order they were made. */
UI_API uiMenu* uiNewMenu(const char* name) UI_NOEXCEPT;
UI_API uiMenuItem* uiMenuAppendItem(uiMenu* m, const char* name) UI_NOEXCEPT;
/* An item with a check mark that the kit toggles before calling the item's handler. */
UI_API uiMenuItem* uiMenuAppendCheckItem(uiMenu* m, const char* name) UI_NOEXCEPT;
/* The kit's "Quit" item: choosing it asks the uiOnShouldQuit handler, then quits when allowed. */
UI_API uiMenuItem* uiMenuAppendQuitItem(uiMenu* m) UI_NOEXCEPT;
UI_API void uiMenuItemOnClicked(uiMenuItem* item,
                                void (*f)(uiMenuItem* sender, uiWindow* window, void* data),
                                void* data) UI_NOEXCEPT;
UI_API int uiMenuItemChecked(uiMenuItem* item) UI_NOEXCEPT;

/* ---- boxes --------------------------------------------------------------------------------- */

typedef struct uiBox uiBox;
#define uiBox(this) ((uiBox*)(this))

/* Boxes stack their shown children top to bottom (vertical) or left to right (horizontal). Every
 * child gets its natural length along the box and the box's full breadth across it; the room left
 * over is shared equally by the stretchy children. */
UI_API uiBox* uiNewVerticalBox(void) UI_NOEXCEPT;
UI_API uiBox* uiNewHorizontalBox(void) UI_NOEXCEPT;
UI_API void uiBoxAppend(uiBox* b, uiControl* child, int stretchy) UI_NOEXCEPT;
/* The gap between neighbouring shown children; a new box has none. */
UI_API void uiBoxSetSpacing(uiBox* b, int spacing) UI_NOEXCEPT;

/* ---- scroll views --------------------------------------------------------------------------- */

typedef struct uiScrollView uiScrollView;
#define uiScrollView(this) ((uiScrollView*)(this))

/* Holds one child and scrolls it up and down when it cannot have its natural height. Its natural
 * size is the child's; its least height is a few lines, so a container may give it less. A window
 * never gets taller than the screen's work area by itself: content that needs more (a long panel)
 * gets the work area's height, and the scroll views in it take the difference. */
UI_API uiScrollView* uiNewScrollView(void) UI_NOEXCEPT;
/* Puts the child in place of the one it held (which is destroyed); NULL only removes that one. */
UI_API void uiScrollViewSetChild(uiScrollView* s, uiControl* child) UI_NOEXCEPT;

/* ---- grids --------------------------------------------------------------------------------- */

typedef struct uiGrid uiGrid;
#define uiGrid(this) ((uiGrid*)(this))

typedef enum uiAlign { uiAlignFill, uiAlignStart, uiAlignCenter, uiAlignEnd } uiAlign;

/* Each column is as wide as its widest child, each row as tall as its tallest; a child spanning
 * several cells widens them only as far as it needs. Room beyond the natural size goes equally
 * to the columns (rows) that hold a child which expands horizontally (vertically). A child fills
 * its cell or sits at its natural size at the start, centre or end of it. Columns and rows
 * without a shown child take no room and no spacing. */
UI_API uiGrid* uiNewGrid(void) UI_NOEXCEPT;
UI_API void uiGridAppend(uiGrid* g, uiControl* child, int left, int top, int xspan, int yspan,
                         int hexpand, uiAlign halign, int vexpand, uiAlign valign) UI_NOEXCEPT;
/* Gaps between neighbouring columns and rows; a new grid has none. */
UI_API void uiGridSetSpacing(uiGrid* g, int horizontal, int vertical) UI_NOEXCEPT;

/* ---- labels -------------------------------------------------------------------------------- */

typedef struct uiLabel uiLabel;
#define uiLabel(this) ((uiLabel*)(this))

/* Static text; line feeds start new lines. Its size follows its text. */
UI_API uiLabel* uiNewLabel(const char* text) UI_NOEXCEPT;
UI_API void uiLabelSetText(uiLabel* l, const char* text) UI_NOEXCEPT;
/* Text colour, each component from 0.0 to 1.0. */
UI_API void uiLabelSetTextColor(uiLabel* l, double r, double g, double b) UI_NOEXCEPT;

/* Makes the label the caption of the control for assistive technology: the control takes the
 * label's text as its accessible name, and each is related to the other (GTK's labelled-by and
 * label-for). A box or a radio group so named is a group of the controls it holds. On Windows
 * the system names a field by the static text that comes right before it in tab order, which is
 * where a label appended right before the control sits; the call changes nothing there. */
UI_API void uiLabelSetFor(uiLabel* l, uiControl* c) UI_NOEXCEPT;
/* Ties a label that explains the control's state, such as an error message, to the control
 * (GTK's described-by and description-for), for as long as both exist. Nothing on Windows, where
 * the label follows the control in tab order. */
UI_API void uiLabelSetDescribes(uiLabel* l, uiControl* c) UI_NOEXCEPT;

/* ---- single-line entries ------------------------------------------------------------------- */

typedef struct uiEntry uiEntry;
#define uiEntry(this) ((uiEntry*)(this))

UI_API uiEntry* uiNewEntry(void) UI_NOEXCEPT;
UI_API char* uiEntryText(uiEntry* e) UI_NOEXCEPT;
UI_API void uiEntrySetText(uiEntry* e, const char* text) UI_NOEXCEPT;
/* Grey hint shown while the entry is empty. */
UI_API void uiEntrySetPlaceholder(uiEntry* e, const char* text) UI_NOEXCEPT;
/* Lets files and folders be dropped on the entry from the desktop shell. */
UI_API void uiEntrySetAcceptDrops(uiEntry* e, int accept) UI_NOEXCEPT;
/* Receives the dropped paths, UTF-8, in the order the shell gives them; the texts are valid only
 * during the call. */
UI_API void uiEntryOnFilesDropped(uiEntry* e,
                                  void (*f)(uiEntry* sender, int count, const char* const* names,
                                            void* data),
                                  void* data) UI_NOEXCEPT;

/* ---- buttons ------------------------------------------------------------------------------- */

#define uiButton(this) ((uiButton*)(this))

UI_API uiButton* uiNewButton(const char* text) UI_NOEXCEPT;
UI_API char* uiButtonText(uiButton* b) UI_NOEXCEPT;
/* Changes the caption and paints it at once, even when no event is handled afterwards. */
UI_API void uiButtonSetText(uiButton* b, const char* text) UI_NOEXCEPT;
UI_API void uiButtonOnClicked(uiButton* b, void (*f)(uiButton* sender, void* data),
                              void* data) UI_NOEXCEPT;
/* The button is never smaller than this, whatever its caption. */
UI_API void uiButtonSetMinSize(uiButton* b, int width, int height) UI_NOEXCEPT;

/* ---- check boxes --------------------------------------------------------------------------- */

typedef struct uiCheckbox uiCheckbox;
#define uiCheckbox(this) ((uiCheckbox*)(this))

UI_API uiCheckbox* uiNewCheckbox(const char* text) UI_NOEXCEPT;
UI_API int uiCheckboxChecked(uiCheckbox* c) UI_NOEXCEPT;
UI_API void uiCheckboxSetChecked(uiCheckbox* c, int checked) UI_NOEXCEPT;

/* ---- combo boxes (a fixed drop-down list) -------------------------------------------------- */

typedef struct uiCombobox uiCombobox;
#define uiCombobox(this) ((uiCombobox*)(this))

UI_API uiCombobox* uiNewCombobox(void) UI_NOEXCEPT;
UI_API void uiComboboxAppend(uiCombobox* c, const char* text) UI_NOEXCEPT;
/* Appends count items at once, as many uiComboboxAppend calls would, but measured and laid out
 * once: a list of thousands of items costs time linear in its length. A null text is empty. */
UI_API void uiComboboxAppendItems(uiCombobox* c, const char* const* texts, int count) UI_NOEXCEPT;
/* The zero-based index of the picked item, -1 when none is. Setting -1 clears the pick; an index
 * outside the list is ignored. */
UI_API int uiComboboxSelected(uiCombobox* c) UI_NOEXCEPT;
UI_API void uiComboboxSetSelected(uiCombobox* c, int index) UI_NOEXCEPT;

/* ---- radio-button groups ------------------------------------------------------------------- */

typedef struct uiRadioButtons uiRadioButtons;
#define uiRadioButtons(this) ((uiRadioButtons*)(this))

/* A column of radio buttons of which at most one is picked. */
UI_API uiRadioButtons* uiNewRadioButtons(void) UI_NOEXCEPT;
UI_API void uiRadioButtonsAppend(uiRadioButtons* r, const char* text) UI_NOEXCEPT;
/* As for combo boxes: zero-based, -1 for none, out-of-range indexes ignored. */
UI_API int uiRadioButtonsSelected(uiRadioButtons* r) UI_NOEXCEPT;
UI_API void uiRadioButtonsSetSelected(uiRadioButtons* r, int index) UI_NOEXCEPT;

/* ---- spinboxes over doubles ---------------------------------------------------------------- */

typedef struct uiSpinbox uiSpinbox;
#define uiSpinbox(this) ((uiSpinbox*)(this))

/* A number field with up and down arrows. The value is kept as a double and always lies in
 * [min, max] (reversed bounds are swapped). The field shows it as "%.*f" does with `precision`
 * places and "." as separator; precision is limited to 0..20 and step to at least 1e-20. The
 * arrows (and the Up and Down keys) add or subtract one step, stopping at the bounds, or with wrap
 * non-zero landing on the minimum when passing the maximum and on the maximum when passing the
 * minimum. Typed text is parsed as a number, clamped and shown in the fixed format when the field
 * loses focus or Enter is pressed; text that is no number brings the previous value back. */
UI_API uiSpinbox* uiNewSpinboxDoubleEx(double min, double max, int precision, double step,
                                       int wrap) UI_NOEXCEPT;
/* The value truncated toward zero (and limited to the int range). */
UI_API int uiSpinboxValue(uiSpinbox* s) UI_NOEXCEPT;
UI_API void uiSpinboxSetValue(uiSpinbox* s, int value) UI_NOEXCEPT;
UI_API double uiSpinboxValueDouble(uiSpinbox* s) UI_NOEXCEPT;
/* Clamps into [min, max]; NaN becomes the minimum. */
UI_API void uiSpinboxSetValueDouble(uiSpinbox* s, double value) UI_NOEXCEPT;
/* The text now in the field, release with uiFreeText; NULL when it cannot be made. */
UI_API char* uiSpinboxValueText(uiSpinbox* s) UI_NOEXCEPT;

/* ---- text views ---------------------------------------------------------------------------- */

typedef struct uiTextView uiTextView;
#define uiTextView(this) ((uiTextView*)(this))

/* A read-only, scrolling view of lines in a fixed-pitch font, for a log or a command's output.
 * The user can select and copy its text and scroll it (also while a sibling container is
 * disabled: keep the view out of what a long task disables). Lines are never wrapped; a line of
 * more than 4,096 characters shows its first 4,096 and " …", so that the view costs the same
 * per byte whatever the lines' length. While the view shows its last line, lines appended keep
 * it at the end; once the user has scrolled away from the end, it stays where the user put it.
 * Its natural size is 480 x 200. */
UI_API uiTextView* uiNewTextView(void) UI_NOEXCEPT;
/* Appends each line of text (line feeds separate them; a text ending in one appends an empty
 * line after it) as lines of their own. Marked lines are told apart: drawn in a dark red on
 * GTK, and behind the mark "! " on Windows, whose plain edit control has one colour. */
UI_API void uiTextViewAppendLines(uiTextView* t, const char* text, int marked) UI_NOEXCEPT;
/* Removes count lines from line first on (zero-based); what lies beyond the last line is
 * ignored. */
UI_API void uiTextViewRemoveLines(uiTextView* t, int first, int count) UI_NOEXCEPT;
/* Replaces the text of an existing line (up to text's first line feed) with unmarked text; a
 * line beyond the last is ignored. */
UI_API void uiTextViewReplaceLine(uiTextView* t, int line, const char* text) UI_NOEXCEPT;
UI_API void uiTextViewClear(uiTextView* t) UI_NOEXCEPT;
UI_API int uiTextViewLineCount(uiTextView* t) UI_NOEXCEPT;
/* The lines as shown (marks included), joined by line feeds; release with uiFreeText. */
UI_API char* uiTextViewText(uiTextView* t) UI_NOEXCEPT;
/* Shows the last line, and follows the end again. */
UI_API void uiTextViewScrollToEnd(uiTextView* t) UI_NOEXCEPT;

/* ---- progress bars ------------------------------------------------------------------------- */

typedef struct uiProgressBar uiProgressBar;
#define uiProgressBar(this) ((uiProgressBar*)(this))

/* A horizontal bar showing a value from 0 to 100, or activity without a value (a moving block).
 * It starts at 0. */
UI_API uiProgressBar* uiNewProgressBar(void) UI_NOEXCEPT;
/* A value from 0 to 100 (others are clamped to it), or -1 for activity. */
UI_API void uiProgressBarSetValue(uiProgressBar* p, int value) UI_NOEXCEPT;
/* The value last set, -1 while it shows activity. */
UI_API int uiProgressBarValue(uiProgressBar* p) UI_NOEXCEPT;

/* ---- dialogs ------------------------------------------------------------------------------- */

/* Modal message boxes with an OK button, owned by parent (which may be NULL). */
UI_API void uiMsgBox(uiWindow* parent, const char* title, const char* description) UI_NOEXCEPT;
UI_API void uiMsgBoxError(uiWindow* parent, const char* title, const char* description) UI_NOEXCEPT;
/* A modal question with Yes and No buttons, owned by parent (which may be NULL). Returns 1 for
 * Yes, 0 for No or when the box is closed without an answer or cannot be shown. */
UI_API int uiMsgBoxQuestion(uiWindow* parent, const char* title, const char* question) UI_NOEXCEPT;

/* One entry of the dialog's file-type list: its shown name and its patterns ("*.png"). */
typedef struct uiFileDialogParamsFilter {
    const char* name;
    size_t patternCount;
    const char** patterns;
} uiFileDialogParamsFilter;

/* Every member may be NULL or 0: no start folder, no file name, no filter. */
typedef struct uiFileDialogParams {
    const char* defaultPath;
    const char* defaultName;
    size_t filterCount;
    const uiFileDialogParamsFilter* filters;
} uiFileDialogParams;

/* Modal open dialogs owned by parent. They return the chosen full path, to release with
 * uiFreeText, or NULL when the user cancels or the dialog cannot be shown. The file dialog offers
 * the filters in order and starts with the first. */
UI_API char* uiOpenFileWithParams(uiWindow* parent, uiFileDialogParams* params) UI_NOEXCEPT;
UI_API char* uiOpenFolderWithParams(uiWindow* parent, uiFileDialogParams* params) UI_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* NUVEX_KIT_UI_H */
