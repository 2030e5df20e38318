// The hierarchy printer's text.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/mechanics/input/print_prefab.h"

namespace {

// Builds small trees of scene objects, puts a PrintPrefab on the root and compares its text with a
// literal drawing of the tree. The component's own object is the first line and children follow in
// creation order.
class PrintTest : public ::testing::Test {
  protected:
    engine::SceneObject& Node(const std::string& name, engine::SceneObject& parent) {
        return world.CreateObject(name, parent);
    }
    // Checks the console as well as the field: CreateZone must leave the text in content and log
    // the same text at Info level.
    std::string Print(PrintPrefab& printer) {
        printer.CreateZone();
        EXPECT_TRUE(world.console().Contains(engine::LogLevel::Info, printer.content));
        return printer.content;
    }
    engine::World world;
};

TEST_F(PrintTest, TwoBranchesWithAGrandchild) {
    engine::SceneObject& p = world.CreateObject("P");
    auto& printer = p.AddComponent<PrintPrefab>();
    Node("A1", Node("A", p));
    Node("B", p);
    EXPECT_EQ(Print(printer), "P\n┣━ A\n┃  ┗━ A1\n┗━ B\n");
}

TEST_F(PrintTest, DeeperTreesMixLastAndNotLastBranches) {
    engine::SceneObject& root = world.CreateObject("Root");
    auto& printer = root.AddComponent<PrintPrefab>();
    engine::SceneObject& a = Node("A", root);
    engine::SceneObject& a1 = Node("A1", a);
    Node("A1x", a1);
    Node("A1y", a1);
    engine::SceneObject& a2 = Node("A2", a);
    Node("A2x", a2);
    engine::SceneObject& b = Node("B", root);
    Node("B1", Node("B0", b));
    // A2 is the last child of A, so A2x gets the bar of A and then four blanks. B is the last
    // child of Root, so nothing below it has a bar: B0 is indented by four blanks, B1 by eight.
    EXPECT_EQ(Print(printer),
              "Root\n"
              "┣━ A\n"
              "┃  ┣━ A1\n"
              "┃  ┃  ┣━ A1x\n"
              "┃  ┃  ┗━ A1y\n"
              "┃  ┗━ A2\n"
              "┃      ┗━ A2x\n"
              "┗━ B\n"
              "    ┗━ B0\n"
              "        ┗━ B1\n");
}

TEST_F(PrintTest, NoChildrenPrintsTheOwnNameOnly) {
    auto& printer = world.CreateObject("Lonely").AddComponent<PrintPrefab>();
    EXPECT_EQ(Print(printer), "Lonely\n");
}

}  // namespace
