/*
 * Relays a worker's HTTP answer to the client as its bytes arrive and tracks where the answer
 * ends. take buffers the head up to its blank line. takeHead checks the status line, drops the
 * worker's Connection and Keep-Alive headers and picks a framing. takeBody then steps through a
 * state machine for fixed-length, chunked or until-close bodies. Body bytes go out unchanged up to
 * the answer's end. takeHead fixes the two keep flags, and overrun_ later withdraws the worker's
 * flag if bytes follow a complete answer.
 */
#include "server/http/WorkerAnswer.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "server/http/HeaderText.h"

namespace school {
namespace {

constexpr std::string_view kAnswerHeadEnd = "\r\n\r\n";
// Far above any head the workers write: more is not an answer.
constexpr std::size_t kAnswerHeadLimitBytes = 64 * 1024;
constexpr std::size_t kAnswerChunkLineLimitBytes = 4 * 1024;

// 1xx, 204 and 304 answers carry no body, whatever Content-Length they send.
bool statusHasNoBody(int status) { return (status >= 100 && status < 200) || status == 204 || status == 304; }

std::optional<int> answerStatusOf(std::string_view statusLine) {
  // The status line must start with "HTTP/1.", have a space at index 8 and be at least 12 bytes
  // long, so that indices 9 to 11 hold three characters. All three must be digits: "HTTP/1.1 200
  // OK" gives 200, while "HTTP/1.1 2x0" stops parsing early and is rejected.
  if (!statusLine.starts_with("HTTP/1.") || statusLine.size() < 12 || statusLine[8] != ' ') return std::nullopt;
  int status = 0;
  const auto digits = statusLine.substr(9, 3);
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), status);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
  return status;
}

}  // namespace

WorkerAnswer::WorkerAnswer(bool headRequest, bool clientKeepsAlive, bool workerMayKeepAlive)
    : headRequest_(headRequest), clientKeepsAlive_(clientKeepsAlive), workerMayKeepAlive_(workerMayKeepAlive) {}

bool WorkerAnswer::take(std::string_view bytes, std::string& toClient) {
  if (state_ == State::head) {
    // The blank line may be split across calls, so the search starts three bytes back into what
    // was already buffered. That way "...\r\n\r" followed by "\n" is still found.
    const std::size_t searchFrom = head_.size() < kAnswerHeadEnd.size() ? 0 : head_.size() - kAnswerHeadEnd.size() + 1;
    head_.append(bytes);
    const auto end = head_.find(kAnswerHeadEnd, searchFrom);
    // Until the blank line arrives, buffering goes on, but a head past 64 KiB refuses the answer.
    if (end == std::string::npos) return head_.size() <= kAnswerHeadLimitBytes;
    bytes = std::string_view(head_).substr(end + kAnswerHeadEnd.size());
    // The bytes after the blank line point into head_, which is cut here and then cleared by
    // takeHead, so they are copied out first.
    const std::string rest(bytes);
    head_.resize(end);
    if (!takeHead(toClient)) return false;
    bytes = rest;
    return takeBody(bytes, toClient);
  }
  return takeBody(bytes, toClient);
}

bool WorkerAnswer::takeHead(std::string& toClient) {
  const std::string_view head = head_;
  const auto lineEnd = head.find("\r\n");
  const auto status = answerStatusOf(head.substr(0, lineEnd));
  if (!status) return false;
  // An interim answer is passed on as it is; the real one follows.
  if (*status >= 100 && *status < 200) {
    // The state stays head and head_ is emptied, so the bytes that follow are read as the next
    // head through takeBody's head case.
    toClient.append(head).append(kAnswerHeadEnd);
    head_.clear();
    relayedAny_ = true;
    return true;
  }

  // The rewritten head starts with the status line. Each field line is appended as it came, except
  // Connection and Keep-Alive, which the gate replaces with its own.
  std::string kept(head.substr(0, lineEnd));
  std::optional<std::uint64_t> length;
  bool chunked = false;
  // A worker may say keep-alive and still close after an HTTP/1.0 request: reusing that
  // connection would fail the next request.
  bool workerCloses = !workerMayKeepAlive_ || head.substr(0, lineEnd).starts_with("HTTP/1.0");
  const auto fields = headerFieldsOf(head);
  if (!fields) return false;
  for (const auto& [line, name, value] : *fields) {
    if (equalsIgnoringCase(name, "Connection")) {
      workerCloses = workerCloses || hasToken(value, "close");
      continue;
    }
    if (equalsIgnoringCase(name, "Keep-Alive")) continue;
    // If several Transfer-Encoding lines come, the last one decides whether the body is chunked.
    if (equalsIgnoringCase(name, "Transfer-Encoding")) chunked = hasToken(value, "chunked");
    if (equalsIgnoringCase(name, "Content-Length")) {
      length = headerNumber(value);
      if (!length) return false;
    }
    kept.append("\r\n").append(line);
  }

  // Framing is chosen in this order: no body for HEAD requests and no-body statuses, then chunked,
  // then Content-Length, and otherwise until close. "Content-Length: 0" goes straight to done.
  if (headRequest_ || statusHasNoBody(*status)) {
    state_ = State::done;
  } else if (chunked) {
    state_ = State::chunkSize;
  } else if (length) {
    remaining_ = *length;
    state_ = remaining_ == 0 ? State::done : State::fixedBody;
  } else {
    state_ = State::untilClose;  // only the worker's close ends it
  }
  // An answer that only a close can end keeps neither connection. The client is told "Connection:
  // close" whenever its connection will not be kept.
  keepsWorker_ = !workerCloses && state_ != State::untilClose;
  keepsClient_ = clientKeepsAlive_ && state_ != State::untilClose;
  if (!keepsClient_) kept.append("\r\nConnection: close");
  toClient.append(kept).append(kAnswerHeadEnd);
  head_.clear();
  relayedAny_ = true;
  return true;
}

bool WorkerAnswer::takeLine(std::string_view& bytes, std::string& toClient, std::string& line) {
  // Each part of a line is relayed at once and also gathered in line_. Only when '\n' arrives is
  // the whole line handed out, with its trailing CR and LF removed.
  const auto end = bytes.find('\n');
  const std::string_view part = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
  toClient.append(part);
  line_.append(part);
  bytes.remove_prefix(part.size());
  if (end == std::string_view::npos) return false;
  line = std::move(line_);
  line_.clear();
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return true;
}

bool WorkerAnswer::takeBody(std::string_view& bytes, std::string& toClient) {
  while (!bytes.empty()) {
    std::string line;
    switch (state_) {
      case State::head: return take(bytes, toClient);  // after an interim answer
      case State::untilClose: toClient.append(bytes); return true;
      case State::fixedBody:
      case State::chunkData: {
        // At most remaining_ bytes are taken; the loop hands the rest to the next state. With 5
        // bytes remaining and 8 arriving, 5 go out, the state moves on, and 3 are left for the
        // next state.
        const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, bytes.size()));
        toClient.append(bytes.substr(0, part));
        bytes.remove_prefix(part);
        remaining_ -= part;
        if (remaining_ == 0) state_ = state_ == State::fixedBody ? State::done : State::chunkDataEnd;
        break;
      }
      case State::chunkSize: {
        // An unfinished size line is kept while it stays within 4 KiB. Extensions after ';' are
        // ignored and the leading digits are read as hex, so "1a;x=y" gives 26. A size of 0 moves
        // on to the trailers.
        if (!takeLine(bytes, toClient, line)) return line_.size() <= kAnswerChunkLineLimitBytes;
        const std::string_view size = std::string_view(line).substr(0, line.find(';'));
        const auto result = std::from_chars(size.data(), size.data() + size.size(), remaining_, 16);
        if (size.empty() || result.ec != std::errc()) return false;
        state_ = remaining_ == 0 ? State::trailers : State::chunkData;
        break;
      }
      case State::chunkDataEnd:
        // After chunk data only an empty line may follow; a pending part longer than CRLF is
        // refused.
        if (!takeLine(bytes, toClient, line)) return line_.size() <= 2;
        if (!line.empty()) return false;
        state_ = State::chunkSize;
        break;
      case State::trailers:
        if (!takeLine(bytes, toClient, line)) return line_.size() <= kAnswerChunkLineLimitBytes;
        // Trailer lines are relayed until the empty line that ends the answer.
        if (line.empty()) state_ = State::done;
        break;
      case State::done:
        // Nothing may follow a whole answer on this connection.
        overrun_ = true;
        return true;
    }
  }
  return true;
}

}  // namespace school
