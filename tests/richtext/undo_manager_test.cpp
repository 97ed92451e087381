/*
 * Pins down how UndoManager keeps, replaces and drops items. The tests push named items, then read
 * the stack through names() and the calls an item received through its counters. An item built
 * with undoable set to false plays the empty one.
 */
#include "richtext/undo/undo_manager.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// An item that counts what the stack does with it.
class Item : public UndoItemInterface {
public:
    explicit Item(QString name, bool undoable = true) : name_(std::move(name)), undoable_(undoable) {}
    void finish() override { ++finished; }
    QString getUndoName() const override { return name_; }
    bool isRedoable() const override { return true; }
    bool isUndoable() const override { return undoable_; }
    void redo() override { ++redone; }
    void undo() override { ++undone; }

    int finished = 0;
    int redone = 0;
    int undone = 0;

private:
    QString name_;
    bool undoable_;
};

// Shared ownership lets a test hold on to an item and read its counters after the stack has
// dropped it.
std::shared_ptr<Item> item(const QString &name, bool undoable = true)
{
    return std::make_shared<Item>(name, undoable);
}

QStringList names(const UndoManager &stack)
{
    QStringList list;
    // peek(0) is the top, so counting down lists the oldest item first.
    for (int n = stack.getStackSize() - 1; n >= 0; --n)
        list << stack.peek(n)->getUndoName();
    return list;
}

} // namespace

TEST(UndoStack, ALimitKeepsTheNewestItems)
{
    struct Case {
        int limit;
        int pushes;
        QStringList kept;
    };
    // A limit of n leaves n + 1 items: with limit 2, four pushes keep 2, 3 and 4, and limit 0
    // still keeps one. A negative limit drops nothing and is stored as -1.
    const Case cases[] = {{2, 4, {"2", "3", "4"}}, {0, 2, {"2"}}, {-5, 3, {"1", "2", "3"}}};
    for (const Case &c : cases) {
        UndoManager stack(c.limit);
        for (int i = 1; i <= c.pushes; ++i)
            stack.push(item(QString::number(i)));
        EXPECT_EQ(names(stack), c.kept) << c.limit;
    }
    UndoManager stack(-5);
    EXPECT_EQ(stack.getStackLimit(), -1);
}

TEST(UndoStack, LoweringTheLimitDropsTheOldest)
{
    UndoManager stack(-1);
    for (int i = 1; i <= 5; ++i)
        stack.push(item(QString::number(i)));
    stack.setStackLimit(1);
    EXPECT_EQ(names(stack), (QStringList{"4", "5"}));
    EXPECT_EQ(stack.getUndoName(), QStringLiteral("5"));
    // Clearing removes the items but not the limit of 1, so the third push below drops "a" again.
    stack.clear();
    stack.push(item("a"));
    stack.push(item("b"));
    stack.push(item("c"));
    EXPECT_EQ(names(stack), (QStringList{"b", "c"}));
}

TEST(UndoStack, AnEmptyTopIsReplacedAfterBeingFinished)
{
    UndoManager stack(-1);
    auto empty = item("empty", false);
    stack.push(item("first"));
    stack.push(empty);
    // This push finds the empty item on top, finishes it once and takes its place.
    stack.push(item("second"));
    EXPECT_EQ(empty->finished, 1);
    EXPECT_EQ(names(stack), (QStringList{"first", "second"}));
}

TEST(UndoStack, OneRedoLevel)
{
    UndoManager stack(-1);
    auto a = item("a");
    auto b = item("b");
    stack.push(a);
    stack.push(b);
    stack.undo();
    // There is room for one redo item: "a" pushes out "b", which is finished and can't be redone
    // any more.
    stack.undo();
    EXPECT_EQ(b->finished, 1);
    EXPECT_EQ(a->undone, 1);
    EXPECT_EQ(stack.getRedoName(), QStringLiteral("a"));
    stack.redo();
    EXPECT_EQ(a->redone, 1);
    EXPECT_EQ(stack.getUndoName(), QStringLiteral("a"));
    EXPECT_EQ(stack.getRedoName(), QString());
    EXPECT_FALSE(stack.isRedoable());
}

TEST(UndoStack, ANewChangeDropsTheRedoItemAnEmptyItemDoesNot)
{
    UndoManager stack(-1);
    stack.push(item("a"));
    stack.push(item("b"));
    stack.undo();
    // An item with nothing to undo leaves "b" redoable; the real change "c" ends that.
    stack.push(item("empty", false));
    EXPECT_TRUE(stack.isRedoable());
    stack.push(item("c"));
    EXPECT_FALSE(stack.isRedoable());
}

TEST(UndoStack, PopKeepsTheRedoItemOnlyOnALastItem)
{
    UndoManager stack(-1);
    stack.push(item("a"));
    stack.push(item("b"));
    stack.undo();
    // Here "a" is the only item left, and popping it keeps "b" for redo. In the second stack "a"
    // remains below the popped "b", and the redo item "c" goes.
    stack.pop();
    EXPECT_TRUE(stack.isRedoable());
    UndoManager two(-1);
    two.push(item("a"));
    two.push(item("b"));
    two.push(item("c"));
    two.undo();
    two.pop();
    EXPECT_FALSE(two.isRedoable());
}

TEST(UndoStack, AnEmptyStackAnswersNothing)
{
    UndoManager stack(3);
    EXPECT_EQ(stack.getUndoName(), QString());
    EXPECT_FALSE(stack.isUndoable());
    EXPECT_EQ(stack.peek(0), nullptr);
    // With nothing to act on, these calls change nothing, and a null item is not stored.
    stack.undo();
    stack.pop();
    stack.redo();
    stack.push(nullptr);
    EXPECT_EQ(stack.getStackSize(), 0);
}
