#pragma once

// Request methods, numbered as the request layer has always numbered them.
enum class TrellHTTPMethod : int { GET = 0, POST = 1, PUT = 2, DELETE = 3, HEAD = 4 };

// "GET", "POST", ...; nothing for a number outside the list.
inline const char* methodName(TrellHTTPMethod method) {
  switch (method) {
    case TrellHTTPMethod::GET: return "GET";
    case TrellHTTPMethod::POST: return "POST";
    case TrellHTTPMethod::PUT: return "PUT";
    case TrellHTTPMethod::DELETE: return "DELETE";
    case TrellHTTPMethod::HEAD: return "HEAD";
  }
  return nullptr;
}
