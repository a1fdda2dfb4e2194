#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Value.h"
#include "server/SchoolService.h"
#include "tests/server/SeededTemplate.h"
#include "tests/server/TestSigner.h"

using OrderedFields = std::vector<std::pair<std::string, std::string>>;
using Fields = std::map<std::string, std::string>;

// A seeded school service on a free loopback port, over a fresh copy of the demo data, with a
// manual clock, and a client that speaks the application's wire form.
class ServiceFixture : public ::testing::Test {
 protected:
  struct Login {
    std::string token;
    std::string device;
    kit::Value user;
  };

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Restarts the service with changed settings over the same data folder.
  void restart(const std::function<void(school::SchoolSettings&)>& adjust);

  static std::string formBody(const OrderedFields& fields);
  kit::Value postForm(const std::string& path, const std::string& body, const httplib::Params& query = {});
  kit::Value postSelfSigned(const std::string& path, const OrderedFields& fields);
  // Signs the body's fields as the application's client does; the query travels unsigned.
  kit::Value postSigned(const std::string& path, Fields fields, const std::string& token, const std::string& device,
                        const httplib::Params& query = {});
  kit::Value postSigned(const std::string& path, Fields fields, const Login& login) {
    return postSigned(path, std::move(fields), login.token, login.device);
  }
  kit::Value loginReply(const std::string& phone, const std::string& password, const std::string& device);
  Login login(const std::string& phone, const std::string& password = "123456");
  // The relay token of a school login's messaging account; empty when the relay refuses it.
  std::string relayToken(const std::string& phone);

  static std::string newDevice();
  std::vector<std::string> logLines() const;
  std::vector<std::pair<std::string, std::string>> smsMessages() const;

  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  int port() const { return port_; }
  int cloudPort() const { return service_->cameraCloudPort().value_or(0); }
  httplib::Client& client() { return *client_; }
  const school::SchoolSettings& settings() const { return settings_; }
  const TestSigner& signer() const { return *signer_; }
  kit::ManualClock& clock() { return *clock_; }

 private:
  void start();

  static std::unique_ptr<SeededTemplate> seededTemplate_;
  std::filesystem::path dataFolder_;
  school::SchoolSettings settings_;
  std::unique_ptr<TestSigner> signer_;
  std::shared_ptr<kit::ManualClock> clock_;
  mutable std::mutex captureMutex_;
  std::vector<std::string> logLines_;
  std::vector<std::pair<std::string, std::string>> sms_;
  std::unique_ptr<school::SchoolService> service_;
  int port_ = 0;
  std::unique_ptr<httplib::Client> client_;
};
