// One object for kit/gtk/entry_points.cmake to refuse: beside a function of GLib's it reads a
// variable of GLib's, as g_ascii_isspace does, and calls a function no GTK library has.
extern "C" {
extern const unsigned short* const g_ascii_table;
void g_free(void* memory);
void gtk_nuvex_absent();
}

int ReadsGlibData() {
    g_free(nullptr);
    gtk_nuvex_absent();
    return g_ascii_table[' '];
}
