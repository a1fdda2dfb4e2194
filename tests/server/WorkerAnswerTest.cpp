/*
 * Tests the framing a gate uses to relay a worker's HTTP answer to a client. relay feeds an answer
 * to WorkerAnswer in pieces and records whether take accepted every piece, whether the end was
 * found, which connections are kept and what bytes were passed on. The cases cover each way an
 * answer can end, at several piece sizes, and the Connection headers added or removed on the way.
 * They also check that malformed answers are refused.
 */
#include "server/http/WorkerAnswer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// accepted starts true, so an empty answer, which offers no piece, counts as accepted.
struct Relayed {
  bool accepted = true;
  bool complete = false;
  bool keepsClient = false;
  bool keepsWorker = false;
  std::string toClient;
};

// Feeds the answer in pieces of `piece` bytes, as the worker's socket might hand it over.
Relayed relay(const std::string& answer, std::size_t piece, bool headRequest = false, bool clientKeepsAlive = true,
              bool workerMayKeepAlive = true) {
  school::WorkerAnswer framing(headRequest, clientKeepsAlive, workerMayKeepAlive);
  Relayed relayed;
  // The loop stops at the first refused piece or once the framing is complete, so bytes after the
  // end are never offered.
  for (std::size_t at = 0; at < answer.size() && relayed.accepted && !framing.complete(); at += piece) {
    relayed.accepted = framing.take(std::string_view(answer).substr(at, piece), relayed.toClient);
  }
  relayed.complete = framing.complete();
  relayed.keepsClient = framing.keepsClient();
  relayed.keepsWorker = framing.keepsWorker();
  return relayed;
}

TEST(WorkerAnswerTest, FindsTheEndOfEveryFramingInAnyPieces) {
  const struct {
    const char* name;
    std::string answer;
    bool headRequest;
  } cases[] = {
      {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false},
      {"empty length", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false},
      {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\na;x=1\r\n0123456789\r\n0\r\n\r\n",
       false},
      {"chunked with trailers", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\nT: 1\r\n\r\n",
       false},
      {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false},
      {"head", "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n", true},
      {"interim first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false},
  };
  for (const auto& [name, answer, headRequest] : cases) {
    // Pieces of 1 and 7 bytes split heads, chunk sizes and bodies at many places, and the whole
    // answer checks a single take.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, answer.size()}) {
      SCOPED_TRACE(std::string(name) + " in pieces of " + std::to_string(piece));
      const Relayed relayed = relay(answer, piece, headRequest);
      EXPECT_TRUE(relayed.accepted);
      EXPECT_TRUE(relayed.complete);
      EXPECT_TRUE(relayed.keepsClient);
      EXPECT_TRUE(relayed.keepsWorker);
      // Byte-for-byte equality shows that these framings pass through unchanged when both sides
      // keep alive.
      EXPECT_EQ(relayed.toClient, answer);
    }
  }
}

TEST(WorkerAnswerTest, TellsTheClientWhenItsConnectionEnds) {
  const std::string closing = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok";
  const Relayed workerCloses = relay(closing, 3);
  EXPECT_TRUE(workerCloses.complete);
  EXPECT_FALSE(workerCloses.keepsWorker);
  EXPECT_TRUE(workerCloses.keepsClient) << "the client's connection is the gate's, not the worker's";
  // The worker's Connection: close header is removed from what the client receives.
  EXPECT_EQ(workerCloses.toClient, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");

  const Relayed clientCloses = relay("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", 3, false, false);
  EXPECT_FALSE(clientCloses.keepsClient);
  // When the client will not keep alive, Connection: close is added after the last header of the
  // head.
  EXPECT_EQ(clientCloses.toClient, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");

  // After an HTTP/1.0 request the worker closes even where its answer offers to keep alive.
  const Relayed afterOldRequest =
      relay("HTTP/1.1 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 2\r\n\r\nok", 3, false, false, false);
  EXPECT_TRUE(afterOldRequest.complete);
  EXPECT_FALSE(afterOldRequest.keepsWorker);

  // Only the worker's close can end an answer without a length.
  const Relayed unframed = relay("HTTP/1.1 200 OK\r\n\r\nsome bytes", 4);
  // With neither a length nor chunking the end is unknown, so the answer never completes here and
  // neither connection is kept.
  EXPECT_FALSE(unframed.complete);
  EXPECT_FALSE(unframed.keepsClient);
  EXPECT_FALSE(unframed.keepsWorker);
  EXPECT_EQ(unframed.toClient, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nsome bytes");
}

TEST(WorkerAnswerTest, RefusesWhatIsNotAnAnswer) {
  for (const std::string broken :
       {"garbage\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "HTTP/1.1 200 OK\r\nno colon\r\n\r\n"}) {
    SCOPED_TRACE(broken);
    EXPECT_FALSE(relay(broken, broken.size()).accepted);
  }
}

}  // namespace
