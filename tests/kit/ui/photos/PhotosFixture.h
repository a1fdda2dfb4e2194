#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kit/foundation/Files.h"
#include "kit/foundation/RunLoop.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "kit/ui/photos/MediaAccess.h"
#include "kit/ui/photos/PhotoLibrary.h"
#include "tests/support/TestHome.h"

namespace kit {

// A headless window over a screen that presents, a home folder of the test's own with an empty
// camera roll, and a new device's media permissions.
class PhotosTest : public ::testing::Test {
 protected:
  PhotosTest() {
    MediaAccess::reset();
    tester.window().setRootContent(presenter);
    tester.settle();
  }
  ~PhotosTest() override { MediaAccess::reset(); }

  // A picture of `width` x `height` pixels, left half `left`, right half `right`, put in the
  // camera roll as `name`.
  std::filesystem::path addPicture(const std::string& name, int width, int height, Color left,
                                   Color right = Color::rgb(0, 0, 255)) {
    Canvas canvas({static_cast<double>(width), static_cast<double>(height)}, 1);
    canvas.fillRect({0, 0, width / 2.0, static_cast<double>(height)}, left);
    canvas.fillRect({width / 2.0, 0, width / 2.0, static_cast<double>(height)}, right);
    const auto file = PhotoLibrary::folder() / name;
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(writeFileAtomically(file, canvas.snapshot()->pngData()).ok());
    return file;
  }

  void present(std::shared_ptr<ViewController> controller) {
    presenter->presentViewController(std::move(controller), false);
    tester.settle();
  }

  // Runs the loop until `done` holds, waiting in real time for the worker queues.
  bool waitFor(const std::function<bool()>& done) {
    const bool happened = RunLoop::main().runUntil(done, 10);
    tester.settle();
    return happened;
  }

  test_support::TestHome home{"pomaru-photos"};
  UiTester tester;
  std::shared_ptr<ViewController> presenter = std::make_shared<ViewController>();
};

}  // namespace kit
