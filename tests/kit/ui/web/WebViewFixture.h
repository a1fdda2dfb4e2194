/*
 * Gives web view tests a 375 by 603 point web view shown through a UI tester, a delegate that
 * records each load's start and end, and a loopback server whose routes return fixed bodies. A
 * test registers routes with serve, servePage or serveImage, starts the server, loads a page, and
 * then calls waitForEnds with the running count of ended loads. The count must be cumulative
 * because the delegate keeps every event for the whole test.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/foundation/RunLoop.h"
#include "kit/gfx/Image.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/WebView.h"
#include "tests/support/LoopbackServer.h"

namespace kit {

// What the web view told its delegate, in order: "start", "finish" (with the title then) or "fail".
class RecordingWebDelegate : public WebViewDelegate {
 public:
  void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
  void webViewDidFinishLoad(WebView& webView) override {
    events.push_back("finish");
    titles.push_back(webView.title());
  }
  void webViewDidFailLoadWithError(WebView&, const Error& error) override {
    events.push_back("fail");
    errors.push_back(error);
  }

  // A load ends either by finishing or by failing, so the two lists together count ended loads;
  // waitForEnds compares this count with its target.
  std::size_t ends() const { return titles.size() + errors.size(); }

  std::vector<std::string> events;
  std::vector<std::string> titles;
  std::vector<Error> errors;
};

// A web view filling a headless screen, and a loopback server for its pages and images.
class WebViewFixture : public ::testing::Test {
 protected:
  // The longest time, in seconds, that waitForEnds runs the loop before it reports a failure.
  static constexpr double loadSeconds = 10;

  void SetUp() override {
    // Each test builds a fresh view; the delegate is a field initialised with the fixture, so it
    // already exists when it is set here.
    webView = std::make_shared<WebView>(Rect{0, 0, 375, 603});
    webView->setDelegate(delegate);
    ui.show(webView);
  }

  // Body and content type are moved into the handler, which answers every GET of the path with the
  // same content.
  void serve(const std::string& path, std::string body, std::string contentType) {
    server.route(
        "GET", path,
        [body = std::move(body), contentType = std::move(contentType)](
            const httplib::Request&, httplib::Response& response) { response.set_content(body, contentType); });
  }
  void servePage(const std::string& path, std::string html) {
    serve(path, std::move(html), "text/html; charset=utf-8");
  }
  // The image is encoded as PNG once, when the route is registered, and its bytes are then served
  // as a string.
  void serveImage(const std::string& path, Color color, Size pixels) {
    const Data png = Image::filled(color, pixels)->pngData();
    serve(path, std::string(png.begin(), png.end()), "image/png");
  }

  // Runs the loop (real time, for the network and the worker queues) until `count` loads have ended.
  ::testing::AssertionResult waitForEnds(std::size_t count) {
    // Runs until the count is reached or the time runs out. The UI is settled in both cases, so
    // later checks see the drawn state.
    const bool ended = RunLoop::main().runUntil([&] { return delegate->ends() >= count; }, loadSeconds);
    ui.settle();
    if (ended) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "only " << delegate->ends() << " of " << count << " loads ended";
  }

  // Keeps only the path of each recorded request, for membership checks.
  std::vector<std::string> requestedPaths() const {
    std::vector<std::string> paths;
    for (const auto& request : server.requests()) paths.push_back(request.path);
    return paths;
  }

  void load(const std::string& address) {
    UrlRequest request;
    request.url = address;
    webView->loadRequest(std::move(request));
  }

  UiTester ui;
  test_support::LoopbackServer server;
  std::shared_ptr<RecordingWebDelegate> delegate = std::make_shared<RecordingWebDelegate>();
  std::shared_ptr<WebView> webView;
};

}  // namespace kit
