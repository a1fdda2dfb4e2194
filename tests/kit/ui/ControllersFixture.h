#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/testing/UiTester.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

namespace kit {

using CallLog = std::vector<std::string>;

// A screen that writes each lifecycle call to a log shared with the test, as "name:call".
class RecordingController : public ViewController {
 public:
  RecordingController(std::string name, std::shared_ptr<CallLog> log) : name_(std::move(name)), log_(std::move(log)) {}

  void viewDidLoad() override { record("viewDidLoad"); }
  void viewWillAppear(bool) override { record("willAppear"); }
  void viewDidAppear(bool) override { record("didAppear"); }
  void viewWillDisappear(bool) override { record("willDisappear"); }
  void viewDidDisappear(bool) override { record("didDisappear"); }
  void didReceiveMemoryWarning() override { record("memoryWarning"); }
  // A target for bar buttons.
  void tapped() { record("tapped"); }

  const std::string& name() const { return name_; }

 private:
  void record(const char* call) { log_->push_back(name_ + ":" + call); }

  std::string name_;
  std::shared_ptr<CallLog> log_;
};

// A headless window on a manual clock, and screens that log their lifecycle.
class ControllersTest : public ::testing::Test {
 public:
  std::shared_ptr<RecordingController> screen(const std::string& name) {
    auto controller = std::make_shared<RecordingController>(name, log);
    controller->setTitle(name);
    return controller;
  }

  // The root of the window, shown, with the log emptied of its start.
  void show(const std::shared_ptr<ViewController>& root) {
    tester.window().setRootContent(root);
    tester.settle();
    log->clear();
  }

  std::shared_ptr<NavigationController> stack(std::vector<std::shared_ptr<ViewController>> screens) {
    auto navigation = std::make_shared<NavigationController>();
    navigation->setViewControllers(std::move(screens), false);
    return navigation;
  }

  std::shared_ptr<TabBarController> tabs(std::vector<std::shared_ptr<ViewController>> controllers) {
    auto tabBarController = std::make_shared<TabBarController>();
    tabBarController->setViewControllers(std::move(controllers));
    return tabBarController;
  }

  CallLog takeLog() {
    CallLog taken = std::move(*log);
    log->clear();
    return taken;
  }

  void finishTransitions() { tester.runFor(ViewController::transitionDuration); }

  // A drag of the finger from the left edge of the window, across the content.
  void swipeFromLeftEdge(double distance, double startX = 5, double seconds = 0.3) {
    tester.dragAt({startX, 300}, {startX + distance, 300}, seconds);
  }

  static Rect frameInWindow(const View& view) { return view.convertRectToView(view.bounds(), nullptr); }

  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  UiTester tester;
};

}  // namespace kit
