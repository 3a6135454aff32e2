// The control tree: what a container takes, and what each node hears as it moves.
#include "kit/core/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kit {
namespace {

// Shared by the Heard nodes, so the order of events across nodes shows. It outlives a test, hence
// the clear() before a run that is compared.
std::vector<std::string> g_heard;

class Heard : public Node {
  public:
    explicit Heard(std::string name, bool window = false)
        : name_(std::move(name)), window_(window) {}
    bool IsWindow() const override { return window_; }

  protected:
    void Attached() override { g_heard.push_back(name_ + " in"); }
    void Detached(Node*) override { g_heard.push_back(name_ + " out"); }
    void Removed(Node*, size_t index) override {
        g_heard.push_back(name_ + " lost " + std::to_string(index));
    }

  private:
    std::string name_;
    bool window_;
};

TEST(NodeTest, ATakenChildLeavesItsOldContainerFirst) {
    g_heard.clear();
    Heard* a = new Heard("a");
    Heard* b = new Heard("b");
    Heard* x = new Heard("x");
    Heard* y = new Heard("y");
    ASSERT_TRUE(a->Take(x));
    ASSERT_TRUE(a->Take(y));
    ASSERT_TRUE(b->Take(x));
    // Moving x: a reports the lost index 0 first, then x hears it is out, then in. The container b
    // hears nothing here.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"x in", "y in", "a lost 0", "x out", "x in"}));
    EXPECT_EQ(x->parent(), b);
    EXPECT_EQ(a->children(), std::vector<Node*>{y});
    g_heard.clear();
    y->DetachFromParent();
    y->DetachFromParent();  // in none: nothing
    // y was second in a, but slid to index 0 when x left, so 0 is reported.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a lost 0", "y out"}));
    // A detached node has no owner, so the test deletes y itself.
    delete y;
    delete a;
    delete b;  // and x with it
}

TEST(NodeTest, NoContainerTakesAWindowItselfOrOneAboveIt) {
    Heard top("top"), window("w", true);
    // middle and leaf are on the heap because a container deletes its children; top, on the stack,
    // frees both when it goes out of scope.
    Heard* middle = new Heard("middle");
    Heard* leaf = new Heard("leaf");
    ASSERT_TRUE(top.Take(middle));
    ASSERT_TRUE(middle->Take(leaf));
    EXPECT_FALSE(leaf->CanTake(&top));
    EXPECT_FALSE(leaf->CanTake(middle));
    EXPECT_FALSE(leaf->CanTake(leaf));
    EXPECT_FALSE(leaf->CanTake(&window));
    EXPECT_FALSE(leaf->CanTake(nullptr));
    EXPECT_TRUE(window.CanTake(leaf));
    // A refused Take returns false and leaves the tree as it was.
    EXPECT_FALSE(middle->Take(&top));
    EXPECT_EQ(top.parent(), nullptr);
}

TEST(NodeTest, FlagsStartAsAskedAndChangeWhenSet) {
    Heard control("c");
    EXPECT_TRUE(control.shown());
    EXPECT_TRUE(control.enabled());
    EXPECT_EQ(control.tooltip(), "");
    control.SetShown(false);
    control.SetEnabled(false);
    control.SetTooltip("why");
    EXPECT_FALSE(control.shown());
    EXPECT_FALSE(control.enabled());
    EXPECT_EQ(control.tooltip(), "why");
}

}  // namespace
}  // namespace kit
