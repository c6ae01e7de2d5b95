#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/ComponentCast.h"

namespace {

class Shape : public Component {};
class Box : public Shape {};
class Circle : public Shape {};
class Pinned : public Box {};
class Unrelated : public Component {};
// Component is not the first base here, so a T* and its Component* differ.
struct Tagged {
    virtual ~Tagged() = default;
    int mark = 7;
};
class TaggedBox : public Tagged, public Box {};

// Many classes of one shape: more than the answers have slots, so some
// classes are sure to meet in one.
template <int N>
class Numbered : public Shape {};

template <int... Ns>
void AddNumbered(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, Ns...>) {
    (out.push_back(std::make_unique<Numbered<Ns>>()), ...);
}

// Asks every component twice over (once to learn, once from what was kept),
// in an order that switches classes at every call, and compares with dynamic_cast.
template <class T>
void ExpectSameAsDynamicCast(const std::vector<std::unique_ptr<Component>>& all) {
    for (int round = 0; round < 2; ++round)
        for (const auto& c : all) {
            EXPECT_EQ(ComponentCast<T>(c.get()), dynamic_cast<T*>(c.get())) << typeid(*c).name() << " as " << typeid(T).name();
            EXPECT_EQ(ComponentCast<const T>(c.get()), dynamic_cast<const T*>(c.get()));
        }
}

TEST(ComponentCast, AnswersAsDynamicCastForEveryClassAndBase) {
    std::vector<std::unique_ptr<Component>> all;
    all.push_back(std::make_unique<Shape>());
    all.push_back(std::make_unique<Box>());
    all.push_back(std::make_unique<Circle>());
    all.push_back(std::make_unique<Pinned>());
    all.push_back(std::make_unique<Unrelated>());
    all.push_back(std::make_unique<TaggedBox>());
    AddNumbered(all, std::make_integer_sequence<int, 80>{});
    // Two of each class, so a kept answer meets a second object.
    all.push_back(std::make_unique<Box>());
    all.push_back(std::make_unique<TaggedBox>());
    all.push_back(std::make_unique<Numbered<3>>());

    ExpectSameAsDynamicCast<Shape>(all);
    ExpectSameAsDynamicCast<Box>(all);
    ExpectSameAsDynamicCast<Pinned>(all);
    ExpectSameAsDynamicCast<Unrelated>(all);
    ExpectSameAsDynamicCast<TaggedBox>(all);
    ExpectSameAsDynamicCast<Numbered<3>>(all);
    ExpectSameAsDynamicCast<Numbered<77>>(all);
    ExpectSameAsDynamicCast<Tagged>(all);  // not a component class: asked of dynamic_cast itself

    TaggedBox* tb = ComponentCast<TaggedBox>(all[5].get());
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(tb->mark, 7);
}

}  // namespace
