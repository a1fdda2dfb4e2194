// What a client outside can send to any host of the service before a route ever runs: targets
// and heads without end, bodies whose length two readers would read apart, codings the service
// does not take, and a Host of its own choosing.
#include <chrono>
#include <string>
#include <vector>

#include "tests/server/AbuseFixture.h"
#include "tests/server/RawConnection.h"

namespace {

using namespace std::chrono_literals;

// Targets of up to 8192 bytes reach a route. 8193 bytes or more get 414.
constexpr std::size_t kTargetLimit = 8 * 1024;

// One answer as it came over the wire.
struct WireAnswer {
  // The whole reply as read from the socket, head and body together.
  std::string raw;

  // Reads the three digits after "HTTP/1.1 ". Any other start, including an empty read, gives 0.
  int status() const { return raw.starts_with("HTTP/1.1 ") ? std::stoi(raw.substr(9, 3)) : 0; }
  // The CRLF on both sides makes this match a whole header line.
  bool closes() const { return raw.find("\r\nConnection: close\r\n") != std::string::npos; }
  kit::Value json() const {
    const auto headEnd = raw.find("\r\n\r\n");
    // Parses without exceptions (third argument false). A body that is not JSON gives a discarded
    // value, and a reply with no blank line gives null.
    return headEnd == std::string::npos ? kit::Value() : kit::Value::parse(raw.substr(headEnd + 4), nullptr, false);
  }
  // The service's own refusal: its envelope, the state its status.
  bool inServiceWords() const {
    // value() with defaults makes a missing state or msg fail the check instead of throwing.
    const kit::Value envelope = json();
    return envelope.is_object() && envelope.value("state", 0) == status() && !envelope.value("msg", "").empty() &&
           raw.find("Content-Type: application/json") != std::string::npos;
  }
};

// Content-Length is computed from body. Any extra headers must each end in CRLF.
std::string postRequest(const std::string& path, const std::string& headers, const std::string& body) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
         headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class HttpAbuseTest : public AbuseTest {
 protected:
  // What comes back until the service closes the connection, or within five seconds.
  WireAnswer sendClosing(const std::string& request, int toPort = 0) {
    // A toPort of 0 means the main service port.
    RawConnection connection(kAttacker, toPort ? toPort : port());
    EXPECT_TRUE(connection.send(request));
    WireAnswer answer{connection.readUntilClosed(5s)};
    // readUntilClosed also returns after 5 s. This confirms the service, not the timeout, ended
    // the read.
    EXPECT_TRUE(connection.closedWithin(0ms)) << "the connection is still open";
    return answer;
  }

  std::string signedBody(Fields fields, const Login& login) {
    // The signed fields are put into OrderedFields before formBody turns them into a body.
    const auto signedFields = signer().signOrdinary(std::move(fields), login.token, login.device);
    return formBody(OrderedFields(signedFields.begin(), signedFields.end()));
  }
};

TEST_F(HttpAbuseTest, ALongTargetIsRefusedOnEveryHostBeforeAnyRoute) {
  struct Host {
    const char* name;
    std::string method;
    std::string before;  // the target's start and end around the letters
    std::string after;
    int port;
  };
  // Each host gets the text placed before and after its filler. Only the camera cloud is reached
  // on its own port.
  const std::vector<Host> hosts = {
      {"image host", "GET", settings().imagePrefix, "", port()},
      {"api", "POST", "/Mobilev4/", "", port()},
      {"object store", "PUT", settings().objectStorePrefix + "/" + settings().bucket + "/", "", port()},
      {"relay", "GET", settings().relay->prefix + "/files/", "", port()},
      {"page host", "GET", "/Html5/pages/", ".html", port()},
      {"camera cloud", "GET", settings().cameraCloudPrefix + "/live?cameraId=", "", cloudPort()},
  };
  // The filler makes the whole target exactly targetLength. For "/Html5/pages/" (13) and ".html"
  // (5), a length of 8193 gives 8175 'a's.
  const auto request = [](const Host& host, std::size_t targetLength) {
    const std::string letters(targetLength - host.before.size() - host.after.size(), 'a');
    return host.method + " " + host.before + letters + host.after +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
  };
  for (const auto& host : hosts) {
    SCOPED_TRACE(host.name);
    // Stops at once if a host's port was never set.
    ASSERT_NE(host.port, 0);
    // 30,000 letters once ended the process: the router's pattern matching ran out of stack.
    for (const std::size_t length : {kTargetLimit + 1, std::size_t{30'000}}) {
      SCOPED_TRACE(length);
      // Lengths of 8193 and 30,000 must both be refused before any route runs.
      const WireAnswer answer = sendClosing(request(host, length), host.port);
      EXPECT_EQ(answer.status(), 414) << answer.raw;
      EXPECT_TRUE(answer.inServiceWords()) << answer.raw;
      EXPECT_TRUE(answer.closes()) << answer.raw;
    }
    // At the limit the host's own route answers.
    RawConnection atLimit(kAttacker, host.port);
    // Exactly at the limit, the request reaches the host's route. Any status other than 0 or 414
    // shows it was handled. readAnswer is used because the connection may stay open.
    ASSERT_TRUE(atLimit.send(request(host, kTargetLimit)));
    const WireAnswer answered{atLimit.readAnswer(5s)};
    EXPECT_NE(answered.status(), 0) << answered.raw;
    EXPECT_NE(answered.status(), 414) << answered.raw;
    // Past what the HTTP library holds at all, it refuses the head itself; the service lives on.
    EXPECT_EQ(sendClosing(request(host, 100'000), host.port).status(), 414);
  }
}

TEST_F(HttpAbuseTest, LengthsThatDisagreeAreRefusedAndNothingHiddenInTheBodyIsAnswered) {
  // Behind a proxy that takes the other length, the body would be a request of its own.
  const std::string hidden = postRequest("/Mobilev4/Version", "", formBody(signer().signSelf({{"app_type", "ios"}})));
  const std::string length = std::to_string(hidden.size());
  // Each case sends two Content-Length headers that disagree: 0 and the full length in either
  // order, names in mixed case, or values one apart.
  const struct {
    const char* name;
    std::string lengths;
  } cases[] = {
      {"none, then the body's", "Content-Length: 0\r\nContent-Length: " + length + "\r\n"},
      {"the body's, then none", "Content-Length: " + length + "\r\nContent-Length: 0\r\n"},
      {"names in other cases", "content-length: 0\r\nCONTENT-LENGTH: " + length + "\r\n"},
      {"one apart", "Content-Length: " + length + "\r\nContent-Length: " + std::to_string(hidden.size() - 1) + "\r\n"},
  };
  for (const auto& [name, lengths] : cases) {
    SCOPED_TRACE(name);
    // keep-alive means that an answer to the hidden request, had it been read as a request, would
    // arrive on this same connection.
    const WireAnswer answer = sendClosing("POST /Mobilev4/Version HTTP/1.1\r\nHost: 127.0.0.1\r\n" + lengths +
                                          "Connection: keep-alive\r\n\r\n" + hidden);
    EXPECT_EQ(answer.status(), 400) << answer.raw;
    EXPECT_TRUE(answer.inServiceWords()) << answer.raw;
    EXPECT_TRUE(answer.closes()) << answer.raw;
    // Searching from offset 1 skips the first status line, so a match means a second answer was
    // sent.
    EXPECT_EQ(answer.raw.find("HTTP/1.1", 1), std::string::npos) << "a second answer: " << answer.raw;
  }
  // The same length twice is one length.
  const std::string body = formBody(signer().signSelf({{"app_type", "ios"}}));
  // postRequest appends its own Content-Length, so the header appears twice with equal values, and
  // the request must get 200.
  const WireAnswer twice = sendClosing(postRequest(
      "/Mobilev4/Version", "Connection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n", body));
  EXPECT_EQ(twice.status(), 200) << twice.raw;
  EXPECT_EQ(twice.json().value("state", 0), 200) << twice.raw;
}

TEST_F(HttpAbuseTest, HeadsTheServiceDoesNotTakeAreRefusedInItsWordsAtOnce) {
  const std::string version = "POST /Mobilev4/Version HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  const struct {
    const char* name;
    std::string request;
    int status;
  } cases[] = {
      {"a long header", version + "X-Padding: " + std::string(20'000, 'a') + "\r\nContent-Length: 0\r\n\r\n", 431},
      {"a long target", "GET /Html5/pages/" + std::string(20'000, 'a') + ".html HTTP/1.1\r\n\r\n", 414},
      {"identity coding", version + "Transfer-Encoding: identity\r\n\r\n", 501},
      {"gzip coding", version + "Transfer-Encoding: gzip\r\n\r\nabc", 501},
      {"an unknown coding", version + "Transfer-Encoding: x-unknown\r\nContent-Length: 3\r\n\r\nabc", 501},
      {"chunked after another coding", version + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", 411},
  };
  for (const auto& [name, request, status] : cases) {
    SCOPED_TRACE(name);
    const auto started = SteadyClock::now();
    const WireAnswer answer = sendClosing(request);
    // Refusal must come within 2 seconds, not after a read timeout.
    EXPECT_LT(SteadyClock::now() - started, 2s) << "held instead of refused";
    EXPECT_EQ(answer.status(), status) << answer.raw;
    EXPECT_TRUE(answer.inServiceWords()) << answer.raw;
    EXPECT_TRUE(answer.closes()) << answer.raw;
  }
}

TEST_F(HttpAbuseTest, AddressesInRepliesAreTheServicesOwnWhateverHostTheCallerNames) {
  const auto parent = login(kParent);
  const struct {
    const char* path;
    std::string body;
    const char* address;  // where the reply holds it
  } routes[] = {
      {"/Mobilev4/Version", formBody(signer().signSelf({{"app_type", "ios"}})), "/data/appurl"},
      {"/Mobilev4/share/info", signedBody({}, parent), "/data/share_url"},
      {"/Mobilev4/share/invit", signedBody({}, parent), "/data/url"},
      {"/Mobilev4/ExternalLinks", signedBody({{"name", "beva"}}, parent), "/data"},
      {"/Mobilev4/Kindergarten", signedBody({{"kindergarten_id", "1"}}, parent), "/data/url"},
  };
  // The service's own base address with its real port. Every address in a reply must start with
  // it.
  const std::string own = "http://127.0.0.1:" + std::to_string(port()) + "/";
  for (const auto& route : routes) {
    SCOPED_TRACE(route.path);
    // Host values: a foreign name, another port on the same address, a name followed by path and
    // query characters, and an empty value.
    for (const char* host : {"evil.example", "127.0.0.1:1", "evil.example/x?", ""}) {
      SCOPED_TRACE(host);
      RawConnection connection(kAttacker, port());
      std::string request = postRequest(route.path, "", route.body);
      request.replace(request.find("127.0.0.1"), 9, host);
      ASSERT_TRUE(connection.send(request));
      const WireAnswer answer{connection.readAnswer(5s)};
      // route.address is a JSON pointer such as "/data/url". A missing entry gives null and fails
      // is_string.
      const kit::Value address = answer.json().value(kit::Value::json_pointer(route.address), kit::Value());
      ASSERT_TRUE(address.is_string()) << answer.raw;
      EXPECT_TRUE(address.get<std::string>().starts_with(own)) << address;
    }
  }
}

}  // namespace
