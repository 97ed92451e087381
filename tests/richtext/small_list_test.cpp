/*
 * Checks SmallList against std::vector by making the same appends and erasures on both and
 * comparing the results. The elements are shared pointers, so weak pointers kept beside the list
 * can tell whether it let go of them.
 */
#include "richtext/model/small_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<int> valuesOf(const SmallList<std::shared_ptr<int>> &list)
{
    std::vector<int> values;
    for (const auto &value : list)
        values.push_back(*value);
    return values;
}

// Each case appends 1..n and erases the elements at the given places, in and out of place;
// the list holds what a vector holds after the same, copies are independent, and every
// element it let go is released.
TEST(SmallList, HoldsWhatAVectorHolds)
{
    struct Case {
        int appended;
        std::vector<int> erasedAt;
    };
    // Places count in the list as already shortened: {5, {4, 0, 1}} goes from 1 2 3 4 5 to 1 2 3
    // 4, then 2 3 4, then 2 4.
    const Case cases[] = {{0, {}}, {1, {}}, {1, {0}}, {2, {}}, {2, {0}}, {2, {1, 0}}, {3, {1}}, {5, {4, 0, 1}}};
    for (const Case &c : cases) {
        // Declared outside the inner block, so it outlives the list and both copies, which own the
        // elements too.
        std::vector<std::weak_ptr<int>> watched;
        {
            SmallList<std::shared_ptr<int>> list;
            std::vector<int> expected;
            for (int i = 1; i <= c.appended; ++i) {
                auto value = std::make_shared<int>(i);
                watched.push_back(value);
                list.push_back(value);
                expected.push_back(i);
            }
            // Taken before the erasures, so its size must still be the number appended.
            const SmallList<std::shared_ptr<int>> before = list;
            for (const int at : c.erasedAt) {
                list.erase(list.begin() + at);
                expected.erase(expected.begin() + at);
            }
            EXPECT_EQ(valuesOf(list), expected) << c.appended;
            EXPECT_EQ(list.size(), expected.size());
            EXPECT_EQ(list.empty(), expected.empty());
            if (!expected.empty()) {
                EXPECT_EQ(*list.front(), expected.front());
                EXPECT_EQ(*list.back(), expected.back());
            }
            EXPECT_THROW(list.at(expected.size()), std::out_of_range);
            EXPECT_EQ(int(before.size()), c.appended);
            SmallList<std::shared_ptr<int>> assigned;
            // Gives the target an element of its own, which the assignment has to replace.
            assigned.push_back(std::make_shared<int>(0));
            assigned = before;
            EXPECT_EQ(valuesOf(assigned), valuesOf(before));
            list.clear();
            EXPECT_TRUE(list.empty());
        }
        for (const auto &value : watched)
            EXPECT_TRUE(value.expired()) << c.appended;
    }
}

} // namespace
