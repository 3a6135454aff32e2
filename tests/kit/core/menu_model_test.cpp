// The menus the kit keeps, and its loop's state, without a window.
#include "kit/core/menu_model.h"

#include <gtest/gtest.h>

#include "kit/core/loop_state.h"

namespace kit {
namespace {

// Ids come from one run for the whole model, so items in different menus never share one: Open in
// File takes kFirstId and Wrap in View takes the next.
TEST(MenuModelTest, ItemsGetIdsInOrderUntilTheyRunOut) {
    MenuModel model;
    Menu* file = model.Add("File");
    Menu* view = model.Add("View");
    MenuItem* open = model.Append(file, MenuItemKind::Plain, "Open");
    MenuItem* wrap = model.Append(view, MenuItemKind::Check, "Wrap");
    ASSERT_NE(open, nullptr);
    ASSERT_NE(wrap, nullptr);
    EXPECT_EQ(open->id, MenuModel::kFirstId);
    EXPECT_EQ(wrap->id, MenuModel::kFirstId + 1);
    EXPECT_FALSE(wrap->checked);
    EXPECT_EQ(model.Find(wrap->id), wrap);
    // An id below the range and a null menu both give null, so callers must check.
    EXPECT_EQ(model.Find(MenuModel::kFirstId - 1), nullptr);
    EXPECT_EQ(model.Append(nullptr, MenuItemKind::Plain, "x"), nullptr);
    ASSERT_EQ(model.menus().size(), 2u);
    EXPECT_EQ(model.menus()[1]->name, "View");

    // Append gives null once kLastId is used, which ends the loop with the final item in last.
    MenuItem* last = nullptr;
    while (MenuItem* item = model.Append(file, MenuItemKind::Plain, "more")) last = item;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->id, MenuModel::kLastId);
    EXPECT_EQ(model.Append(view, MenuItemKind::Quit, "Quit"), nullptr);
}

TEST(LoopStateTest, QuittingStartsOnceAndTheHandlerIsAsked) {
    LoopState loop;
    EXPECT_TRUE(loop.AskShouldQuit());  // nobody to ask
    int answer = 0;
    loop.OnShouldQuit([](void* data) { return *static_cast<int*>(data); }, &answer);
    EXPECT_FALSE(loop.AskShouldQuit());
    // The handler reads answer afresh through its data pointer; a nonzero 5 counts as yes.
    answer = 5;
    EXPECT_TRUE(loop.AskShouldQuit());
    // Asking changes no state. Quit does, and returns true on the first call alone.
    EXPECT_FALSE(loop.quitting());
    EXPECT_TRUE(loop.Quit());
    EXPECT_FALSE(loop.Quit());
    EXPECT_TRUE(loop.quitting());
}

}  // namespace
}  // namespace kit
