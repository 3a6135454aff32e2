// What assistive technology reads of a control beyond what GTK gives it by itself: the caption
// that names it, the label that explains its state, and a description.
#include "kit/gtk/accessible.h"

namespace kit {

namespace {

AtkObject* AccessibleOf(Control* c) { return c ? gtk_widget_get_accessible(c->widget()) : nullptr; }

// A relation between two accessibles that ends with the widget of the first, the label: ATK
// would only drop the gone object from the relation and leave the relation itself behind.
struct Tie {
    GWeakRef other;
    AtkRelationType from_other;
};

void Untie(GtkWidget* label, gpointer data) noexcept {
    auto* tie = static_cast<Tie*>(data);
    if (auto* other = static_cast<AtkObject*>(g_weak_ref_get(&tie->other))) {
        atk_object_remove_relationship(other, tie->from_other, gtk_widget_get_accessible(label));
        g_object_unref(other);
    }
}

void FreeTie(gpointer data, GClosure*) noexcept {
    auto* tie = static_cast<Tie*>(data);
    g_weak_ref_clear(&tie->other);
    delete tie;
}

void Relate(Control* label, Control* other, AtkRelationType from_label,
            AtkRelationType from_other) {
    AtkObject* mine = AccessibleOf(label);
    AtkObject* theirs = AccessibleOf(other);
    if (!mine || !theirs || mine == theirs) return;
    atk_object_add_relationship(mine, from_label, theirs);
    atk_object_add_relationship(theirs, from_other, mine);
    auto* tie = new Tie{{}, from_other};
    g_weak_ref_init(&tie->other, theirs);
    g_signal_connect_data(label->widget(), "destroy", G_CALLBACK(Untie), tie, FreeTie,
                          GConnectFlags(0));
}

}  // namespace

void NameBy(Control* label, Control* field) {
    GtkWidget* caption = label->widget();
    if (!GTK_IS_LABEL(caption)) return;
    // Not GTK's mnemonic widget, which relates the two by itself for most widgets but never
    // for a box.
    Relate(label, field, ATK_RELATION_LABEL_FOR, ATK_RELATION_LABELLED_BY);
    AtkObject* named = AccessibleOf(field);
    atk_object_set_name(named, gtk_label_get_text(GTK_LABEL(caption)));
    // A box of controls (a radio group, a column of check boxes) under a caption is a group.
    if (GTK_IS_BOX(field->widget())) atk_object_set_role(named, ATK_ROLE_GROUPING);
}

void DescribeBy(Control* label, Control* other) {
    Relate(label, other, ATK_RELATION_DESCRIPTION_FOR, ATK_RELATION_DESCRIBED_BY);
}

void Control::DescriptionChanged() {
    if (AtkObject* a = AccessibleOf(this)) atk_object_set_description(a, description().c_str());
}

}  // namespace kit
