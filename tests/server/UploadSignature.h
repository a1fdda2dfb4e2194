#pragma once

#include <string>

// The object store's upload signature as its documentation states it, written out independently of
// the service's own code.
std::string uploadSignature(const std::string& secret, const std::string& bucket, const std::string& key,
                            const std::string& date, const std::string& body);
